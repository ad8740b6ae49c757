/*
 * Computes the picture colours from their index instead of storing them, and converts between
 * indices and authoring names. All three methods share one layout: the greys come first, then one
 * block of kShades per hue, so a change to that layout has to be made in each of them.
 */
#include "content/art_palette.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace tess {
namespace {

// The position is the hue number, which Colour multiplies by 30 degrees, so reordering the names
// would attach them to other colours.
constexpr std::array<const char*, ArtPalette::kHues> kHueNames = {
    "red", "orange", "yellow", "lime", "green", "jade", "cyan", "azure", "blue", "violet", "magenta", "rose"};

uint32_t Pack(double r, double g, double b) {
  // Clamping keeps a channel within its eight bits, so it cannot spill into its neighbour.
  auto ch = [](double v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0)); };
  return 0xFF000000u | ch(r) << 16 | ch(g) << 8 | ch(b);
}

uint32_t FromHsl(double hueDegrees, double s, double l) {
  // c is the spread between the strongest and weakest channel and x the middle channel's share of
  // it; m then lifts all three to the wanted lightness. The branches expect a hue from 0 up to
  // 360.
  double c = (1 - std::fabs(2 * l - 1)) * s;
  double hp = hueDegrees / 60.0;
  double x = c * (1 - std::fabs(std::fmod(hp, 2.0) - 1));
  double r = 0, g = 0, b = 0;
  if (hp < 1) r = c, g = x;
  else if (hp < 2) r = x, g = c;
  else if (hp < 3) g = c, b = x;
  else if (hp < 4) g = x, b = c;
  else if (hp < 5) r = x, b = c;
  else r = c, b = x;
  double m = l - c / 2;
  return Pack(r + m, g + m, b + m);
}

}  // namespace

uint32_t ArtPalette::Colour(int k) {
  if (k < 0 || k >= kGreys + kHues * kShades) return 0xFF000000u;
  if (k < kGreys) {
    double v = 1.0 - k / 10.0;
    return Pack(v, v, v);
  }
  // For k = 43, 32 remains after the greys: hue 2, shade 10, which is "yellow10".
  int hue = (k - kGreys) / kShades, shade = (k - kGreys) % kShades;
  // The saturation below peaks at 0.92 for shade 5 and falls to about 0.76 at shades 0 and 10.
  double lightness = 0.92 - shade * 0.074;  // 0.92 .. 0.18
  // Saturation eases off at both ends so light shades stay soft and dark ones rich.
  double saturation = 0.62 + 0.3 * std::sin(3.14159265 * (0.15 + 0.7 * shade / 10.0));
  // Yellowish hues look muddy when darkened in HSL; pull them slightly towards orange.
  double h = hue * 30.0;
  // The shift grows from 3 degrees at shade 6 to 15 at shade 10, taking yellow10 from 60 to 45.
  if ((hue == 2 || hue == 3) && shade > 5) h -= (shade - 5) * 3.0;
  return FromHsl(h, saturation, lightness);
}

std::optional<int> ArtPalette::IndexOfName(std::string_view name) {
  size_t digits = name.size();
  while (digits > 0 && name[digits - 1] >= '0' && name[digits - 1] <= '9') --digits;
  // Refuses a name without a trailing number, the empty name included. The two-digit limit still
  // lets "red07" through as "red7".
  if (digits == name.size() || name.size() - digits > 2) return std::nullopt;
  int shade = 0;
  for (size_t i = digits; i < name.size(); ++i) shade = shade * 10 + (name[i] - '0');
  if (shade > 10) return std::nullopt;
  std::string_view word = name.substr(0, digits);
  if (word == "grey") return shade;
  for (int h = 0; h < kHues; ++h)
    if (word == kHueNames[static_cast<size_t>(h)]) return kGreys + h * kShades + shade;
  return std::nullopt;
}

std::string ArtPalette::NameOf(int k) {
  if (k < 0 || k >= kGreys + kHues * kShades) return {};
  if (k < kGreys) return "grey" + std::to_string(k);
  return std::string(kHueNames[static_cast<size_t>((k - kGreys) / kShades)]) + std::to_string((k - kGreys) % kShades);
}

}  // namespace tess
