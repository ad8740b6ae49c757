// From a set's art style and a cell's colour code to a sprite of that style and a grey shade.
#pragma once
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "content/art_style_lookups.h"
#include "engine/sprite.h"

namespace tess {

inline constexpr int kArtStyleCount = 7;
inline constexpr int kArtCodeCount = 143;

// One sprite list per style, "WM1" first; element k is the sprite of code index k.
using StyleSpriteLists = std::array<std::vector<eng::SpritePtr>, kArtStyleCount>;

struct ResolvedArtCode {
  int index = -1;      // code index k, 0..142
  int steps = 0;       // j: how many positions the code was stepped back
  float shade = 1.0f;  // g: the tint is (g, g, g, 1)
};

class ArtCodes {
 public:
  // 0 for "WM1" ... 6 for "WM7"; -1 for no string or any other text (compared exactly).
  static int StyleIndex(OptionalText wm);
  static const char* StyleName(int styleIndex);  // "WM1" ... or "" when out of range
  // The code of index k (0..142), or "" outside the table.
  static std::string CodeOf(int k);

  // The style's lookup for the code; -1 for an unknown style or no string.
  static int GetSpriteNumber(OptionalText wm, OptionalText cc);
  // Element `index` of the style's list; none for an unknown style or an index outside the list.
  static eng::SpritePtr GetColorfulSpriteFromRespectiveArtStyle(const StyleSpriteLists& lists, OptionalText wm,
                                                                int index);
  // The code, or the code stepped back by up to three positions (darker shades of the table code
  // before it); none when still unresolved.
  static std::optional<ResolvedArtCode> Resolve(OptionalText wm, OptionalText cc);
};

}  // namespace tess
