#include "content/nonogram_solver.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

namespace tess {
namespace {

constexpr int8_t kUnknown = -1, kEmpty = 0, kFilled = 1;

// Finds the cells of one line that every placement of its runs agrees on. `cells` holds the line
// (stride apart in the board); returns false when no placement fits.
class LineSolver {
 public:
  bool Solve(const Clues& clues, int8_t* cells, int length, int stride, bool& changed) {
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

 private:
  std::vector<int8_t> line_;
  std::vector<int> emptyBefore_, fillStarts_;
  std::vector<uint8_t> fwd_, bwd_, canBeEmpty_;
};

class Search {
 public:
  Search(const std::vector<Clues>& rows, const std::vector<Clues>& cols, long limit)
      : rows_(rows), cols_(cols), h_(static_cast<int>(rows.size())), w_(static_cast<int>(cols.size())), limit_(limit) {}

  SolveResult Run() {
    std::vector<int8_t> board(static_cast<size_t>(h_) * static_cast<size_t>(w_), kUnknown);
    std::vector<uint8_t> dirty(static_cast<size_t>(h_ + w_), 1);
    Explore(board, dirty);
    if (aborted_) result_.outcome = SolveResult::Outcome::Undecided;
    else if (result_.solutions.empty()) result_.outcome = SolveResult::Outcome::NoSolution;
    else if (result_.solutions.size() == 1) result_.outcome = SolveResult::Outcome::Unique;
    else result_.outcome = SolveResult::Outcome::Multiple;
    result_.lineSolvable = result_.guesses == 0 && result_.outcome == SolveResult::Outcome::Unique;
    return result_;
  }

 private:
  // Line solving until nothing changes; false on a contradiction.
  bool Propagate(std::vector<int8_t>& board, std::vector<uint8_t>& dirty) {
    bool any = true;
    while (any) {
      any = false;
      for (int line = 0; line < h_ + w_; ++line) {
        if (!dirty[static_cast<size_t>(line)]) continue;
        dirty[static_cast<size_t>(line)] = 0;
        // Only cells of this line can change; the crossing lines of those cells get another look.
        if (line < h_) {
          int8_t* cells = board.data() + static_cast<size_t>(line) * static_cast<size_t>(w_);
          before_.assign(cells, cells + w_);
          bool changed = false;
          if (!solver_.Solve(rows_[static_cast<size_t>(line)], cells, w_, 1, changed)) return false;
          if (!changed) continue;
          any = true;
          for (int c = 0; c < w_; ++c)
            if (cells[c] != before_[static_cast<size_t>(c)]) dirty[static_cast<size_t>(h_ + c)] = 1;
        } else {
          int c = line - h_;
          int8_t* cells = board.data() + c;
          before_.resize(static_cast<size_t>(h_));
          for (int r = 0; r < h_; ++r) before_[static_cast<size_t>(r)] = cells[r * w_];
          bool changed = false;
          if (!solver_.Solve(cols_[static_cast<size_t>(c)], cells, h_, w_, changed)) return false;
          if (!changed) continue;
          any = true;
          for (int r = 0; r < h_; ++r)
            if (cells[r * w_] != before_[static_cast<size_t>(r)]) dirty[static_cast<size_t>(r)] = 1;
        }
      }
    }
    return true;
  }

  void Explore(std::vector<int8_t>& board, std::vector<uint8_t>& dirty) {
    if (aborted_ || result_.solutions.size() >= 2) return;
    if (!Propagate(board, dirty)) return;
    auto unknown = std::find(board.begin(), board.end(), kUnknown);
    if (unknown == board.end()) {
      Grid<int32_t> solution(h_, w_);
      for (int r = 0; r < h_; ++r)
        for (int c = 0; c < w_; ++c) solution.at(r, c) = board[static_cast<size_t>(r) * static_cast<size_t>(w_) + static_cast<size_t>(c)];
      result_.solutions.push_back(std::move(solution));
      return;
    }
    if (++result_.guesses > limit_) {
      aborted_ = true;
      return;
    }
    size_t index = static_cast<size_t>(unknown - board.begin());
    int r = static_cast<int>(index) / w_, c = static_cast<int>(index) % w_;
    for (int8_t guess : {kFilled, kEmpty}) {
      std::vector<int8_t> next = board;
      next[index] = guess;
      std::vector<uint8_t> nextDirty(static_cast<size_t>(h_ + w_), 0);
      nextDirty[static_cast<size_t>(r)] = 1;
      nextDirty[static_cast<size_t>(h_ + c)] = 1;
      Explore(next, nextDirty);
      if (aborted_ || result_.solutions.size() >= 2) return;
    }
  }

