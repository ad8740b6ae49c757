/*
 * Finds the next move a person could reason out in a nonogram, one line at a time. Next copies
 * each row, then each column, out of the board and hands it to LineCandidate, which builds a
 * LineAnalysis and tries the techniques in enum order until one fills its Best. Next keeps the
 * best offer, InLine asks about a single line, and Why checks the marks against the solution
 * before it calls Next. The techniques assume a line that some placement fits, so LineCandidate
 * checks valid() first. Nothing is kept between calls.
 */
#include "content/technique_solver.h"

#include <algorithm>
#include <cstdlib>

#include "content/line_solver.h"

namespace tess {
namespace {

constexpr int8_t kOpen = LineSolver::kUnknown, kEmpty = LineSolver::kEmpty, kFilled = LineSolver::kFilled;

// Any value other than filled or empty counts as open, so stray values cannot mislead a line.
int8_t Settled(int8_t v) { return v == kFilled || v == kEmpty ? v : kOpen; }

// What one line offers: its easiest technique's best deduction, or nothing.
struct Candidate {
  bool found = false;
  Deduction deduction;
};

// One line's runs and the exact bounds of each run's start over every placement that fits the
// settled cells. Ranges come from reachability tables, so they are the true extremes, not guesses
// (the line rule's bit sets for all but very long lines).
class LineAnalysis {
 public:
  // Refers to the caller's clues, which must outlive the analysis, but owns its cells. Hopeless
  // clues are ruled out first: a run below 1, or runs too long with their gaps, such as 3 and 2
  // needing 6 in a line of 5. The start bounds mean something only when valid() is true.
  LineAnalysis(const Clues& clues, std::vector<int8_t> cells) : clues_(clues), cells_(std::move(cells)) {
    n_ = static_cast<int>(cells_.size());
    k_ = static_cast<int>(clues_.size());
    valid_ = std::all_of(clues_.begin(), clues_.end(), [](int c) { return c >= 1; });
    long need = 0;
    for (int c : clues_) need += c;
    need += k_ > 0 ? k_ - 1 : 0;
    need_ = need;
    if (valid_ && need > n_) valid_ = false;
    if (valid_) valid_ = Reach();
  }

  bool valid() const { return valid_; }
  int length() const { return n_; }
  int runs() const { return k_; }
  long need() const { return need_; }
  int run(int j) const { return clues_[static_cast<size_t>(j)]; }
  int8_t cell(int i) const { return cells_[static_cast<size_t>(i)]; }
  int minStart(int j) const { return minStart_[static_cast<size_t>(j)]; }
  int maxStart(int j) const { return maxStart_[static_cast<size_t>(j)]; }
  int maxEnd(int j) const { return maxStart(j) + run(j) - 1; }
  const std::vector<int8_t>& cells() const { return cells_; }

