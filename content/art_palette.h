// The 143 picture colours shared by every art style, element k for code index k: eleven greys
// from white to black, then twelve hues 30 degrees apart, each in eleven shades from light to dark.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tess {

class ArtPalette {
 public:
  static constexpr int kGreys = 11;
  static constexpr int kHues = 12;
  static constexpr int kShades = 11;

  // 0xAARRGGBB, opaque; black outside 0..142.
  static uint32_t Colour(int k);
  // Authoring names: "grey0" (white) ... "grey10" (black), "red0" (lightest) ... "red10" (darkest),
  // likewise orange, yellow, lime, green, jade, cyan, azure, blue, violet, magenta, rose.
  static std::optional<int> IndexOfName(std::string_view name);
  static std::string NameOf(int k);
};

}  // namespace tess
