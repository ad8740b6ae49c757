/*
 * Maps style names and two-letter colour codes to sprite indices, and finds a nearby table code
 * for those that are not in the table. A style's position in the name list is also its place in
 * the sprite lists and its case in the lookup switch, so the three orders must agree. Resolve
 * yields an index and a shade, and the index then selects a sprite from the style's list.
 */
#include "content/art_codes.h"

namespace tess {

int ArtCodes::StyleIndex(OptionalText wm) {
  if (!wm) return -1;
  for (int i = 0; i < kArtStyleCount; ++i)
    if (*wm == StyleName(i)) return i;
  return -1;
}

const char* ArtCodes::StyleName(int styleIndex) {
  static constexpr const char* kNames[kArtStyleCount] = {"WM1", "WM2", "WM3", "WM4", "WM5", "WM6", "WM7"};
  return styleIndex >= 0 && styleIndex < kArtStyleCount ? kNames[styleIndex] : "";
}

std::string ArtCodes::CodeOf(int k) {
  if (k < 0 || k >= kArtCodeCount) return {};
  // Writes 4k as two base-26 digits: k = 7 gives 28, which is 1 and 2, so "BC".
  return {static_cast<char>('A' + 4 * k / 26), static_cast<char>('A' + 4 * k % 26)};
}

int ArtCodes::GetSpriteNumber(OptionalText wm, OptionalText cc) {
  switch (StyleIndex(wm)) {
    case 0: return WM1::GetSpriteNumber_WM1(cc);
    case 1: return WM2::GetSpriteNumber_WM2(cc);
    case 2: return WM3::GetSpriteNumber_WM3(cc);
    case 3: return WM4::GetSpriteNumber_WM4(cc);
    case 4: return WM5::GetSpriteNumber_WM5(cc);
    case 5: return WM6::GetSpriteNumber_WM6(cc);
    case 6: return WM7::GetSpriteNumber_WM7(cc);
    default: return -1;
  }
}

eng::SpritePtr ArtCodes::GetColorfulSpriteFromRespectiveArtStyle(const StyleSpriteLists& lists, OptionalText wm,
                                                                  int index) {
  int style = StyleIndex(wm);
  if (style < 0) return nullptr;
  const auto& list = lists[static_cast<size_t>(style)];
  // A lookup result of -1 can be passed in directly and gives no sprite, as does a list that is
  // shorter than the code table.
  if (index < 0 || static_cast<size_t>(index) >= list.size()) return nullptr;
  return list[static_cast<size_t>(index)];
}

std::optional<ResolvedArtCode> ArtCodes::Resolve(OptionalText wm, OptionalText cc) {
  // Guards the two reads below. A longer string gets past this test but keeps its length through
  // every step, so the table refuses it each time.
  if (!cc || cc->size() < 2) return std::nullopt;
  // Stepping works on the character codes; unsigned so that stepping below 0 wraps, not overflows.
  unsigned char first = static_cast<unsigned char>((*cc)[0]);
  unsigned char second = static_cast<unsigned char>((*cc)[1]);
  std::string code = std::string(*cc);
  int k = GetSpriteNumber(wm, code);
  int j = 0;
  // Table codes lie four apart, so three steps reach the one before any code in between. "BA"
  // steps to "AZ", then "AY", giving index 6 with j = 2. "WA" is still past the last code "VW"
  // after three steps and stays unresolved.
  while (k == -1 && j < 3) {
    if (second == 'A') {
      second = 'Z';
      first = static_cast<unsigned char>(first - 1);
    } else {
      second = static_cast<unsigned char>(second - 1);
    }
    code[0] = static_cast<char>(first);
    code[1] = static_cast<char>(second);
    ++j;
    k = GetSpriteNumber(wm, code);
  }
  if (k == -1) return std::nullopt;
  ResolvedArtCode resolved;
  resolved.index = k;
  resolved.steps = j;
  // Each step takes off an eighth: 1, 0.875, 0.75, 0.625.
  resolved.shade = static_cast<float>(8 - j) * 0.125f * 255.0f / 255.0f;
  return resolved;
}

}  // namespace tess
