#include "content/nonogram_solver.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <string>

#include "content/line_solver.h"
#include "content/sat_nonogram.h"

namespace tess {
namespace {

using Clock = std::chrono::steady_clock;
// Guesses the backtracking search may take before the SAT solver takes over.
constexpr long kSearchNodes = 50;
constexpr int8_t kUnknown = LineSolver::kUnknown, kEmpty = LineSolver::kEmpty, kFilled = LineSolver::kFilled;

class Solving {
 public:
  Solving(const std::vector<Clues>& rows, const std::vector<Clues>& cols, const SolveLimits& limits)
      : rows_(rows), cols_(cols), h_(static_cast<int>(rows.size())), w_(static_cast<int>(cols.size())),
        limits_(limits), started_(Clock::now()),
        deadline_(started_ + std::chrono::duration_cast<Clock::duration>(
                                 std::chrono::duration<double>(std::max(0.0, limits.timeLimitSeconds)))) {}

  SolveResult Run() {
    Board board(Cells(), kUnknown);
    std::vector<uint8_t> dirty(static_cast<size_t>(h_ + w_), 1);
    if (!Propagate(board, dirty)) return Finish(SolveResult::Outcome::NoSolution);
    if (Solved(board)) {
      result_.lineSolvable = true;
      Found(board);
      return Finish(SolveResult::Outcome::Unique);
    }
    if (limits_.probing) {
      result_.method = SolveResult::Method::Probing;
      switch (Probe(board)) {
        case Step::Contradiction: return Finish(SolveResult::Outcome::NoSolution);
        case Step::TimedOut: return Finish(SolveResult::Outcome::Undecided);
        case Step::TwoFound: return Finish(SolveResult::Outcome::Multiple);
        case Step::Open: break;
      }
      if (Solved(board)) {
        Found(board);
        return Finish(SolveResult::Outcome::Unique);
      }
    }
    result_.method = SolveResult::Method::Sat;
    // Backtracking over line logic finds pictures of sparse boards long before a SAT solver
    // does; past its node budget the SAT solver finishes the job from the probed board. Without
    // probing it is skipped too, so that path stays a plain check of the SAT solver.
    long budget = limits_.probing ? kSearchNodes : 0;
    tryDirty_.assign(static_cast<size_t>(h_ + w_), 0);
    searchStack_.resize(Cells() + 1);  // each level settles a cell, so this never reallocates
    switch (Search(board, 0, budget)) {
      case Step::Contradiction:  // the whole tree was searched
        if (result_.solutions.empty()) return Finish(SolveResult::Outcome::NoSolution);
        return Finish(result_.solutions.size() == 1 ? SolveResult::Outcome::Unique : SolveResult::Outcome::Multiple);
      case Step::TimedOut: return Finish(SolveResult::Outcome::Undecided);
      case Step::TwoFound: return Finish(SolveResult::Outcome::Multiple);
      case Step::Open: break;
    }
    SatNonogram sat(rows_, cols_, board);
    // A picture probing already met is found again by the SAT solver unless it is blocked, so
    // ask for pictures until two distinct ones are known or none is left.
    while (result_.solutions.size() < 2) {
      Grid<int32_t> picture;
      auto answer = sat.Next(deadline_, picture);
      if (answer == SatNonogram::Answer::TimedOut) return Finish(SolveResult::Outcome::Undecided);
      if (answer == SatNonogram::Answer::None) break;
      if (std::find(result_.solutions.begin(), result_.solutions.end(), picture) == result_.solutions.end())
        result_.solutions.push_back(std::move(picture));
    }
    if (result_.solutions.empty()) return Finish(SolveResult::Outcome::NoSolution);
    return Finish(result_.solutions.size() == 1 ? SolveResult::Outcome::Unique : SolveResult::Outcome::Multiple);
  }

 private:
  using Board = std::vector<int8_t>;
  enum class Step { Open, Contradiction, TimedOut, TwoFound };

  size_t Cells() const { return static_cast<size_t>(h_) * static_cast<size_t>(w_); }
  static bool Solved(const Board& b) { return std::find(b.begin(), b.end(), kUnknown) == b.end(); }
  bool TimeUp() const { return Clock::now() >= deadline_; }

