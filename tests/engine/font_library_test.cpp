// The library keeps a few faces per weight and sets the least recently asked one to a new size:
// whatever sizes were asked before, the font it returns draws as one opened at that size.
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/font_library.h"

namespace {

// The pixels of a line as SDL_ttf draws it; empty when it cannot.
std::vector<unsigned char> Drawn(TTF_Font* font, const char* text) {
  std::vector<unsigned char> out;
  SDL_Surface* s = TTF_RenderUTF8_Blended(font, text, SDL_Color{20, 30, 40, 255});
  if (!s) return out;
  out.resize(sizeof(int) * 2);
  std::memcpy(out.data(), &s->w, sizeof(int));
  std::memcpy(out.data() + sizeof(int), &s->h, sizeof(int));
  SDL_LockSurface(s);
  for (int y = 0; y < s->h; ++y) {
    const auto* row = static_cast<const unsigned char*>(s->pixels) + static_cast<size_t>(y) * static_cast<size_t>(s->pitch);
    out.insert(out.end(), row, row + static_cast<size_t>(s->w) * 4);
  }
  SDL_UnlockSurface(s);
  SDL_FreeSurface(s);
  return out;
}

TEST(FontLibrary, FacesSetToANewSizeDrawAsFacesOpenedAtIt) {
  eng::FontLibrary& fonts = eng::FontLibrary::Get();
  if (!fonts.Font(20, false)) GTEST_SKIP() << "no font file";
  constexpr const char* kText = "Day 7 \xE2\x80\xA2 100 Coins";
  // More sizes than faces are kept, asked in turns and again, both weights mixed, so that every
  // face is set to several sizes and back.
  const std::vector<int> sizes = {12, 31, 12, 18, 47, 9, 31, 64, 18, 12, 100, 9, 47, 13, 12, 64};
  for (int round = 0; round < 2; ++round) {
    for (int px : sizes) {
      for (bool bold : {false, true}) {
        SCOPED_TRACE(std::to_string(px) + (bold ? " bold" : " regular"));
        TTF_Font* pooled = fonts.Font(px, bold);
        ASSERT_NE(pooled, nullptr);
        TTF_Font* fresh = TTF_OpenFont((bold ? eng::FontLibrary::BoldPath : eng::FontLibrary::RegularPath).c_str(), px);
        ASSERT_NE(fresh, nullptr);
        TTF_SetFontHinting(fresh, TTF_HINTING_LIGHT);
        EXPECT_EQ(TTF_FontLineSkip(pooled), TTF_FontLineSkip(fresh));
        EXPECT_EQ(fonts.LineWidth(pooled, kText), fonts.LineWidth(fresh, kText));
        EXPECT_EQ(Drawn(pooled, kText), Drawn(fresh, kText));
        TTF_CloseFont(fresh);
      }
    }
  }
}

TEST(FontLibrary, AFontKeepsItsSizeWhileFewerOtherSizesAreAsked) {
  eng::FontLibrary& fonts = eng::FontLibrary::Get();
  TTF_Font* kept = fonts.Font(22, true);
  if (!kept) GTEST_SKIP() << "no font file";
  const int skip = TTF_FontLineSkip(kept);
  for (int i = 1; i < eng::FontLibrary::kFacesPerWeight; ++i) {
    ASSERT_NE(fonts.Font(22 + 7 * i, true), nullptr);
    ASSERT_NE(fonts.Font(22 + 7 * i, false), nullptr);  // the other weight has faces of its own
  }
  EXPECT_EQ(fonts.Font(22, true), kept);
  EXPECT_EQ(TTF_FontLineSkip(kept), skip);
}

}  // namespace
