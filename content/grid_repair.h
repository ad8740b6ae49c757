// Mends a drawn grid that line logic cannot finish (several pictures fit its clues, or a guess is
// needed) with a few single-cell changes near where line logic stops, so the picture stays.
#pragma once
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "content/grid.h"

namespace tess {

class GridRepair {
 public:
  using Change = std::pair<int, int>;  // row, column of a flipped cell

  // The changes made to `grid` (none when it was line-solvable already), or nullopt when
  // `maxChanges` flips did not make it line-solvable; `grid` is then left as it was.
  static std::optional<std::vector<Change>> Repair(Grid<int32_t>& grid, int maxChanges = 8);
};

}  // namespace tess
