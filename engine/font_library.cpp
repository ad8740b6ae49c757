/*
 * Keeps a small cache of open SDL_ttf faces per weight and measures and wraps text with them. Font
 * looks for a face of the wanted weight and size, then resizes the least recently asked one if the
 * weight is full, and otherwise opens a new face. BreakLines relies on LineWidth for its
 * measuring. The cache has no lock, and the returned pointers stay owned by the library.
 */
#include "engine/font_library.h"

#include <SDL_ttf.h>

#include <algorithm>

#include "engine/log.h"

namespace eng {

std::string FontLibrary::RegularPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
std::string FontLibrary::BoldPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

FontLibrary& FontLibrary::Get() {
  static FontLibrary library;
  return library;
}

FontLibrary::FontLibrary() {
  // initedHere_ records whether this object started SDL_ttf, so the destructor shuts down only
  // what was started here.
  if (!TTF_WasInit()) {
    if (TTF_Init() != 0)
      failed_ = true;
    else
      initedHere_ = true;
  }
}

// At exit, so that leak checkers see only what the program itself forgot.
FontLibrary::~FontLibrary() {
  // Faces must be closed before TTF_Quit.
  for (auto& e : fonts_) TTF_CloseFont(e.font);
  fonts_.clear();
  if (initedHere_) TTF_Quit();
}

TTF_Font* FontLibrary::Font(int pixelSize, bool bold) {
  if (failed_) return nullptr;
  pixelSize = std::clamp(pixelSize, 4, 512);
  ++asked_;
  Entry* oldest = nullptr;
  int sameWeight = 0;
  for (auto& e : fonts_) {
    if (e.bold != bold) continue;
    if (e.size == pixelSize) {
      e.lastAsked = asked_;
      return e.font;
    }
    ++sameWeight;
    if (!oldest || e.lastAsked < oldest->lastAsked) oldest = &e;
  }
  // Setting a face's size drops its glyph cache; opening one costs its tables again.
  if (oldest && sameWeight >= kFacesPerWeight && TTF_SetFontSize(oldest->font, pixelSize) == 0) {
    // The same pointer now has another size. With 12, 14, 16 and 20 open and 12 asked longest ago,
    // asking for 24 turns the face handed out for 12 into a 24 one.
    oldest->size = pixelSize;
    oldest->lastAsked = asked_;
    return oldest->font;
  }
  // Reached while the weight has room, or when resizing failed.
  const std::string& path = bold ? BoldPath : RegularPath;
  TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
  if (!font) {
    // Failures are not remembered, so each later request tries the file again, but only the first
    // is logged.
    static bool logged = false;
    if (!logged) Log::Error("font " + path + ": " + TTF_GetError());
    logged = true;
    return nullptr;
  }
  TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
  fonts_.push_back({pixelSize, bold, font, asked_});
  return font;
}

int FontLibrary::LineWidth(TTF_Font* font, std::string_view line) {
  // A null font measures 0, so BreakLines then splits at newlines only.
  if (!font || line.empty()) return 0;
  std::string s(line);
  int w = 0, h = 0;
  if (TTF_SizeUTF8(font, s.c_str(), &w, &h) != 0) return 0;
  return w;
}

// Fills each line greedily. Empty text gives one empty line, and a trailing newline adds an empty
// last line.
std::vector<std::string> FontLibrary::BreakLines(TTF_Font* font, std::string_view text, int wrapWidth) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (true) {
    size_t nl = text.find('\n', start);
    std::string_view para = text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
    if (wrapWidth <= 0 || LineWidth(font, para) <= wrapWidth) {
      lines.emplace_back(para);
    } else {
      std::string current;
      size_t i = 0;
      while (i <= para.size()) {
        size_t sp = para.find(' ', i);
        std::string_view word = para.substr(i, sp == std::string_view::npos ? std::string_view::npos : sp - i);
        std::string candidate = current.empty() ? std::string(word) : current + " " + std::string(word);
        // The check for an empty line keeps a word wider than wrapWidth whole instead of pushing
        // an empty line before it.
        if (!current.empty() && LineWidth(font, candidate) > wrapWidth) {
          lines.push_back(current);
          current = std::string(word);
        } else {
          current = std::move(candidate);
        }
        if (sp == std::string_view::npos) break;
        i = sp + 1;
      }
      lines.push_back(current);
    }
    if (nl == std::string_view::npos) break;
    start = nl + 1;
  }
  return lines;
}

}  // namespace eng
