#include "content/line_solver.h"

namespace tess {

// The states are (j, o): runs before j placed, each with its closing gap, and o spare empty
// cells used so far, so the next cell is need(j) + o. Only the line's slack spare cells exist,
// which keeps tight lines cheap. fwd/bwd are reachability over these states; a cell is filled in
// every placement when no reachable placement leaves it empty, and likewise for empty.
bool LineSolver::Solve(const Clues& clues, int8_t* cells, int length, int stride, bool& changed) {
  const int k = static_cast<int>(clues.size());
  const int len = length + 1;  // one extra cell, always empty, closes the last run
  need_.resize(static_cast<size_t>(k + 1));
  need_[0] = 0;
  for (int j = 0; j < k; ++j) need_[static_cast<size_t>(j + 1)] = need_[static_cast<size_t>(j)] + clues[static_cast<size_t>(j)] + 1;
  const int slack = len - need_[static_cast<size_t>(k)];
  if (slack < 0) return false;
  line_.resize(static_cast<size_t>(len));
  emptyBefore_.resize(static_cast<size_t>(len + 1));
  emptyBefore_[0] = 0;
  bool open = false;
  for (int i = 0; i < length; ++i) {
    line_[static_cast<size_t>(i)] = cells[i * stride];
    open |= line_[static_cast<size_t>(i)] == kUnknown;
    emptyBefore_[static_cast<size_t>(i + 1)] = emptyBefore_[static_cast<size_t>(i)] + (line_[static_cast<size_t>(i)] == kEmpty ? 1 : 0);
  }
  line_[static_cast<size_t>(length)] = kEmpty;
  emptyBefore_[static_cast<size_t>(len)] = emptyBefore_[static_cast<size_t>(length)];
  auto canEmpty = [&](int i) { return line_[static_cast<size_t>(i)] != kFilled; };
  // Run j at cell i, with the gap after it (a valid state keeps i + run < len).
  auto canPlace = [&](int j, int i) {
    const int run = clues[static_cast<size_t>(j)];
    return emptyBefore_[static_cast<size_t>(i + run)] == emptyBefore_[static_cast<size_t>(i)] && canEmpty(i + run);
  };
  const size_t w = static_cast<size_t>(slack + 1);
  const size_t states = static_cast<size_t>(k + 1) * w;
  fwd_.assign(states, 0);
  bwd_.assign(states, 0);
  place_.assign(states, 0);
  auto at = [w](int j, int o) { return static_cast<size_t>(j) * w + static_cast<size_t>(o); };
  for (int j = k; j >= 0; --j) {
    const int base = need_[static_cast<size_t>(j)];
    for (int o = slack; o >= 0; --o) {
      bool reach = j == k && o == slack;
      if (!reach && o < slack) reach = canEmpty(base + o) && bwd_[at(j, o + 1)];
      if (j < k) {
        place_[at(j, o)] = canPlace(j, base + o);
        if (!reach) reach = place_[at(j, o)] && bwd_[at(j + 1, o)];
      }
      bwd_[at(j, o)] = reach;
    }
  }
  if (!bwd_[at(0, 0)]) return false;
  if (!open) return true;  // a settled line that fits has nothing left to settle
  // Forward reachability, marking on the way what each placement on a full path allows.
  canBeEmpty_.assign(static_cast<size_t>(len), 0);
  fillStarts_.assign(static_cast<size_t>(len + 1), 0);
  for (int j = 0; j <= k; ++j) {
    const int base = need_[static_cast<size_t>(j)];
    for (int o = 0; o <= slack; ++o) {
      bool reach = j == 0 && o == 0;
      if (!reach && o > 0) reach = fwd_[at(j, o - 1)] && canEmpty(base + o - 1);
      if (!reach && j > 0) reach = fwd_[at(j - 1, o)] && place_[at(j - 1, o)];
      fwd_[at(j, o)] = reach;
      if (!reach) continue;
      const int i = base + o;
      if (o < slack && canEmpty(i) && bwd_[at(j, o + 1)]) canBeEmpty_[static_cast<size_t>(i)] = 1;
      if (j < k && place_[at(j, o)] && bwd_[at(j + 1, o)]) {
        const int run = clues[static_cast<size_t>(j)];
        ++fillStarts_[static_cast<size_t>(i)];
        --fillStarts_[static_cast<size_t>(i + run)];
        canBeEmpty_[static_cast<size_t>(i + run)] = 1;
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