 private:
  bool Reach() {
    if (n_ <= LineSolver::kBitLineMax) return LineSolver::StartBounds(clues_, cells_.data(), n_, minStart_, maxStart_);
    const int len = n_ + 1;  // a last cell, always empty, closes the last run
    std::vector<int> emptyBefore(static_cast<size_t>(len + 1), 0);
    for (int i = 0; i < n_; ++i)
      emptyBefore[static_cast<size_t>(i + 1)] = emptyBefore[static_cast<size_t>(i)] + (cells_[static_cast<size_t>(i)] == kEmpty);
    emptyBefore[static_cast<size_t>(len)] = emptyBefore[static_cast<size_t>(n_)];
    // A run covers no cross when the count of crosses before its first cell equals the count up to
    // its end. The length test keeps runs off the added last cell.
    auto canFill = [&](int from, int count) {
      return from + count <= n_ &&
             emptyBefore[static_cast<size_t>(from + count)] == emptyBefore[static_cast<size_t>(from)];
    };
    auto canEmpty = [&](int i) { return i >= n_ || cells_[static_cast<size_t>(i)] != kFilled; };
    const size_t w = static_cast<size_t>(k_ + 1);
    std::vector<uint8_t> fwd(static_cast<size_t>(len + 1) * w, 0), bwd(static_cast<size_t>(len + 1) * w, 0);
    auto at = [w](std::vector<uint8_t>& v, int i, int j) -> uint8_t& {
      return v[static_cast<size_t>(i) * w + static_cast<size_t>(j)];
    };
    // fwd(i, j): cells before i hold exactly the first j runs, each with its closing gap.
    at(fwd, 0, 0) = 1;
    // Each reachable state either leaves cell i empty or lays run j there with its gap. A run of 3
    // at i = 0 in a line of 3 takes the added cell as its gap and leads to state (4, 1), the end
    // of the table.
    for (int i = 0; i < len; ++i)
      for (int j = 0; j <= k_; ++j) {
        if (!at(fwd, i, j)) continue;
        if (canEmpty(i)) at(fwd, i + 1, j) = 1;
        if (j < k_) {
          int c = run(j);
          if (i + c < len && canFill(i, c) && canEmpty(i + c)) at(fwd, i + c + 1, j + 1) = 1;
        }
      }
    if (!at(fwd, len, k_)) return false;
    // bwd(i, j): cells from i on can hold runs j.. with their gaps.
    at(bwd, len, k_) = 1;
    // Goes right to left because each entry reads entries at higher i, which must be final by
    // then.
    for (int i = len - 1; i >= 0; --i)
      for (int j = k_; j >= 0; --j) {
        bool ok = canEmpty(i) && at(bwd, i + 1, j);
        if (!ok && j < k_) {
          int c = run(j);
          ok = i + c < len && canFill(i, c) && canEmpty(i + c) && at(bwd, i + c + 1, j + 1);
        }
        at(bwd, i, j) = ok;
      }
    minStart_.assign(static_cast<size_t>(k_), -1);
    maxStart_.assign(static_cast<size_t>(k_), -1);
    for (int j = 0; j < k_; ++j) {
      int c = run(j);
      // A start counts when the earlier runs fit on its left, the run and its gap fit the cells,
      // and the later runs fit on its right. The scan goes upward, so the first hit is the lowest
      // start and the last the highest; starts between them may still be impossible.
      for (int s = 0; s + c <= n_; ++s) {
        if (!(at(fwd, s, j) && canFill(s, c) && canEmpty(s + c) && at(bwd, s + c + 1, j + 1))) continue;
        if (minStart_[static_cast<size_t>(j)] < 0) minStart_[static_cast<size_t>(j)] = s;
        maxStart_[static_cast<size_t>(j)] = s;
      }
      if (minStart_[static_cast<size_t>(j)] < 0) return false;
    }
    return true;
  }

  const Clues& clues_;
  std::vector<int8_t> cells_;
  int n_ = 0, k_ = 0;
  long need_ = 0;
  bool valid_ = false;
  std::vector<int> minStart_, maxStart_;
};

// Collects the unit of one technique in a line that settles most.
class Best {
 public:
  explicit Best(Technique t) : technique_(t) {}
  // The score is the number of cells, so callers pass only open ones. An empty unit is ignored and
  // the first of equal units stays.
  void Offer(std::vector<int> cells, std::vector<int8_t> values, std::vector<int> numbers) {
    if (cells.empty() || cells.size() <= best_.cells.size()) return;
    best_.technique = technique_;
    best_.cells = std::move(cells);
    best_.values = std::move(values);
    best_.numbers = std::move(numbers);
  }
  bool found() const { return !best_.cells.empty(); }
  Deduction take() { return std::move(best_); }

