/*
 * Checks the sprite scaler on small sprites built in memory, comparing packed pixels whose top
 * byte is alpha. Most cases go through one helper that stretches the whole sprite; the nine-slice
 * case passes its own cut positions. Expected colours are mostly exact, so a change in rounding or
 * in the order of blending and tinting can fail them.
 */
#include "engine/sprite_scaler.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using eng::Color;
using eng::ScaleSprite;
using eng::SliceAxis;
using eng::Sprite;

uint32_t Alpha(uint32_t p) { return p >> 24; }

std::vector<uint32_t> Plain(const Sprite& s, int w, int h, Color tint = Color::White()) {
  return ScaleSprite(s, w, h, SliceAxis::Plain(static_cast<float>(s.width), static_cast<float>(w)),
                     SliceAxis::Plain(static_cast<float>(s.height), static_cast<float>(h)), tint);
}

TEST(SpriteScalerTest, SameSizeKeepsEveryPixel) {
  auto s = Sprite::Make("s", 5, 3);
  // The largest product, 14 * 0x0B1D07 = 0x9B9662, stays below the alpha byte, so these pixels are
  // opaque and all different.
  for (size_t i = 0; i < s->pixels.size(); ++i) s->pixels[i] = 0xFF000000u | static_cast<uint32_t>(i * 0x0B1D07);
  s->pixels[4] = 0x80336699;  // straight alpha survives the premultiplied round trip
  EXPECT_EQ(Plain(*s, 5, 3), s->pixels);
}

TEST(SpriteScalerTest, UniformSpriteStaysUniformAtAnySize) {
  // Covers shrinking by a fraction (112 to 15), uneven shrinking, enlarging, a single source
  // pixel, and one axis unchanged while the other grows 25 times.
  struct Case {
    int sw, sh, w, h;
  } cases[] = {{112, 112, 15, 15}, {112, 112, 30, 7}, {3, 3, 40, 17}, {1, 1, 9, 9}, {16, 4, 16, 100}};
  for (const Case& c : cases) {
    auto s = Sprite::Make("u", c.sw, c.sh, 0xFF3D6FE0);
    auto out = Plain(*s, c.w, c.h);
    // Checked first, since the loop below would pass on an empty result.
    ASSERT_EQ(out.size(), static_cast<size_t>(c.w * c.h));
    for (uint32_t p : out) ASSERT_EQ(p, 0xFF3D6FE0u) << c.sw << "x" << c.sh << " -> " << c.w << "x" << c.h;
  }
}

TEST(SpriteScalerTest, TransparentPixelsLendNoColour) {
  // Red next to clear white, reduced to one pixel: half covered, still pure red.
  auto s = Sprite::Make("edge", 8, 8, 0x00FFFFFF);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 4; ++x) s->At(x, y) = 0xFFD00000;
  auto out = Plain(*s, 1, 1);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0] & 0xFFFFFF, 0xD00000u);
  // Half of 255 is 127.5, so either rounding is accepted.
  EXPECT_NEAR(static_cast<int>(Alpha(out[0])), 128, 1);
}

TEST(SpriteScalerTest, TintMultipliesColourAndLeavesAlpha) {
  auto s = Sprite::Make("w", 2, 2, 0x80FFFFFF);
  // White times the tint gives the tint itself; its 0.25 alpha must not change the sprite's 0x80.
  auto out = Plain(*s, 4, 4, Color::Hex(0x26304A, 0.25f));
  for (uint32_t p : out) EXPECT_EQ(p, 0x8026304Au);
}

TEST(SpriteScalerTest, NineSliceBordersKeepTheirPixelsWhileTheMiddleStretches) {
  // A 12 × 12 frame: 4 dark pixels round a white middle, drawn 40 × 20 with the borders unscaled.
  auto s = Sprite::Make("frame", 12, 12, 0xFFFFFFFF);
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 12; ++x)
      if (x < 4 || y < 4 || x >= 8 || y >= 8) s->At(x, y) = 0xFF404040;
  // Source cuts, then target cuts: the middle 4 pixels become 32 across and 12 down.
  SliceAxis x{{0, 4, 8, 12}, {0, 4, 36, 40}}, y{{0, 4, 8, 12}, {0, 4, 16, 20}};
  auto out = ScaleSprite(*s, 40, 20, x, y, Color::White());
  ASSERT_EQ(out.size(), 800u);
  for (int j = 0; j < 20; ++j)
    for (int i = 0; i < 40; ++i) {
      bool border = i < 4 || j < 4 || i >= 36 || j >= 16;
      ASSERT_EQ(out[static_cast<size_t>(j) * 40 + i], border ? 0xFF404040u : 0xFFFFFFFFu) << i << "," << j;
    }
}

TEST(SpriteScalerTest, NothingForEmptySizesOrPixelsThatDoNotMatchTheSprite) {
  auto s = Sprite::Make("s", 4, 4, 0xFFFFFFFF);
  EXPECT_TRUE(Plain(*s, 0, 5).empty());
  EXPECT_TRUE(Plain(*s, 5, -1).empty());
  auto broken = std::make_shared<Sprite>(*s);
  // 3 pixels where 4 × 4 needs 16.
  broken->pixels.resize(3);
  EXPECT_TRUE(Plain(*broken, 8, 8).empty());
  auto none = Sprite::Make("none", 0, 0);
  EXPECT_TRUE(Plain(*none, 8, 8).empty());
}

}  // namespace
