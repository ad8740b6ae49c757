/*
 * Measures how far a picture's filled cells stand out from its background in a given art style.
 * Measure counts the colour codes of filled and empty cells, takes the commonest empty code as the
 * ground and keeps the filled code closest to it. CellColour turns a code into one colour, the
 * mean of its sprite darkened by the code's shade, and Distance compares two such colours in
 * OkLab. The sprite means are cached for the run.
 */
#include "content/colour_contrast.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <optional>

#include "content/art_codes.h"
#include "content/art_styles.h"

namespace tess {
namespace {

// The sRGB transfer curve for a channel in 0..1; ToSrgb is its inverse.
double ToLinear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }
double ToSrgb(double c) { return c <= 0.0031308 ? 12.92 * c : 1.055 * std::pow(c, 1 / 2.4) - 0.055; }

struct Lab {
  double l, a, b;
};

Lab OkLab(uint32_t argb) {
  const double r = ToLinear(((argb >> 16) & 255) / 255.0), g = ToLinear(((argb >> 8) & 255) / 255.0),
               b = ToLinear((argb & 255) / 255.0);
  const double l = std::cbrt(0.4122214708 * r + 0.5363325363 * g + 0.0514459929 * b);
  const double m = std::cbrt(0.2119034982 * r + 0.6806995451 * g + 0.1073969566 * b);
  const double s = std::cbrt(0.0883024619 * r + 0.2817188376 * g + 0.6299787005 * b);
  return {0.2104542553 * l + 0.7936177850 * m - 0.0040720468 * s,
          1.9779984951 * l - 2.4285922050 * m + 0.4505937099 * s,
          0.0259040371 * l + 0.7827717662 * m - 0.8086757660 * s};
}

// Each style's sprites averaged once: drawing them is the slow part.
uint32_t MeanSpriteColour(int style, int index) {
  static std::array<std::array<std::optional<uint32_t>, kArtCodeCount>, kArtStyleCount> cache;
  // Out-of-range arguments give white and must be caught before the cache is indexed.
  if (style < 0 || style >= kArtStyleCount || index < 0 || index >= kArtCodeCount) return 0xFFFFFFFFu;
  auto& slot = cache[static_cast<size_t>(style)][static_cast<size_t>(index)];
  if (!slot) {
    // Draw is used instead of Sprite, so the pixels do not stay in ArtStyles' cache; only the mean
    // is kept here.
    auto sprite = ArtStyles::Draw(style, index);
    double sum[3] = {0, 0, 0};
    const size_t count = sprite ? sprite->pixels.size() : 0;
    // Channels are summed as linear light. Half black and half white pixels average to 0.5, which
    // encodes to 188, not the 128 that averaging the bytes would give. The shift runs 16, 8, 0 for
    // red, green, blue.
    for (size_t i = 0; i < count; ++i)
      for (int ch = 0; ch < 3; ++ch) sum[ch] += ToLinear(((sprite->pixels[i] >> (16 - 8 * ch)) & 255) / 255.0);
    uint32_t argb = 0xFF000000u;
    for (int ch = 0; ch < 3; ++ch) {
      // With no pixels the mean falls back to white.
      const double mean = count ? sum[ch] / static_cast<double>(count) : 1.0;
      argb |= static_cast<uint32_t>(std::lround(std::clamp(ToSrgb(mean), 0.0, 1.0) * 255)) << (16 - 8 * ch);
    }
    slot = argb;
  }
  return *slot;
}

}  // namespace

double ColourContrast::Distance(uint32_t a, uint32_t b) {
  const Lab x = OkLab(a), y = OkLab(b);
  // Straight-line distance: 0 for equal colours, about 1 between black and white. Alpha plays no
  // part.
  return std::sqrt((x.l - y.l) * (x.l - y.l) + (x.a - y.a) * (x.a - y.a) + (x.b - y.b) * (x.b - y.b));
}

std::optional<uint32_t> ColourContrast::CellColour(const std::string& artStyle, const std::string& code) {
  const int style = ArtCodes::StyleIndex(artStyle);
  auto resolved = ArtCodes::Resolve(artStyle, code);
  if (style < 0 || !resolved) return std::nullopt;
  const uint32_t mean = MeanSpriteColour(style, resolved->index);
  uint32_t argb = 0xFF000000u;
  for (int shift : {16, 8, 0}) {
    // The shade scales the encoded bytes directly: 200 at shade 0.5 becomes 100.
    const double v = std::clamp(((mean >> shift) & 255) * static_cast<double>(resolved->shade), 0.0, 255.0);
    argb |= static_cast<uint32_t>(std::lround(v)) << shift;
  }
  return argb;
}

PictureContrast ColourContrast::Measure(const Puzzle& puzzle, const std::string& artStyle) {
  PictureContrast out;
  const auto& grid = puzzle.grid_arr;
  const auto& art = puzzle.art_arr;
  // The grids are read at the same positions, so differing sizes end the measurement before
  // `measured` is set.
  if (grid.rows() != art.rows() || grid.cols() != art.cols()) return out;
  std::map<std::string, int> ground, filled;
  for (int r = 0; r < grid.rows(); ++r)
    for (int c = 0; c < grid.cols(); ++c) ++(grid.at(r, c) == 1 ? filled : ground)[art.at(r, c)];
  std::optional<uint32_t> groundColour;
  int most = 0;
  // Codes without a colour cannot become the ground, however common. The strict comparison settles
  // a tie for the first code in the map's order: AA and AE with 10 cells each give AA.
  for (const auto& [code, count] : ground)
    if (auto colour = CellColour(artStyle, code); colour && count > most) most = count, groundColour = colour, out.groundCode = code;
  if (!groundColour) return out;
  for (const auto& [code, count] : filled) {
    auto colour = CellColour(artStyle, code);
    if (!colour) continue;
    const double d = Distance(*colour, *groundColour);
    // The first usable code is taken unconditionally, as there is no earlier distance to beat;
    // after that only a smaller one replaces it. Distances 0.30, 0.12, 0.25 leave 0.12. Cell
    // counts carry no weight here, so a code used once can decide the result.
    if (!out.measured || d < out.weakest) out.weakest = d, out.weakestCode = code;
    out.measured = true;
  }
  return out;
}

}  // namespace tess
