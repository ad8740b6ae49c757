// Resamples a sprite to the exact pixel size it is drawn at, nine slices and tint included, so
// that the backend draws it with one unscaled copy. The software renderer's own scaled, tinted
// copies go through temporary surfaces on every call, which is what made frames slow.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/math_types.h"
#include "engine/sprite.h"

namespace eng {

// Boundaries of the three slices along one axis: in sprite pixels (src) and in output pixels
// (dst), both non-decreasing. A slice empty on either side is skipped.
struct SliceAxis {
  float src[4];
  float dst[4];
  // One slice: the whole sprite stretched over the whole output.
  static SliceAxis Plain(float srcSize, float dstSize) { return {{0, 0, srcSize, srcSize}, {0, 0, dstSize, dstSize}}; }
};

// 0xAARRGGBB pixels of the sprite at width × height, rgb multiplied by the tint's rgb (the
// tint's alpha is left to the caller). Enlarged slices are filtered bilinearly, reduced ones by
// averaging the covered area, in premultiplied alpha so transparent pixels lend no colour.
// Empty when the size is not positive or the sprite's pixels do not match its size.
std::vector<uint32_t> ScaleSprite(const Sprite& sprite, int width, int height, const SliceAxis& x,
                                  const SliceAxis& y, Color tint);

}  // namespace eng
