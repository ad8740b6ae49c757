// The UI's fonts (DejaVu Sans, regular and bold) opened through SDL2_ttf at pixel sizes, shared
// by every renderer of the process, and the line breaking of text runs. Each open face holds a
// quarter of a megabyte of tables whatever its size, so a few faces per weight are kept and the
// least recently asked one is set to a new size.
#pragma once
#include <string>
#include <string_view>
#include <vector>

struct _TTF_Font;

namespace eng {

class FontLibrary {
 public:
  static FontLibrary& Get();
  // The font at a pixel size (clamped to 4..512); nullptr when the font file cannot be opened
  // (logged once). It keeps that size until kFacesPerWeight other sizes of its weight were asked
  // for: use it before asking again.
  _TTF_Font* Font(int pixelSize, bool bold);
  static constexpr int kFacesPerWeight = 4;
  // Width in pixels of one line of UTF-8 text.
  int LineWidth(_TTF_Font* font, std::string_view line);
  // Lines of the text: explicit newlines, and words moved to a new line when wider than
  // wrapWidth (wrapWidth <= 0: no wrapping). A word wider than the width stays whole.
  std::vector<std::string> BreakLines(_TTF_Font* font, std::string_view text, int wrapWidth);
  static std::string RegularPath;
  static std::string BoldPath;

 private:
  FontLibrary();
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;
  struct Entry {
    int size;
    bool bold;
    _TTF_Font* font;
    unsigned long long lastAsked;
  };
  std::vector<Entry> fonts_;
  unsigned long long asked_ = 0;
  bool failed_ = false;
  bool initedHere_ = false;
};

}  // namespace eng
