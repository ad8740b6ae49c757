/*
 * Judges loaded values against fixed bounds and words each fault. NameFault and AmountFault return
 * an empty text for a good value, and the functions for a puzzle, a constants row and a reward day
 * gather the texts that are not empty. An empty list therefore means nothing was found. Nothing is
 * changed or thrown; what to do about a fault is left to the caller.
 */
#include "content/content_limits.h"

namespace tess {

// The lead byte sets how many bytes follow and gives the top bits; each following byte adds six.
// C3 A9 gives 3, then 3 * 64 + 0x29 = 0xE9. Lead bytes C0 and C1 are refused because they could
// only start overlong forms.
bool ContentLimits::ValidUtf8(std::string_view text) {
  size_t i = 0;
  while (i < text.size()) {
    const auto c = static_cast<unsigned char>(text[i]);
    size_t extra = 0;
    uint32_t code = 0;
    if (c < 0x80) {
      ++i;
      continue;
    } else if (c >= 0xC2 && c <= 0xDF) {
      extra = 1, code = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
      extra = 2, code = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      extra = 3, code = c & 0x07;
    } else {
      return false;
    }
    // i is below the size here, so the subtraction cannot wrap, and the loop below stays inside
    // the text.
    if (extra > text.size() - i - 1) return false;  // cut short
    for (size_t k = 1; k <= extra; ++k) {
      const auto cont = static_cast<unsigned char>(text[i + k]);
      if ((cont & 0xC0) != 0x80) return false;
      code = (code << 6) | (cont & 0x3F);
    }
    // Overlong forms, surrogates and code points past the last one.
    if ((extra == 2 && code < 0x800) || (extra == 3 && (code < 0x10000 || code > 0x10FFFF)) ||
        (code >= 0xD800 && code <= 0xDFFF))
      return false;
    i += extra + 1;
  }
  return true;
}

// Gives the first fault only, length before encoding. 64 bytes still pass, and so does an empty
// name: a caller that needs one must test for it.
std::string ContentLimits::NameFault(std::string_view what, const std::string& name) {
  if (name.size() > kMaxNameLength)
    return std::string(what) + " of " + std::to_string(name.size()) + " bytes is longer than " +
           std::to_string(kMaxNameLength);
  if (!ValidUtf8(name)) return std::string(what) + " is not valid UTF-8 text";
  if (!name.empty() && name.find_first_not_of(" \t\r\n\f\v") == std::string::npos)
    return std::string(what) + " is white space only";
  return {};
}

// Both ends are allowed: 0 and 100000 pass, -1 and 100001 do not.
std::string ContentLimits::AmountFault(std::string_view field, int32_t value) {
  if (value >= 0 && value <= kMaxAmount) return {};
  return std::string(field) + " " + std::to_string(value) + " is not 0 ... " + std::to_string(kMaxAmount);
}

std::vector<std::string> ContentLimits::PuzzleFaults(const Puzzle& puzzle) {
  std::vector<std::string> faults;
  auto add = [&](std::string fault) {
    if (!fault.empty()) faults.push_back(std::move(fault));
  };
  add(NameFault("name", puzzle.name));
  add(AmountFault("unlock_cost", puzzle.unlock_cost));
  add(AmountFault("first_amount", puzzle.first_amount));
  add(AmountFault("second_amount", puzzle.second_amount));
  return faults;
}

std::vector<std::string> ContentLimits::ConstantsRowFaults(const PuzzleConstants& row) {
  std::vector<std::string> faults;
  auto add = [&](std::string fault) {
    if (!fault.empty()) faults.push_back(std::move(fault));
  };
  if (!PlayableSide(row.size)) faults.push_back("size " + std::to_string(row.size) + " is not 5, 10, 15, 20 or 25");
  if (!KnownDifficulty(row.difficulty))
    faults.push_back("difficulty " + std::to_string(row.difficulty) + " is not 1 (Easy) ... 4 (Expert)");
  add(AmountFault("unlock_cost", row.unlock_cost));
  add(AmountFault("first_amount", row.first_amount));
  add(AmountFault("second_amount", row.second_amount));
  add(AmountFault("stars", row.stars_to_be_Rewarded));
  return faults;
}

std::vector<std::string> ContentLimits::RewardDayFaults(int32_t coin, int32_t gem) {
  std::vector<std::string> faults;
  // The loop variable is a copy because elements of an initializer list are const and could not be
  // moved from.
  for (std::string fault : {AmountFault("coin", coin), AmountFault("gem", gem)})
    if (!fault.empty()) faults.push_back(std::move(fault));
  return faults;
}

}  // namespace tess
