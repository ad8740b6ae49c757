// What a play is chosen from: the sets of the chosen mode, the current set and puzzle, and the
// reward constants the lists price them with. The session controller owns the live one; the
// menus and the board both read it here, so neither reaches into the other.
#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "content/puzzle_container.h"
#include "content/puzzle_rewards.h"

namespace tess {

struct PuzzleChoice {
  // The sets of the chosen mode, in load order; the current set is one of them, shared, so the
  // lists, the board and the completion panel all see the same record (and it outlives a
  // rebuilt list).
  std::vector<std::shared_ptr<PuzzleContainer>> puzzleSetsInFolder_Arr;
  std::shared_ptr<PuzzleContainer> puzzleContainer;
  int currentPuzzleIndex = 0;
  int currentSetIndex = 0;
  std::optional<PuzzleRewards> puzzleRewards;

  // The live choice, or null while no session controller exists.
  static PuzzleChoice* Current();
  static void SetCurrentSource(PuzzleChoice* (*source)());
};

}  // namespace tess
