#include "content/line_solver.h"

#include <bit>
#include <span>

namespace tess {

namespace {

__extension__ typedef unsigned __int128 Wide;

uint64_t Reverse64(uint64_t x) {
  x = ((x >> 1) & 0x5555555555555555ULL) | ((x & 0x5555555555555555ULL) << 1);
  x = ((x >> 2) & 0x3333333333333333ULL) | ((x & 0x3333333333333333ULL) << 2);
  x = ((x >> 4) & 0x0F0F0F0F0F0F0F0FULL) | ((x & 0x0F0F0F0F0F0F0F0FULL) << 4);
  return __builtin_bswap64(x);  // the bits of each byte are reversed: now the bytes
}

// Bit i goes to bit width - 1 - i.
uint64_t Reverse(uint64_t x, int width) { return Reverse64(x) >> (64 - width); }
Wide Reverse(Wide x, int width) {
  const Wide r = (static_cast<Wide>(Reverse64(static_cast<uint64_t>(x))) << 64) | Reverse64(static_cast<uint64_t>(x >> 64));
  return r >> (128 - width);
}

// Positions reachable from `from` by stepping from i to i + 1 over cells i that may be empty:
// an addition carries a seed through its block of ones in one step.
template <typename Word>
Word Close(Word from, Word mayEmpty) {
  return from | ((mayEmpty + (from & mayEmpty)) ^ mayEmpty);
}

// Bit p set when bits p .. p + run - 1 of `mask` are all set.
template <typename Word>
Word RunFits(Word mask, int run) {
  int covered = 1;
  for (; covered * 2 <= run; covered *= 2) mask &= mask >> covered;
  if (covered < run) mask &= mask >> (run - covered);
  return mask;
}

// Bit p set spread over bits p .. p + run - 1.
template <typename Word>
Word Spread(Word bits, int run) {
  int covered = 1;
  for (; covered * 2 <= run; covered *= 2) bits |= bits << covered;
  if (covered < run) bits |= bits << (run - covered);
  return bits;
}

// Positions 0 .. n + 1 of the line, one bit each: position i is "the next cell to decide is i",
// with cell n an extra always-empty cell that closes the last run. fwd[j]: the positions where
// the runs before j fit the cells before, each with its closing gap; bwd[j]: where the runs from
// j on fit the cells from there on (built on the line read backwards, so the same carry trick
// closes over empty cells). A cell is filled in some placement when a start of a run that both
// sides allow covers it, and empty when it lies in a gap both sides allow. Needs n + 2 bits.
// `mayFill` and `mayEmpty` hold cells 0 .. n - 1; on success `filled` and `empty` are the cells
// every placement fills or leaves empty.
constexpr int kMaxRuns = LineSolver::kBitLineMax / 2 + 1;

template <typename Word>
struct Sweep {
  int n = 0, k = 0;
  Word mayFill = 0, mayEmpty = 0;  // mayEmpty with the closing cell n
  Word fwd[kMaxRuns + 1], bwd[kMaxRuns + 1], starts[kMaxRuns];
};

// The positions after a run placed from any of `reach` with its closing gap; `starts` gets the
// cells the run may start at. `mayEmpty` holds the closing cell n.
template <typename Word>
Word Advance(Word reach, Word mayFill, Word mayEmpty, int run, Word& starts) {
  starts = RunFits(mayFill, run) & (mayEmpty >> run);
  return Close<Word>((reach & starts) << (run + 1), mayEmpty);
}

// The forward half: false when the runs do not fit (which also bounds the run count for the
// arrays). A run fits at p when its cells may be filled and the cell after it may be empty.
template <typename Word>
bool Forward(const Clues& clues, int n, Word mayFill, Word mayEmpty, Sweep<Word>& sw) {
  constexpr Word kOne = 1;
  const int k = static_cast<int>(clues.size());
  if (k > kMaxRuns) return false;
  int need = k > 0 ? k - 1 : 0;
  for (int run : clues) {
    if (run < 1 || run > n) return false;
    need += run;
    if (need > n) return false;
  }
  sw.n = n;
  sw.k = k;
  sw.mayFill = mayFill;
  sw.mayEmpty = mayEmpty | kOne << n;
  Word reach = Close<Word>(1, sw.mayEmpty);
  for (int j = 0; j < k; ++j) {
    sw.fwd[j] = reach;
    reach = Advance(reach, mayFill, sw.mayEmpty, clues[static_cast<size_t>(j)], sw.starts[j]);
  }
  sw.fwd[k] = reach;
  return reach >> (n + 1) & 1;
}

// The backward half. Backwards, cell i is bit n - i and position i bit n + 1 - i, so a run
// starting at p ends at bit n + 1 - p.
template <typename Word>
void Backward(const Clues& clues, Sweep<Word>& sw) {
  const int n = sw.n, width = n + 2;
  const Word mayFillBack = Reverse(sw.mayFill, n + 1), mayEmptyBack = Reverse(sw.mayEmpty, n + 1);
  Word back = Close<Word>(1, mayEmptyBack);
  sw.bwd[sw.k] = Reverse(back, width);
  for (int j = sw.k - 1; j >= 0; --j) {
    const int run = clues[static_cast<size_t>(j)];
    const Word fits = (RunFits(mayFillBack, run) & (mayEmptyBack << 1)) << run;
    back = Close<Word>(fits & (back << (run + 1)), mayEmptyBack);
    sw.bwd[j] = Reverse(back, width);
  }
}

// The starts of run j that some whole placement uses.
template <typename Word>
Word UsedStarts(const Clues& clues, const Sweep<Word>& sw, int j) {
  return sw.fwd[j] & sw.starts[j] & (sw.bwd[j + 1] >> (clues[static_cast<size_t>(j)] + 1));
}

// `mayFill` and `mayEmpty` hold cells 0 .. n - 1; on success `filled` and `empty` are the cells
// every placement fills or leaves empty.
template <typename Word>
bool Settle(const Clues& clues, int n, Word mayFill, Word mayEmpty, Word& filled, Word& empty) {
  constexpr Word kOne = 1;
  const Word all = (kOne << n) - 1;
  Sweep<Word> sw;
  if (!Forward(clues, n, mayFill, mayEmpty, sw)) return false;
  if (!(mayFill & mayEmpty & all)) {  // a settled line that fits has nothing left to settle
    filled = mayFill & all;
    empty = mayEmpty & all;
    return true;
  }
  Backward(clues, sw);
  Word canFill = 0, canEmpty = 0;
  for (int j = 0; j <= sw.k; ++j) {
    canEmpty |= sw.fwd[j] & sw.mayEmpty & (sw.bwd[j] >> 1);
    if (j == sw.k) break;
    const int run = clues[static_cast<size_t>(j)];
    const Word at = UsedStarts(clues, sw, j);
    canFill |= Spread(at, run);
    canEmpty |= at << run;
  }
  // Every cell of a fitting line is filled or empty in some placement.
  if (((canFill | canEmpty) & all) != all) return false;
  filled = canFill & ~canEmpty & all;
  empty = canEmpty & ~canFill & all;
  return true;
}

int LowestBit(uint64_t x) { return std::countr_zero(x); }
int HighestBit(uint64_t x) { return 63 - std::countl_zero(x); }
int LowestBit(Wide x) {
  const auto low = static_cast<uint64_t>(x);
  return low ? std::countr_zero(low) : 64 + std::countr_zero(static_cast<uint64_t>(x >> 64));
}
int HighestBit(Wide x) {
  const auto high = static_cast<uint64_t>(x >> 64);
  return high ? 127 - std::countl_zero(high) : 63 - std::countl_zero(static_cast<uint64_t>(x));
}

template <typename Word>
bool Bounds(const Clues& clues, const int8_t* cells, int n, std::vector<int>& first, std::vector<int>& last) {
  constexpr Word kOne = 1;
  Word mayFill = 0, mayEmpty = 0;
  for (int i = 0; i < n; ++i) {
    if (cells[i] != LineSolver::kEmpty) mayFill |= kOne << i;
    if (cells[i] != LineSolver::kFilled) mayEmpty |= kOne << i;
  }
  Sweep<Word> sw;
  if (!Forward(clues, n, mayFill, mayEmpty, sw)) return false;
  Backward(clues, sw);
  first.assign(static_cast<size_t>(sw.k), -1);
  last.assign(static_cast<size_t>(sw.k), -1);
  for (int j = 0; j < sw.k; ++j) {
    const Word at = UsedStarts(clues, sw, j);
    if (!at) return false;
    first[static_cast<size_t>(j)] = LowestBit(at);
    last[static_cast<size_t>(j)] = HighestBit(at);
  }
  return true;
}

template <typename Word>
bool SolveWords(const Clues& clues, int8_t* cells, int n, int stride, bool& changed) {
  constexpr Word kOne = 1;
  Word mayFill = 0, mayEmpty = 0;
  for (int i = 0; i < n; ++i) {
    const int8_t v = cells[i * stride];
    if (v != LineSolver::kEmpty) mayFill |= kOne << i;
    if (v != LineSolver::kFilled) mayEmpty |= kOne << i;
  }
  Word filled = 0, empty = 0;
  // Checked before any write, so that a failure leaves the line as it was.
  if (!Settle(clues, n, mayFill, mayEmpty, filled, empty)) return false;
  const Word settle = (filled | empty) & mayFill & mayEmpty;  // unknown cells one value fits
  if (!settle) return true;
  changed = true;
  for (int i = 0; i < n; ++i)
    if (settle >> i & 1) cells[i * stride] = (filled >> i & 1) ? LineSolver::kFilled : LineSolver::kEmpty;
  return true;
}

}  // namespace

bool LineSolver::StartBounds(const Clues& clues, const int8_t* cells, int length, std::vector<int>& first, std::vector<int>& last) {
  if (length < 0 || length > kBitLineMax) return false;
  if (length <= kMaskLineMax) return Bounds<uint64_t>(clues, cells, length, first, last);
  return Bounds<Wide>(clues, cells, length, first, last);
}

bool LineSolver::FitsMask(std::span<const int> clues, int length, uint64_t mayFill, uint64_t mayEmpty) {
  if (length < 0 || length > kMaskLineMax) return false;
  const uint64_t all = (uint64_t{1} << length) - 1;
  mayFill &= all;
  mayEmpty = (mayEmpty & all) | uint64_t{1} << length;
  // Only the forward sweep: the line fits when the closing position is reached.
  uint64_t reach = Close<uint64_t>(1, mayEmpty), starts = 0;
  for (int run : clues) {
    if (run < 1 || run > length) return false;
    reach = Advance(reach, mayFill, mayEmpty, run, starts);
    if (!reach) return false;
  }
  return reach >> (length + 1) & 1;
}

bool LineSolver::SolveMask(const Clues& clues, int length, uint64_t& filled, uint64_t& empty) {
  if (length < 0 || length > kMaskLineMax) return false;
  const uint64_t all = (uint64_t{1} << length) - 1;
  uint64_t settledFilled = 0, settledEmpty = 0;
  if (!Settle<uint64_t>(clues, length, ~empty & all, ~filled & all, settledFilled, settledEmpty)) return false;
  filled |= settledFilled;
  empty |= settledEmpty;
  return true;
}

bool LineSolver::Solve(const Clues& clues, int8_t* cells, int length, int stride, bool& changed) {
  if (length <= kMaskLineMax) return SolveWords<uint64_t>(clues, cells, length, stride, changed);
  if (length <= kBitLineMax) return SolveWords<Wide>(clues, cells, length, stride, changed);
  return SolveStates(clues, cells, length, stride, changed);
}

// The states are (j, o): runs before j placed, each with its closing gap, and o spare empty
// cells used so far, so the next cell is need(j) + o. Only the line's slack spare cells exist,
// which keeps tight lines cheap. fwd/bwd are reachability over these states; a cell is filled in
// every placement when no reachable placement leaves it empty, and likewise for empty.
bool LineSolver::SolveStates(const Clues& clues, int8_t* cells, int length, int stride, bool& changed) {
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
  // Turn the run starts into cover counts, then check every cell before writing any.
  for (int i = 0, cover = 0; i < length; ++i) {
    cover += fillStarts_[static_cast<size_t>(i)];
    fillStarts_[static_cast<size_t>(i)] = cover;
    if (cover <= 0 && !canBeEmpty_[static_cast<size_t>(i)]) return false;
  }
  for (int i = 0; i < length; ++i) {
    bool fill = fillStarts_[static_cast<size_t>(i)] > 0, empty = canBeEmpty_[static_cast<size_t>(i)] != 0;
    int8_t& cell = cells[i * stride];
    if (cell == kUnknown && fill != empty) {
      cell = fill ? kFilled : kEmpty;
      changed = true;
    }
  }
  return true;
}

}  // namespace tess