  SolveResult Finish(SolveResult::Outcome outcome) {
    result_.outcome = outcome;
    if (outcome == SolveResult::Outcome::NoSolution || outcome == SolveResult::Outcome::Undecided)
      result_.solutions.clear();
    result_.seconds = std::chrono::duration<double>(Clock::now() - started_).count();
    return std::move(result_);
  }

  // A fully settled board that passed line logic fits every clue: a solution.
  void Found(const Board& b) {
    Grid<int32_t> picture(h_, w_);
    for (int r = 0; r < h_; ++r)
      for (int c = 0; c < w_; ++c) picture.at(r, c) = b[static_cast<size_t>(r * w_ + c)];
    if (std::find(result_.solutions.begin(), result_.solutions.end(), picture) == result_.solutions.end())
      result_.solutions.push_back(std::move(picture));
  }

  // Line logic until nothing changes; false on a contradiction.
  bool Propagate(Board& board, std::vector<uint8_t>& dirty) {
    bool any = true;
    while (any) {
      any = false;
      for (int line = 0; line < h_ + w_; ++line) {
        if (!dirty[static_cast<size_t>(line)]) continue;
        dirty[static_cast<size_t>(line)] = 0;
        // Only cells of this line can change; the crossing lines of those cells get another look.
        const bool isRow = line < h_;
        const int index = isRow ? line : line - h_;
        const int length = isRow ? w_ : h_, stride = isRow ? 1 : w_;
        int8_t* cells = board.data() + (isRow ? static_cast<size_t>(index) * static_cast<size_t>(w_) : static_cast<size_t>(index));
        before_.resize(static_cast<size_t>(length));
        for (int i = 0; i < length; ++i) before_[static_cast<size_t>(i)] = cells[i * stride];
        bool changed = false;
        const Clues& clues = isRow ? rows_[static_cast<size_t>(index)] : cols_[static_cast<size_t>(index)];
        if (!lines_.Solve(clues, cells, length, stride, changed)) return false;
        if (!changed) continue;
        any = true;
        for (int i = 0; i < length; ++i)
          if (cells[i * stride] != before_[static_cast<size_t>(i)]) dirty[static_cast<size_t>(isRow ? h_ + i : i)] = 1;
      }
    }
    return true;
  }

  // The board with `cell` set to `value`, propagated; false on a contradiction.
  bool Try(const Board& board, size_t cell, int8_t value, Board& out) {
    out = board;
    out[cell] = value;
    std::fill(tryDirty_.begin(), tryDirty_.end(), 0);
    tryDirty_[cell / static_cast<size_t>(w_)] = 1;
    tryDirty_[static_cast<size_t>(h_) + cell % static_cast<size_t>(w_)] = 1;
    return Propagate(out, tryDirty_);
  }

  // How likely a probe of the cell is to settle much: cells beside settled cells or the edge,
  // in lines that are already largely settled, cut placements the most.
  int Score(const Board& b, int r, int c) const {
    int score = 0;
    const int dr[] = {-1, 1, 0, 0}, dc[] = {0, 0, -1, 1};
    for (int d = 0; d < 4; ++d) {
      const int rr = r + dr[d], cc = c + dc[d];
      if (rr < 0 || rr >= h_ || cc < 0 || cc >= w_ || b[static_cast<size_t>(rr * w_ + cc)] != kUnknown) score += 8;
    }
    return score * 4 + (settledInRow_[static_cast<size_t>(r)] * 16) / w_ + (settledInCol_[static_cast<size_t>(c)] * 16) / h_;
  }

  // Settled cells per row and column, for Score.
  void CountSettled(const Board& b) {
    settledInRow_.assign(static_cast<size_t>(h_), 0);
    settledInCol_.assign(static_cast<size_t>(w_), 0);
    for (int r = 0; r < h_; ++r)
      for (int c = 0; c < w_; ++c)
        if (b[static_cast<size_t>(r * w_ + c)] != kUnknown) {
          ++settledInRow_[static_cast<size_t>(r)];
          ++settledInCol_[static_cast<size_t>(c)];
        }
  }

  // Depth-first search below `board`, each guess followed by line logic. Contradiction: the
  // subtree holds no picture beyond those in result_; Open: the node budget ran out first.
  Step Search(const Board& board, size_t depth, long& budget) {
    if (--budget < 0) return Step::Open;
    if (TimeUp()) return Step::TimedOut;
    const size_t cell = Branch(board);
    Board& child = searchStack_.at(depth);
    for (int8_t value : {kFilled, kEmpty}) {
      if (!Try(board, cell, value, child)) continue;
      if (Solved(child)) {
        Found(child);
        if (result_.solutions.size() >= 2) return Step::TwoFound;
        continue;
      }
      if (Step step = Search(child, depth + 1, budget); step != Step::Contradiction) return step;
    }
    return Step::Contradiction;
  }

