// What the game can handle in content, shared by the loaders (which leave out what is beyond
// it, with the reason) and the checker (which names each with its place).
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "content/puzzle.h"
#include "content/puzzle_constants.h"

namespace tess {

class ContentLimits {
 public:
  // A price or reward beyond this is a typing slip, not an economy; below zero it would pay
  // the player for spending.
  static constexpr int32_t kMaxAmount = 100000;
  // Bytes; a name longer than this cannot show in a tile or a popup line anyway.
  static constexpr size_t kMaxNameLength = 64;

  static bool PlayableSide(int side) { return side >= 5 && side <= 25 && side % 5 == 0; }
  static bool KnownDifficulty(int difficulty) { return difficulty >= 1 && difficulty <= 4; }
  // "" when the name is fine; otherwise why not ("what" names it: "set name", "name").
  static std::string NameFault(std::string_view what, const std::string& name);
  // Well-formed UTF-8: no stray, overlong or surrogate sequences, nothing past U+10FFFF.
  static bool ValidUtf8(std::string_view text);
  static std::string AmountFault(std::string_view field, int32_t value);
  // The faults of a loaded puzzle that make the game leave it out (before its grid is parsed).
  static std::vector<std::string> PuzzleFaults(const Puzzle& puzzle);
  // A constants row the lookups must not meet: a side or difficulty no puzzle has, an amount
  // out of range.
  static std::vector<std::string> ConstantsRowFaults(const PuzzleConstants& row);
  // A daily reward's amounts, with the same bounds as the constants' amounts.
  static std::vector<std::string> RewardDayFaults(int32_t coin, int32_t gem);
};

}  // namespace tess
