// The UI's fonts (DejaVu Sans, regular and bold) opened through SDL2_ttf at pixel sizes, shared
// by every renderer of the process, and the line breaking of text runs.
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
  // (logged once). Kept open until the process ends.
  _TTF_Font* Font(int pixelSize, bool bold);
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
  };
  std::vector<Entry> fonts_;
  bool failed_ = false;
  bool initedHere_ = false;
};

}  // namespace eng
