// The seven art styles' code lookups. All styles share one code table, so the holder types carry
// no state and answer alike; each keeps its own name because the session controller calls them
// by style.
#pragma once
#include <optional>
#include <string_view>

namespace tess {

using OptionalText = std::optional<std::string_view>;  // none stands for "no string"

// Code table: 143 codes, index k has the letters A + 4k / 26 and A + 4k % 26 (AA, AE, ... VW).
// Returns k for a table code, -1 for no string or anything else.
int ArtCodeTableIndex(OptionalText code);

struct WM1 { static int GetSpriteNumber_WM1(OptionalText code) { return ArtCodeTableIndex(code); } };
struct WM2 { static int GetSpriteNumber_WM2(OptionalText code) { return ArtCodeTableIndex(code); } };
struct WM3 { static int GetSpriteNumber_WM3(OptionalText code) { return ArtCodeTableIndex(code); } };
struct WM4 { static int GetSpriteNumber_WM4(OptionalText code) { return ArtCodeTableIndex(code); } };
struct WM5 { static int GetSpriteNumber_WM5(OptionalText code) { return ArtCodeTableIndex(code); } };
struct WM6 { static int GetSpriteNumber_WM6(OptionalText code) { return ArtCodeTableIndex(code); } };
struct WM7 { static int GetSpriteNumber_WM7(OptionalText code) { return ArtCodeTableIndex(code); } };

}  // namespace tess
