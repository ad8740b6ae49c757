// The line rule of the solver: the cells of one line that every placement of its runs agrees on.
#pragma once
#include <cstdint>
#include <vector>

#include "content/nonogram_clues.h"

namespace tess {

class LineSolver {
 public:
  static constexpr int8_t kUnknown = -1, kEmpty = 0, kFilled = 1;
  // Lines up to this long are solved with one bit per cell; longer ones cell by cell.
  static constexpr int kBitLineMax = 126;

  // `cells` holds the line, `stride` apart in the board. Settles every unknown cell that all
  // placements agree on and sets `changed` when it settled one; false when no placement fits.
  // Runs must be at least 1 long (the caller checks).
  bool Solve(const Clues& clues, int8_t* cells, int length, int stride, bool& changed);

 private:
  bool SolveStates(const Clues& clues, int8_t* cells, int length, int stride, bool& changed);

  std::vector<int8_t> line_;
  std::vector<int> need_, emptyBefore_, fillStarts_;
  std::vector<uint8_t> fwd_, bwd_, place_, canBeEmpty_;
};

}  // namespace tess
