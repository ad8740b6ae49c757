// The line rule of the solver: the cells of one line that every placement of its runs agrees on.
#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "content/nonogram_clues.h"

namespace tess {

class LineSolver {
 public:
  static constexpr int8_t kUnknown = -1, kEmpty = 0, kFilled = 1;
  // Lines up to this long are solved with one bit per cell; longer ones cell by cell.
  static constexpr int kBitLineMax = 126;
  // Lines up to this long fit one 64-bit mask per value.
  static constexpr int kMaskLineMax = 62;

  // `cells` holds the line, `stride` apart in the board. Settles every unknown cell that all
  // placements agree on and sets `changed` when it settled one; false when no placement fits.
  // Runs must be at least 1 long (the caller checks).
  bool Solve(const Clues& clues, int8_t* cells, int length, int stride, bool& changed);

  // The same for a line held as masks (bit i: cell i known filled, known empty), up to
  // kMaskLineMax long; adds the settled cells to them. False when no placement fits or the line
  // is longer; the masks are then unchanged.
  static bool SolveMask(const Clues& clues, int length, uint64_t& filled, uint64_t& empty);

  // Whether some placement of the runs fits a line held as masks (bit i: cell i may be filled,
  // may be left empty), up to kMaskLineMax long; no cell is settled, so it costs one sweep.
  // False when a run is shorter than 1 or the line is longer.
  static bool FitsMask(std::span<const int> clues, int length, uint64_t mayFill, uint64_t mayEmpty);

  // For each run, the first and the last cell it starts at over every placement that fits the
  // settled cells of `cells` (any value other than kFilled, kEmpty is open). False when no
  // placement fits, a run is shorter than 1, or the line is longer than kBitLineMax.
  static bool StartBounds(const Clues& clues, const int8_t* cells, int length, std::vector<int>& first, std::vector<int>& last);

 private:
  bool SolveStates(const Clues& clues, int8_t* cells, int length, int stride, bool& changed);

  std::vector<int8_t> line_;
  std::vector<int> need_, emptyBefore_, fillStarts_;
  std::vector<uint8_t> fwd_, bwd_, place_, canBeEmpty_;
};

}  // namespace tess