 private:
  Technique technique_;
  Deduction best_;
};

// Without slack there is one layout: runs 3 and 1 in a line of 5 need 3 + 1 + 1 = 5, so cell 3 is
// empty and the rest are filled. With no runs the line stays all empty.
void FullOrEmpty(const LineAnalysis& a, Best& best) {
  const int n = a.length();
  if (a.runs() != 0 && a.need() != n) return;
  std::vector<int8_t> line(static_cast<size_t>(n), kEmpty);
  for (int j = 0, pos = 0; j < a.runs(); pos += a.run(j) + 1, ++j)
    for (int i = pos; i < pos + a.run(j); ++i) line[static_cast<size_t>(i)] = kFilled;
  std::vector<int> cells;
  std::vector<int8_t> values;
  for (int i = 0; i < n; ++i)
    if (a.cell(i) == kOpen) cells.push_back(i), values.push_back(line[static_cast<size_t>(i)]);
  best.Offer(std::move(cells), std::move(values), {static_cast<int>(a.need()), n});
}

// Places the runs by length alone, ignoring settled cells. Packed left, run j starts at lo; packed
// right, it starts slack cells later, so cells lo + slack to lo + c - 1 are filled either way.
// Runs 3 and 2 in a line of 7 leave a slack of 1: the first settles cells 1 and 2, the second cell
// 5.
void SimpleOverlap(const LineAnalysis& a, Best& best) {
  const int n = a.length();
  const int slack = n - static_cast<int>(a.need());
  for (int j = 0, lo = 0; j < a.runs(); lo += a.run(j) + 1, ++j) {
    const int c = a.run(j);
    if (c <= slack) continue;
    std::vector<int> cells;
    for (int i = lo + slack; i < lo + c; ++i)
      if (a.cell(i) == kOpen) cells.push_back(i);
    std::vector<int8_t> values(cells.size(), kFilled);
    best.Offer(std::move(cells), std::move(values), {c, n, c - slack, j + 1});
  }
}

// The runs that can reach [from, to] and the shortest of them; 0 when none can.
int ShortestReaching(const LineAnalysis& a, int from, int to) {
  int shortest = 0;
  for (int j = 0; j < a.runs(); ++j)
    if (a.minStart(j) <= to && a.maxEnd(j) >= from && (shortest == 0 || a.run(j) < shortest)) shortest = a.run(j);
  return shortest;
}

// Two sweeps are needed because a run's span, from lowest start to latest end, ignores holes. A
// run of 3 in nine cells with crosses at 3 and 5 starts at 0 or 6, so cell 4 lies in its span, and
// only the length test of the first sweep, 1 against 3, crosses it.
void SpacesBetweenRuns(const LineAnalysis& a, Best& best) {
  const int n = a.length();
  std::vector<uint8_t> claimed(static_cast<size_t>(n), 0);
  // A stretch between crosses (or edges) with no filled square, too short for every run that reaches it.
  for (int from = 0; from < n;) {
    if (a.cell(from) == kEmpty) {
      ++from;
      continue;
    }
    int to = from;
    bool filled = false;
    while (to < n && a.cell(to) != kEmpty) filled |= a.cell(to) == kFilled, ++to;
    const int gap = to - from;
    // A filled square means some run lies here, so the stretch cannot be crossed out whole.
    if (!filled) {
      int shortest = ShortestReaching(a, from, to - 1);
      bool fits = false;
      for (int j = 0; j < a.runs(); ++j)
        fits |= a.minStart(j) <= to - 1 && a.maxEnd(j) >= from && a.run(j) <= gap;
      if (!fits) {
        std::vector<int> cells;
        // Claimed cells are not offered again by the second sweep, which would give them other
        // numbers.
        for (int i = from; i < to; ++i) cells.push_back(i), claimed[static_cast<size_t>(i)] = 1;
        std::vector<int8_t> values(cells.size(), kEmpty);
        best.Offer(std::move(cells), std::move(values), {gap, shortest});
      }
    }
    from = to;
  }
  // Open squares that no run can reach, taken a stretch at a time.
  auto reached = [&](int i) {
    for (int j = 0; j < a.runs(); ++j)
      if (a.minStart(j) <= i && i <= a.maxEnd(j)) return true;
    return false;
  };
  for (int from = 0; from < n;) {
    if (reached(from)) {
      ++from;
      continue;
    }
    int to = from;
    std::vector<int> cells;
    while (to < n && !reached(to)) {
      if (a.cell(to) == kOpen && !claimed[static_cast<size_t>(to)]) cells.push_back(to);
      ++to;
    }
    std::vector<int8_t> values(cells.size(), kEmpty);
    best.Offer(std::move(cells), std::move(values), {to - from, 0});
    from = to;
  }
}

void PushedRuns(const LineAnalysis& a, Best& best) {
  for (int j = 0; j < a.runs(); ++j) {
    // Wherever the run lies, it covers the cells from its highest start to the end of its lowest
    // placement. A run of 3 in six cells with cell 0 crossed starts between 1 and 3, so cell 3 is
    // filled. When the two placements do not meet, the loop adds nothing and Offer ignores the
    // empty list.
    const int from = a.maxStart(j), to = a.minStart(j) + a.run(j) - 1;
    std::vector<int> cells;
    for (int i = from; i <= to; ++i)
      if (a.cell(i) == kOpen) cells.push_back(i);
    std::vector<int8_t> values(cells.size(), kFilled);
    best.Offer(std::move(cells), std::move(values), {a.run(j), j + 1, to - from + 1});
  }
}

void ClosedRuns(const LineAnalysis& a, Best& best) {
  const int n = a.length();
  for (int from = 0; from < n;) {
    if (a.cell(from) != kFilled) {
      ++from;
      continue;
    }
    int to = from;
    while (to < n && a.cell(to) == kFilled) ++to;
    const int block = to - from;
    // Every run that could hold this block is exactly as long: it is complete.
    bool any = false, allEqual = true;
    // One longer run that can hold the block spoils the proof: with runs 2 and 3 both in reach, a
    // block of 2 may still grow. With runs 2 and 2 its ends can be crossed without knowing which
    // run it is.
    for (int j = 0; j < a.runs(); ++j) {
      if (a.run(j) < block || a.minStart(j) > from || a.maxEnd(j) < to - 1) continue;
      any = true;
      allEqual &= a.run(j) == block;
    }
    if (any && allEqual) {
      std::vector<int> cells;
      if (from > 0 && a.cell(from - 1) == kOpen) cells.push_back(from - 1);
      if (to < n && a.cell(to) == kOpen) cells.push_back(to);
      std::vector<int8_t> values(cells.size(), kEmpty);
      // Counted before the call, because the list is moved from among the same arguments, whose
      // order of evaluation is not fixed.
      const int closed = static_cast<int>(cells.size());
      best.Offer(std::move(cells), std::move(values), {block, closed});
    }
    from = to;
  }
}

void FullIntersection(const LineAnalysis& a, const Clues& clues, Best& best) {
  // Solves a copy, so the analysis still shows which cells were open before.
  std::vector<int8_t> line = a.cells();
  bool changed = false;
  if (!LineSolver().Solve(clues, line.data(), a.length(), 1, changed) || !changed) return;
  std::vector<int> cells;
  std::vector<int8_t> values;
  for (int i = 0; i < a.length(); ++i)
    if (a.cell(i) == kOpen && line[static_cast<size_t>(i)] != kOpen)
      cells.push_back(i), values.push_back(line[static_cast<size_t>(i)]);
  const int settled = static_cast<int>(cells.size());
  best.Offer(std::move(cells), std::move(values), {settled, a.length()});
}

// The easiest technique that settles something in this line, no harder than `limit`.
Candidate LineCandidate(const Clues& clues, std::vector<int8_t> cells, int limit) {
  Candidate out;
  if (std::none_of(cells.begin(), cells.end(), [](int8_t v) { return v == kOpen; })) return out;
  LineAnalysis a(clues, std::move(cells));
  if (!a.valid()) return out;  // no placement fits: the line gives nothing sound
  // The limit is inclusive, so a line can still win with an equally easy technique that settles
  // more. The first technique to settle a cell ends the search, even if a harder one would settle
  // more.
  for (int t = 0; t <= limit && t < kTechniqueCount; ++t) {
    Best best(static_cast<Technique>(t));
    switch (static_cast<Technique>(t)) {
      case Technique::FullOrEmptyLine: FullOrEmpty(a, best); break;
      case Technique::SimpleOverlap: SimpleOverlap(a, best); break;
      case Technique::SpacesBetweenRuns: SpacesBetweenRuns(a, best); break;
      case Technique::PushedRuns: PushedRuns(a, best); break;
      case Technique::ClosedRuns: ClosedRuns(a, best); break;
      case Technique::FullIntersection: FullIntersection(a, clues, best); break;
    }
    if (best.found()) {
      out.found = true;
      out.deduction = best.take();
      return out;
    }
  }
  return out;
}

}  // namespace

const char* TechniqueId(Technique t) {
  switch (t) {
    case Technique::FullOrEmptyLine: return "full_or_empty_line";
    case Technique::SimpleOverlap: return "simple_overlap";
    case Technique::SpacesBetweenRuns: return "spaces_between_runs";
    case Technique::PushedRuns: return "pushed_runs";
    case Technique::ClosedRuns: return "closed_runs";
    case Technique::FullIntersection: return "full_intersection";
  }
  return "unknown";
}

std::optional<Deduction> TechniqueSolver::Next(const std::vector<Clues>& rows, const std::vector<Clues>& cols,
                                               const Grid<int8_t>& board, std::optional<std::pair<int, int>> near) {
  const int h = board.rows(), w = board.cols();
  // The loops below index the clue lists by board line, so the counts must match.
  if (h == 0 || w == 0 || static_cast<int>(rows.size()) != h || static_cast<int>(cols.size()) != w) return std::nullopt;
  std::optional<Deduction> best;
  int bestDistance = 0;
  std::vector<int8_t> line;
  for (int pass = 0; pass < 2; ++pass) {
    const bool isRow = pass == 0;
    const int count = isRow ? h : w, length = isRow ? w : h;
    for (int index = 0; index < count; ++index) {
      line.resize(static_cast<size_t>(length));
      for (int i = 0; i < length; ++i)
        line[static_cast<size_t>(i)] = Settled(isRow ? board.at(index, i) : board.at(i, index));
      // Harder techniques cannot beat the deduction held, so they are not tried: after a
      // ClosedRuns find, later lines skip FullIntersection.
      const int limit = best ? static_cast<int>(best->technique) : kTechniqueCount - 1;
      Candidate c = LineCandidate(isRow ? rows[static_cast<size_t>(index)] : cols[static_cast<size_t>(index)], line, limit);
      if (!c.found) continue;
      c.deduction.isRow = isRow;
      c.deduction.line = index;
      const int distance = near ? std::abs(index - (isRow ? near->first : near->second)) : 0;
      // A SimpleOverlap of one cell beats a PushedRuns of nine, as ease is compared before size.
      // Strict comparisons let the earlier line keep a full tie; without near, each distance is 0.
      bool better = !best || c.deduction.technique < best->technique ||
                    (c.deduction.technique == best->technique &&
                     (c.deduction.cells.size() > best->cells.size() ||
                      (c.deduction.cells.size() == best->cells.size() && distance < bestDistance)));
      if (better) {
        best = std::move(c.deduction);
        bestDistance = distance;
      }
    }
  }
  return best;
}

std::optional<Deduction> TechniqueSolver::InLine(const Clues& clues, const std::vector<int8_t>& cells, Technique hardest) {
  std::vector<int8_t> line(cells.size());
  std::transform(cells.begin(), cells.end(), line.begin(), Settled);
  Candidate c = LineCandidate(clues, std::move(line), static_cast<int>(hardest));
  if (!c.found) return std::nullopt;
  // A member is not moved implicitly on return, so without the move its vectors would be copied.
  return std::move(c.deduction);
}

WhyAnswer TechniqueSolver::Why(const std::vector<Clues>& rows, const std::vector<Clues>& cols,
                               const Grid<int8_t>& marks, const Grid<int32_t>& solution,
                               std::optional<std::pair<int, int>> near) {
  WhyAnswer answer;
  const int h = marks.rows(), w = marks.cols();
  if (solution.rows() != h || solution.cols() != w) return answer;
  // A wrong mark first, the one nearest the last move.
  int bestDistance = -1;
  bool solved = true;
  for (int r = 0; r < h; ++r)
    for (int c = 0; c < w; ++c) {
      const int8_t mark = Settled(marks.at(r, c));
      const bool filled = solution.at(r, c) == 1;
      // Only missing fills clear the flag, so crosses may be left out. An extra fill does not
      // clear it, which is why the WrongMark return must stay ahead of the solved test.
      if (filled && mark != kFilled) solved = false;
      const bool wrong = (mark == kFilled && !filled) || (mark == kEmpty && filled);
      if (!wrong) continue;
      // Counts steps along rows and columns: from (2, 3) to (4, 4) is 2 + 1 = 3. Equal distances
      // keep the first mark in reading order.
      const int distance = near ? std::abs(r - near->first) + std::abs(c - near->second) : 0;
      if (bestDistance < 0 || distance < bestDistance) {
        bestDistance = distance;
        answer.kind = WhyAnswer::Kind::WrongMark;
        answer.wrongRow = r;
        answer.wrongCol = c;
        answer.wrongIsFill = mark == kFilled;
      }
    }
  if (answer.kind == WhyAnswer::Kind::WrongMark) return answer;
  if (solved) {
    answer.kind = WhyAnswer::Kind::Solved;
    return answer;
  }
  Grid<int8_t> board(h, w, kOpen);
  for (int r = 0; r < h; ++r)
    for (int c = 0; c < w; ++c) board.at(r, c) = Settled(marks.at(r, c));
  // By here each mark agrees with the solution, so Next starts from true cells. If it finds
  // nothing, kind stays Stuck.
  if (auto d = Next(rows, cols, board, near)) {
    answer.kind = WhyAnswer::Kind::Deduction;
    answer.deduction = std::move(*d);
  }
  return answer;
}

}  // namespace tess
