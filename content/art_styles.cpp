#include "content/art_styles.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "content/art_palette.h"

namespace tess {
namespace {

struct Rgb {
  float r, g, b;
};

Rgb Unpack(uint32_t c) {
  return {((c >> 16) & 255) / 255.0f, ((c >> 8) & 255) / 255.0f, (c & 255) / 255.0f};
}
uint32_t PackRgb(Rgb c) {
  auto ch = [](float v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  return 0xFF000000u | ch(c.r) << 16 | ch(c.g) << 8 | ch(c.b);
}
Rgb Mix(Rgb a, Rgb b, float t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }
Rgb Scale(Rgb a, float s) { return {a.r * s, a.g * s, a.b * s}; }
float Luma(Rgb a) { return 0.299f * a.r + 0.587f * a.g + 0.114f * a.b; }
Rgb Saturate(Rgb a, float s) {
  float l = Luma(a);
  return {l + (a.r - l) * s, l + (a.g - l) * s, l + (a.b - l) * s};
}

// Small deterministic noise so every sprite of a style has its own texture, the same on every run.
uint32_t Hash(uint32_t a, uint32_t b, uint32_t c) {
  uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u) * 0x85EBCA77u ^ (c + 0x165667B1u) * 0xC2B2AE3Du;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  return h;
}
float Noise(uint32_t a, uint32_t b, uint32_t c) { return (Hash(a, b, c) & 0xFFFF) / 65535.0f; }
// Value noise on a coarse lattice, smoothly interpolated.
float SmoothNoise(uint32_t seed, float x, float y) {
  int xi = static_cast<int>(std::floor(x)), yi = static_cast<int>(std::floor(y));
  float fx = x - xi, fy = y - yi;
  auto n = [&](int dx, int dy) { return Noise(seed, static_cast<uint32_t>(xi + dx), static_cast<uint32_t>(yi + dy)); };
  float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
  float top = n(0, 0) + (n(1, 0) - n(0, 0)) * sx, bottom = n(0, 1) + (n(1, 1) - n(0, 1)) * sx;
  return top + (bottom - top) * sy;
}

using Painter = Rgb (*)(Rgb base, int k, int x, int y, int size);

Rgb Flat(Rgb base, int, int, int, int) { return base; }

Rgb Pastel(Rgb base, int, int x, int y, int size) {
  const Rgb paper{0.985f, 0.965f, 0.935f};
  Rgb soft = Mix(Saturate(base, 0.8f), {1, 1, 1}, 0.42f);
  // A rounded tile on paper, lit softly from the top.
  float radius = size * 0.22f, inset = size * 0.06f;
  float cx = std::clamp(x + 0.5f, inset + radius, size - inset - radius);
  float cy = std::clamp(y + 0.5f, inset + radius, size - inset - radius);
  float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
  float cover = std::clamp(radius - d + 0.5f, 0.0f, 1.0f);
  float light = 1.0f + 0.06f * (1.0f - static_cast<float>(y) / size);
  return Mix(paper, Scale(soft, light), cover);
}

Rgb Mosaic(Rgb base, int k, int x, int y, int size) {
  const Rgb grout{0.80f, 0.77f, 0.71f};
  int half = size / 2;
  int tx = x / half, ty = y / half;
  int lx = x % half, ly = y % half;
  // Each tessera is cut slightly unevenly: its gap edges move by a pixel.
  int cutL = 1 + static_cast<int>(Hash(static_cast<uint32_t>(k), tx, ty) % 2);
  int cutT = 1 + static_cast<int>(Hash(static_cast<uint32_t>(k), tx + 7, ty) % 2);
  if (lx < cutL || ly < cutT || lx >= half - 1 || ly >= half - 1) return grout;
  float jitter = 0.88f + 0.22f * Noise(static_cast<uint32_t>(k) * 3u, tx, ty);
  float grain = 0.97f + 0.06f * Noise(static_cast<uint32_t>(k), x, y);
  Rgb stone = Scale(base, jitter * grain);
  // Bevel: the top-left of each stone catches light.
  if (lx == cutL || ly == cutT) stone = Mix(stone, {1, 1, 1}, 0.25f);
  return stone;
}

Rgb StainedGlass(Rgb base, int k, int x, int y, int size) {
  const Rgb lead{0.10f, 0.10f, 0.13f};
  int lead1 = 2;
  if (x < lead1 || y < lead1 || x >= size - lead1 || y >= size - lead1) return lead;
  // A diagonal lead came splits the pane like a glazier's cut.
  bool flip = (k % 2) == 0;
  int diag = flip ? x - y : x + y - (size - 1);
  if (std::abs(diag) <= 0) return lead;
  float cx = x + 0.5f - size / 2.0f, cy = y + 0.5f - size / 2.0f;
  float glow = 1.25f - 0.55f * std::hypot(cx, cy) / (size * 0.7f);
  Rgb glass = Scale(Saturate(base, 1.25f), glow);
  float ripple = 0.94f + 0.12f * SmoothNoise(static_cast<uint32_t>(k) + 99u, x / 5.0f, y / 5.0f);
  glass = Scale(glass, ripple);
  // The half on one side of the cut is a slightly different pour of the same colour.
  if (diag > 0) glass = Scale(glass, 0.9f);
  return glass;
}

Rgb PixelBevel(Rgb base, int, int x, int y, int size) {
  int b = std::max(2, size / 10);
  if (x == 0 || y == 0 || x == size - 1 || y == size - 1) return Scale(base, 0.35f);
  bool topLeft = x <= b || y <= b;
  bool bottomRight = x >= size - 1 - b || y >= size - 1 - b;
  // Where the bands meet on the diagonal corners, the nearer edge wins, as on a beveled block.
  if (topLeft && bottomRight) {
    if (x <= b && y >= size - 1 - b) topLeft = x < size - 1 - y;
    else topLeft = y < size - 1 - x;
    bottomRight = !topLeft;
  }
  // A posterised face: colours snap to a coarse ramp, like an old console palette.
  auto snap = [](float v) { return std::round(v * 6.0f) / 6.0f; };
  Rgb face{snap(base.r), snap(base.g), snap(base.b)};
  if (topLeft) return Mix(face, {1, 1, 1}, 0.45f);
  if (bottomRight) return Scale(face, 0.6f);
  // One highlight pixel near the top-left corner of the face.
  if (x == b + 2 && y == b + 2) return Mix(face, {1, 1, 1}, 0.7f);
  return face;
}

Rgb Watercolour(Rgb base, int k, int x, int y, int size) {
  const Rgb paper{0.98f, 0.965f, 0.93f};
  float wash = SmoothNoise(static_cast<uint32_t>(k) * 17u + 5u, x / 6.0f, y / 6.0f);
  float grain = Noise(static_cast<uint32_t>(k) + 1234u, x, y);
  // Pigment pools at the edge of a wash, which dries darker there.
  float edge = std::min({x + 0.5f, y + 0.5f, size - x - 0.5f, size - y - 0.5f});
  float wobble = 2.5f * SmoothNoise(static_cast<uint32_t>(k) * 31u, (x + y) / 4.0f, (x - y) / 4.0f);
  float e = edge - wobble;
  if (e < 0.6f) return Mix(paper, base, 0.35f + 0.2f * grain);
  float density = 0.62f + 0.25f * wash + 0.08f * grain;
  if (e < 2.2f) density = std::min(1.0f, density + 0.28f);
  Rgb pigment = Saturate(base, 0.9f);
  return Mix(paper, pigment, density) ;
}

Rgb Neon(Rgb base, int, int x, int y, int size) {
  const Rgb night{0.035f, 0.035f, 0.075f};
  // A glowing tube along a rounded square inset in the cell.
  float inset = size * 0.2f, radius = size * 0.16f;
  float px = x + 0.5f, py = y + 0.5f;
  float cx = std::clamp(px, inset + radius, size - inset - radius);
  float cy = std::clamp(py, inset + radius, size - inset - radius);
  float inside = std::hypot(px - cx, py - cy) - radius;  // signed-ish distance to the tube's path
  bool within = px > inset && px < size - inset && py > inset && py < size - inset;
  float d = within && inside < 0 ? std::min({px - inset, py - inset, size - inset - px, size - inset - py}) : std::fabs(inside);
  Rgb tube = Saturate(Mix(base, {1, 1, 1}, Luma(base) < 0.12f ? 0.25f : 0.0f), 1.4f);
  float glow = std::exp(-d * d / (size * 0.9f));
  Rgb out = Mix(night, tube, std::clamp(glow, 0.0f, 1.0f));
  if (d < 1.0f) out = Mix(tube, {1, 1, 1}, 0.55f);  // the hot core of the tube
  if (within && inside < 0 && d > 1.5f) out = Mix(night, tube, 0.22f);  // the tube's faint inner glass
  return out;
}

constexpr Painter kPainters[kArtStyleCount] = {Flat, Pastel, Mosaic, StainedGlass, PixelBevel, Watercolour, Neon};

}  // namespace

eng::SpritePtr ArtStyles::Draw(int styleIndex, int k, int spriteSize) {
  if (styleIndex < 0 || styleIndex >= kArtStyleCount || spriteSize <= 0) return nullptr;
  auto sprite = eng::Sprite::Make(std::string(ArtCodes::StyleName(styleIndex)) + "_" + ArtCodes::CodeOf(k),
                                  spriteSize, spriteSize);
  Rgb base = Unpack(ArtPalette::Colour(k));
  Painter paint = kPainters[styleIndex];
  for (int y = 0; y < spriteSize; ++y)
    for (int x = 0; x < spriteSize; ++x) sprite->At(x, y) = PackRgb(paint(base, k, x, y, spriteSize));
  return sprite;
}

eng::SpritePtr ArtStyles::Sprite(int styleIndex, int k) {
  if (styleIndex < 0 || styleIndex >= kArtStyleCount || k < 0 || k >= kArtCodeCount) return nullptr;
  // Drawn on first use and kept for the run: a board needs a handful of its style's sprites,
  // and drawing all thousand at every start cost most of the start's time.
  static std::array<std::array<eng::SpritePtr, kArtCodeCount>, kArtStyleCount> cache;
  eng::SpritePtr& slot = cache[static_cast<size_t>(styleIndex)][static_cast<size_t>(k)];
  if (!slot) slot = Draw(styleIndex, k);
  return slot;
}

StyleSpriteLists ArtStyles::Build(int spriteSize) {
  StyleSpriteLists lists;
  for (int s = 0; s < kArtStyleCount; ++s) {
    lists[static_cast<size_t>(s)].reserve(kArtCodeCount);
    for (int k = 0; k < kArtCodeCount; ++k)
      lists[static_cast<size_t>(s)].push_back(spriteSize == kSpriteSize ? Sprite(s, k) : Draw(s, k, spriteSize));
  }
  return lists;
}

}  // namespace tess