  const std::vector<Clues>& rows_;
  const std::vector<Clues>& cols_;
  int h_, w_;
  long limit_;
  bool aborted_ = false;
  LineSolver solver_;
  std::vector<int8_t> before_;
  SolveResult result_;
};

}  // namespace

NonogramSolver::NonogramSolver(std::vector<Clues> rowClues, std::vector<Clues> columnClues)
    : rows_(std::move(rowClues)), cols_(std::move(columnClues)) {
  // Runs are lengths of at least one square; the placement code indexes by them.
  for (const auto* lines : {&rows_, &cols_})
    for (const Clues& line : *lines)
      for (int run : line)
        if (run <= 0) throw std::invalid_argument("a clue run must be at least 1, got " + std::to_string(run));
}

SolveResult NonogramSolver::Solve(long guessLimit) const {
  if (rows_.empty() || cols_.empty()) {
    SolveResult empty;
    empty.outcome = SolveResult::Outcome::Unique;
    empty.solutions.emplace_back(static_cast<int>(rows_.size()), static_cast<int>(cols_.size()));
    empty.lineSolvable = true;
    return empty;
  }
  return Search(rows_, cols_, guessLimit).Run();
}

SolveResult NonogramSolver::CheckUnique(const Grid<int32_t>& solution, long guessLimit) {
  NonogramSolver solver(NonogramClues::Rows(solution), NonogramClues::Columns(solution));
  SolveResult result = solver.Solve(guessLimit);
  if (result.solutions.size() == 2 && result.solutions[1] != solution) return result;
  if (result.solutions.size() == 2) std::swap(result.solutions[0], result.solutions[1]);
  return result;
}

bool NonogramSolver::SettleLine(const Clues& clues, std::vector<int8_t>& cells) {
  for (int run : clues)
    if (run <= 0) return false;
  bool changed = false;
  return LineSolver().Solve(clues, cells.data(), static_cast<int>(cells.size()), 1, changed);
}

int LineLogicTrace::OpenCells() const {
  int open = 0;
  for (int r = 0; r < board.rows(); ++r)
    for (int c = 0; c < board.cols(); ++c) open += board.at(r, c) == kUnknown;
  return open;
}

LineLogicTrace NonogramSolver::TraceLineLogic() const {
  const int h = static_cast<int>(rows_.size()), w = static_cast<int>(cols_.size());
  LineLogicTrace trace;
  trace.board = Grid<int8_t>(h, w, kUnknown);
  trace.settledIn = Grid<int32_t>(h, w, 0);
  if (h == 0 || w == 0) return trace;
  std::vector<int8_t> board(static_cast<size_t>(h) * static_cast<size_t>(w), kUnknown);
  // A line needs another look only when a crossing line settled one of its cells.
  std::vector<uint8_t> dirty(static_cast<size_t>(h + w), 1);
  LineSolver solver;
  // Passes alternate: the rows, then the columns, each pass seeing what the one before settled.
  for (int pass = 1; std::find(dirty.begin(), dirty.end(), 1) != dirty.end(); ++pass) {
    const bool isRow = pass % 2 == 1;
    bool settled = false;
    for (int index = 0; index < (isRow ? h : w); ++index) {
      const int line = isRow ? index : h + index;
      if (!dirty[static_cast<size_t>(line)]) continue;
      dirty[static_cast<size_t>(line)] = 0;
      const int length = isRow ? w : h, stride = isRow ? 1 : w;
      int8_t* cells = board.data() + (isRow ? static_cast<size_t>(index) * static_cast<size_t>(w) : static_cast<size_t>(index));
      std::vector<int8_t> before(static_cast<size_t>(length));
      for (int i = 0; i < length; ++i) before[static_cast<size_t>(i)] = cells[i * stride];
      bool changed = false;
      if (!solver.Solve(isRow ? rows_[static_cast<size_t>(index)] : cols_[static_cast<size_t>(index)], cells, length, stride,
                        changed)) {
        trace.contradiction = true;
        break;
      }
      if (!changed) continue;
      settled = true;
      for (int i = 0; i < length; ++i) {
        if (cells[i * stride] == before[static_cast<size_t>(i)]) continue;
        int r = isRow ? index : i, c = isRow ? i : index;
        trace.settledIn.at(r, c) = pass;
        dirty[static_cast<size_t>(isRow ? h + c : r)] = 1;
      }
    }
    if (trace.contradiction) break;
    if (settled) trace.passes = pass;
  }
  for (int r = 0; r < h; ++r)
    for (int c = 0; c < w; ++c) trace.board.at(r, c) = board[static_cast<size_t>(r) * static_cast<size_t>(w) + static_cast<size_t>(c)];
  return trace;
}

}  // namespace tess
