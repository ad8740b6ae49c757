/*
 * Resizes a sprite in two separable passes, each driven by a precomputed list of weighted source
 * pixels per output pixel. The lists for x and y are built first, since the y list decides which
 * source rows are filtered at all. Those rows are premultiplied and filtered along x into float
 * rows of the output width, which are then blended along y. Colour is divided by alpha again,
 * tinted and packed only at the very end, so rounding to bytes happens once.
 */
#include "engine/sprite_scaler.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

struct Tap {
  int index;
  float weight;
};

// For every output pixel of one axis, the source pixels it reads and their weights (summing to 1).
struct Taps {
  std::vector<int> start;  // output pixel i uses taps[start[i] .. start[i + 1])
  std::vector<Tap> taps;
};

// Needs srcSize of at least 1. Each output pixel gets at least one tap, and its taps come from a
// single slice, so a border does not blend with the stretched middle.
Taps AxisTaps(const SliceAxis& a, int srcSize, int dstSize) {
  Taps t;
  t.start.reserve(static_cast<size_t>(dstSize) + 1);
  for (int i = 0; i < dstSize; ++i) {
    t.start.push_back(static_cast<int>(t.taps.size()));
    float centre = static_cast<float>(i) + 0.5f;
    // The slice holding the pixel's centre; past the last one, the last non-empty one.
    int k = -1;
    // Empty slices are passed over, and the first usable one is taken even when the centre lies
    // before it.
    for (int s = 0; s < 3; ++s) {
      if (a.dst[s + 1] <= a.dst[s] || a.src[s + 1] <= a.src[s]) continue;
      if (k < 0 || centre >= a.dst[s]) k = s;
      if (centre < a.dst[s + 1]) break;
    }
    if (k < 0) {
      t.taps.push_back({0, 1});
      continue;
    }
    float s0 = std::clamp(a.src[k], 0.0f, static_cast<float>(srcSize));
    float s1 = std::clamp(a.src[k + 1], s0, static_cast<float>(srcSize));
    // First and last source pixel the slice touches: src 2 to 5 gives lo 2 and hi 4.
    int lo = std::clamp(static_cast<int>(std::floor(s0)), 0, srcSize - 1);
    int hi = std::clamp(static_cast<int>(std::ceil(s1)) - 1, lo, srcSize - 1);
    float scale = (s1 - s0) / (a.dst[k + 1] - a.dst[k]);  // source pixels per output pixel
    float u0 = s0 + (static_cast<float>(i) - a.dst[k]) * scale;
    // Two source pixels over four output ones give scale 0.5; output pixel 1 has u = 0.5 + 0.25 -
    // 0.5 = 0.25, so pixel 0 weighs 0.75 and pixel 1 weighs 0.25.
    if (scale <= 1) {
      // Enlarged: bilinear between the two nearest source centres of this slice.
      float u = std::clamp(u0 + scale / 2 - 0.5f, static_cast<float>(lo), static_cast<float>(hi));
      int j = static_cast<int>(std::floor(u));
      float f = u - static_cast<float>(j);
      t.taps.push_back({j, 1 - f});
      if (f > 0 && j + 1 <= hi) t.taps.push_back({j + 1, f});
      else t.taps.back().weight = 1;
    } else {
      // Reduced: the average of the source pixels the output pixel covers.
      float u1 = std::min(u0 + scale, s1);
      // An output pixel straddling a slice boundary averages only the part inside its own slice.
      u0 = std::max(u0, s0);
      float total = 0;
      size_t first = t.taps.size();
      for (int j = std::max(lo, static_cast<int>(std::floor(u0))); j <= hi && static_cast<float>(j) < u1; ++j) {
        float cover = std::min(u1, static_cast<float>(j + 1)) - std::max(u0, static_cast<float>(j));
        if (cover <= 0) continue;
        t.taps.push_back({j, cover});
        total += cover;
      }
      // Nothing is covered when the pixel's range falls outside the slice; the nearest pixel of
      // the slice stands in.
      if (total <= 0) {
        t.taps.push_back({std::clamp(static_cast<int>(u0), lo, hi), 1});
      } else {
        // Three source pixels over two: output pixel 0 covers 1 and 0.5, which become 2/3 and 1/3.
        for (size_t n = first; n < t.taps.size(); ++n) t.taps[n].weight /= total;
      }
    }
  }
  // Closing entry, so the last pixel's range has an end too.
  t.start.push_back(static_cast<int>(t.taps.size()));
  return t;
}

}  // namespace

