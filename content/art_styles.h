// The seven art styles' picture sprites, drawn on the CPU: style s, element k is palette colour k
// (code index k) in that style's treatment. WM1 flat, WM2 pastel, WM3 mosaic, WM4 stained glass,
// WM5 pixel bevel, WM6 watercolour, WM7 neon.
#pragma once
#include <cstdint>

#include "content/art_codes.h"
#include "engine/sprite.h"

namespace tess {

class ArtStyles {
 public:
  static constexpr int kSpriteSize = 32;
  // Seven lists of kArtCodeCount sprites, "WM1" first.
  static StyleSpriteLists Build(int spriteSize = kSpriteSize);
  static eng::SpritePtr Draw(int styleIndex, int k, int spriteSize = kSpriteSize);
  // Style s, element k at kSpriteSize, drawn once per run on first use; null out of range.
  static eng::SpritePtr Sprite(int styleIndex, int k);
};

}  // namespace tess
