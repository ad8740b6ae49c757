#include "content/line_solver.h"

namespace tess {

// fwd/bwd are reachability tables over (cell, runs placed); a cell is filled in every placement
// when no reachable placement leaves it empty, and likewise for empty.
bool LineSolver::Solve(const Clues& clues, int8_t* cells, int length, int stride, bool& changed) {
  const int k = static_cast<int>(clues.size());
  const int len = length + 1;  // one extra cell, always empty, closes the last run
  line_.assign(static_cast<size_t>(len), kEmpty);
  for (int i = 0; i < length; ++i) line_[static_cast<size_t>(i)] = cells[i * stride];
  // emptyBefore[i]: known empty cells among 0..i-1, for "can this range be filled".
  emptyBefore_.assign(static_cast<size_t>(len + 1), 0);
  for (int i = 0; i < len; ++i)
    emptyBefore_[static_cast<size_t>(i + 1)] = emptyBefore_[static_cast<size_t>(i)] + (line_[static_cast<size_t>(i)] == kEmpty && i < length ? 1 : 0);
  auto canFill = [&](int from, int count) {
    return from + count <= length && emptyBefore_[static_cast<size_t>(from + count)] - emptyBefore_[static_cast<size_t>(from)] == 0;
  };
  auto canEmpty = [&](int i) { return line_[static_cast<size_t>(i)] != kFilled; };
  const size_t w = static_cast<size_t>(k + 1);
  auto at = [w](std::vector<uint8_t>& v, int i, int j) -> uint8_t& { return v[static_cast<size_t>(i) * w + static_cast<size_t>(j)]; };
  fwd_.assign(static_cast<size_t>(len + 1) * w, 0);
  bwd_.assign(static_cast<size_t>(len + 1) * w, 0);
  // fwd(i, j): cells 0..i-1 hold exactly the first j runs, each with its closing gap.
  at(fwd_, 0, 0) = 1;
  for (int i = 0; i < len; ++i) {
    for (int j = 0; j <= k; ++j) {
      if (!at(fwd_, i, j)) continue;
      if (canEmpty(i)) at(fwd_, i + 1, j) = 1;
      if (j < k) {
        int c = clues[static_cast<size_t>(j)];
        if (i + c < len && canFill(i, c) && canEmpty(i + c)) at(fwd_, i + c + 1, j + 1) = 1;
      }
    }
  }
  if (!at(fwd_, len, k)) return false;
  // bwd(i, j): cells i.. can hold runs j.. with their gaps.
  at(bwd_, len, k) = 1;
  for (int i = len - 1; i >= 0; --i) {
    for (int j = k; j >= 0; --j) {
      bool ok = canEmpty(i) && at(bwd_, i + 1, j);
      if (!ok && j < k) {
        int c = clues[static_cast<size_t>(j)];
        ok = i + c < len && canFill(i, c) && canEmpty(i + c) && at(bwd_, i + c + 1, j + 1);
      }
      at(bwd_, i, j) = ok;
    }
  }
  canBeEmpty_.assign(static_cast<size_t>(len), 0);
  fillStarts_.assign(static_cast<size_t>(len + 1), 0);
  for (int i = 0; i < len; ++i) {
    for (int j = 0; j <= k; ++j) {
      if (!at(fwd_, i, j)) continue;
      if (canEmpty(i) && at(bwd_, i + 1, j)) canBeEmpty_[static_cast<size_t>(i)] = 1;
      if (j < k) {
        int c = clues[static_cast<size_t>(j)];
        if (i + c < len && canFill(i, c) && canEmpty(i + c) && at(bwd_, i + c + 1, j + 1)) {
          ++fillStarts_[static_cast<size_t>(i)];
          --fillStarts_[static_cast<size_t>(i + c)];
          canBeEmpty_[static_cast<size_t>(i + c)] = 1;
        }
      }
    }
  }
  int cover = 0;
  for (int i = 0; i < length; ++i) {
    cover += fillStarts_[static_cast<size_t>(i)];
    bool fill = cover > 0, empty = canBeEmpty_[static_cast<size_t>(i)] != 0;
    int8_t& cell = cells[i * stride];
    if (!fill && !empty) return false;
    if (cell == kUnknown && fill != empty) {
      cell = fill ? kFilled : kEmpty;
      changed = true;
    }
  }
  return true;
}

}  // namespace tess