std::vector<uint32_t> ScaleSprite(const Sprite& sprite, int width, int height, const SliceAxis& x,
                                  const SliceAxis& y, Color tint) {
  std::vector<uint32_t> out;
  const int sw = sprite.width, sh = sprite.height;
  if (width <= 0 || height <= 0 || sw <= 0 || sh <= 0 ||
      sprite.pixels.size() != static_cast<size_t>(sw) * static_cast<size_t>(sh))
    return out;
  Taps tx = AxisTaps(x, sw, width), ty = AxisTaps(y, sh, height);

  // Premultiplied source rows, filtered along x only for the rows some output row reads.
  std::vector<char> needed(static_cast<size_t>(sh), 0);
  for (const Tap& tp : ty.taps) needed[static_cast<size_t>(tp.index)] = 1;
  // Indexed by source row; rows that no tap reads stay zero.
  std::vector<float> rows(static_cast<size_t>(sh) * width * 4, 0.0f);
  std::vector<float> pre(static_cast<size_t>(sw) * 4);
  for (int r = 0; r < sh; ++r) {
    if (!needed[static_cast<size_t>(r)]) continue;
    const uint32_t* src = sprite.pixels.data() + static_cast<size_t>(r) * sw;
    for (int c = 0; c < sw; ++c) {
      uint32_t p = src[c];
      // Alpha runs from 0 to 1 here while the premultiplied colours run up to 255.
      float al = static_cast<float>(p >> 24) / 255.0f;
      float* q = &pre[static_cast<size_t>(c) * 4];
      q[0] = static_cast<float>((p >> 16) & 0xFF) * al;
      q[1] = static_cast<float>((p >> 8) & 0xFF) * al;
      q[2] = static_cast<float>(p & 0xFF) * al;
      q[3] = al;
    }
    float* row = &rows[static_cast<size_t>(r) * width * 4];
    for (int i = 0; i < width; ++i) {
      float acc[4] = {0, 0, 0, 0};
      for (int n = tx.start[static_cast<size_t>(i)]; n < tx.start[static_cast<size_t>(i) + 1]; ++n) {
        const Tap& tp = tx.taps[static_cast<size_t>(n)];
        const float* q = &pre[static_cast<size_t>(tp.index) * 4];
        for (int ch = 0; ch < 4; ++ch) acc[ch] += q[ch] * tp.weight;
      }
      std::copy(acc, acc + 4, row + static_cast<size_t>(i) * 4);
    }
  }

  const float tr = std::clamp(tint.r, 0.0f, 1.0f), tg = std::clamp(tint.g, 0.0f, 1.0f), tb = std::clamp(tint.b, 0.0f, 1.0f);
  auto byte = [](float v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 255.0f))); };
  out.resize(static_cast<size_t>(width) * height);
  for (int j = 0; j < height; ++j) {
    for (int i = 0; i < width; ++i) {
      float acc[4] = {0, 0, 0, 0};
      for (int n = ty.start[static_cast<size_t>(j)]; n < ty.start[static_cast<size_t>(j) + 1]; ++n) {
        const Tap& tp = ty.taps[static_cast<size_t>(n)];
        const float* q = &rows[(static_cast<size_t>(tp.index) * width + i) * 4];
        for (int ch = 0; ch < 4; ++ch) acc[ch] += q[ch] * tp.weight;
      }
      uint32_t a = byte(acc[3] * 255.0f);
      uint32_t px = 0;
      // A nonzero byte means acc[3] is well above zero, so the division is defined. Opaque red
      // averaged with a transparent pixel gives acc[0] = 127.5 and acc[3] = 0.5, hence alpha 128
      // and red back at 255.
      if (a > 0) {
        float k = 1.0f / acc[3];
        px = a << 24 | byte(acc[0] * k * tr) << 16 | byte(acc[1] * k * tg) << 8 | byte(acc[2] * k * tb);
      }
      out[static_cast<size_t>(j) * width + i] = px;
    }
  }
  return out;
}

}  // namespace eng