  // The open cell whose guess is likely to settle the most.
  size_t Branch(const Board& b) {
    CountSettled(b);
    size_t best = 0;
    int bestScore = -1;
    for (int r = 0; r < h_; ++r)
      for (int c = 0; c < w_; ++c)
        if (size_t i = static_cast<size_t>(r * w_ + c); b[i] == kUnknown)
          if (int s = Score(b, r, c); s > bestScore) {
            bestScore = s;
            best = i;
          }
    return best;
  }

  Step Probe(Board& board) {
    tryDirty_.assign(static_cast<size_t>(h_ + w_), 0);
    Board filled, empty;
    std::vector<std::pair<int, size_t>> order;
    // lastTried[cell]: the board version at its last fruitless probe; it is tried again only
    // after something changed.
    std::vector<long> lastTried(Cells(), -1);
    long version = 0;
    for (bool progress = true; progress && !Solved(board);) {
      progress = false;
      order.clear();
      CountSettled(board);
      for (int r = 0; r < h_; ++r)
        for (int c = 0; c < w_; ++c)
          if (size_t i = static_cast<size_t>(r * w_ + c); board[i] == kUnknown && lastTried[i] != version)
            order.emplace_back(-Score(board, r, c), i);
      std::sort(order.begin(), order.end());
      for (const auto& [negScore, cell] : order) {
        (void)negScore;
        if (board[cell] != kUnknown) continue;
        if (TimeUp()) return Step::TimedOut;
        ++result_.probes;
        const bool fillOk = Try(board, cell, kFilled, filled);
        const bool emptyOk = Try(board, cell, kEmpty, empty);
        if (!fillOk && !emptyOk) return Step::Contradiction;
        if (fillOk && Solved(filled)) Found(filled);
        if (emptyOk && Solved(empty)) Found(empty);
        if (result_.solutions.size() >= 2) return Step::TwoFound;
        if (!fillOk || !emptyOk) {
          board = fillOk ? filled : empty;  // already propagated
        } else {
          bool settled = false;
          std::vector<uint8_t> dirty(static_cast<size_t>(h_ + w_), 0);
          for (size_t i = 0; i < board.size(); ++i)
            if (board[i] == kUnknown && filled[i] != kUnknown && filled[i] == empty[i]) {
              board[i] = filled[i];
              dirty[i / static_cast<size_t>(w_)] = 1;
              dirty[static_cast<size_t>(h_) + i % static_cast<size_t>(w_)] = 1;
              settled = true;
            }
          if (!settled) {
            lastTried[cell] = version;
            continue;
          }
          if (!Propagate(board, dirty)) return Step::Contradiction;
        }
        ++version;
        progress = true;
        if (Solved(board)) break;
      }
    }
    return Step::Open;
  }

  const std::vector<Clues>& rows_;
  const std::vector<Clues>& cols_;
  int h_, w_;
  SolveLimits limits_;
  Clock::time_point started_, deadline_;
  LineSolver lines_;
  std::vector<int8_t> before_;
  std::vector<uint8_t> tryDirty_;
  std::vector<Board> searchStack_;
  std::vector<int> settledInRow_, settledInCol_;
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

SolveResult NonogramSolver::Solve(const SolveLimits& limits) const {
  if (rows_.empty() || cols_.empty()) {
    SolveResult empty;
    empty.outcome = SolveResult::Outcome::Unique;
    empty.solutions.emplace_back(static_cast<int>(rows_.size()), static_cast<int>(cols_.size()));
    empty.lineSolvable = true;
    return empty;
  }
  return Solving(rows_, cols_, limits).Run();
}

SolveResult NonogramSolver::CheckUnique(const Grid<int32_t>& solution, const SolveLimits& limits) {
  NonogramSolver solver(NonogramClues::Rows(solution), NonogramClues::Columns(solution));
  SolveResult result = solver.Solve(limits);
  if (result.solutions.size() == 2 && result.solutions[1] != solution) return result;
  if (result.solutions.size() == 2) std::swap(result.solutions[0], result.solutions[1]);
  return result;
}

}  // namespace tess
