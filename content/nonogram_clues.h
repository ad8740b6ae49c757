// Run-length clues: the length of each maximal run of 1s in a line, in reading order. Only the
// value 1 counts as filled. A line without a 1 has no runs; the board shows it as the clue "0".
#pragma once
#include <cstdint>
#include <vector>

#include "content/grid.h"

namespace tess {

using Clues = std::vector<int>;

class NonogramClues {
 public:
  static Clues Line(const std::vector<int32_t>& line);
  static std::vector<Clues> Rows(const Grid<int32_t>& grid);
  static std::vector<Clues> Columns(const Grid<int32_t>& grid);
};

}  // namespace tess
