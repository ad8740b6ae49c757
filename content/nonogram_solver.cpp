#include "content/nonogram_solver.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <stdexcept>
#include <string>

#include "content/line_solver.h"
#include "content/sat_nonogram.h"

namespace tess {
namespace {

using Clock = std::chrono::steady_clock;
// The searches tried in turn before the SAT solver takes over: the cells probed per node (0:
// every open cell) and the probes each may spend. Probing only the likeliest cells finishes most
// sparse boards quickly; when that wanders off, probing every cell rarely needs many nodes.
struct SearchStage {
  size_t cellsPerNode;
  long probes;
};
constexpr SearchStage kSearches[] = {{30, 4000}, {0, 80000}};
// Guesses deep: bounds the recursion's stack on huge boards, where the SAT solver takes over.
constexpr int kSearchDepth = 4000;
constexpr int8_t kUnknown = LineSolver::kUnknown, kEmpty = LineSolver::kEmpty, kFilled = LineSolver::kFilled;

// One board, changed in place: every settled cell goes on a trail, and backtracking undoes the
// trail down to a mark, so a probe or a guess costs what it settles, not a copy of the board.
class Solving {
 public:
  // A negative limit counts as 0, which puts the deadline at the start. Line logic never looks at
  // the clock, so it can still give a verdict then.
  Solving(const std::vector<Clues>& rows, const std::vector<Clues>& cols, const SolveLimits& limits)
      : rows_(rows), cols_(cols), h_(static_cast<int>(rows.size())), w_(static_cast<int>(cols.size())),
        limits_(limits), started_(Clock::now()),
        deadline_(started_ + std::chrono::duration_cast<Clock::duration>(
                                 std::chrono::duration<double>(std::max(0.0, limits.timeLimitSeconds)))) {}

  SolveResult Run() {
    board_.assign(Cells(), kUnknown);
    useMasks_ = h_ <= LineSolver::kMaskLineMax && w_ <= LineSolver::kMaskLineMax;
    filledMask_.assign(static_cast<size_t>(h_ + w_), 0);
    emptyMask_.assign(static_cast<size_t>(h_ + w_), 0);
    open_ = static_cast<long>(Cells());
    queued_.assign(static_cast<size_t>(h_ + w_), 0);
    // Their largest sizes are known: a line is queued once at a time, a cell settled once.
    queue_.reserve(static_cast<size_t>(h_ + w_));
    trail_.reserve(Cells());
    for (int line = 0; line < h_ + w_; ++line) Enqueue(line);
    if (!Propagate()) return Finish(SolveResult::Outcome::NoSolution);
    trail_.clear();  // what line logic settles stays
    if (open_ == 0) {
      result_.lineSolvable = true;
      Found();
      return Finish(SolveResult::Outcome::Unique);
    }
    if (limits_.probing) {
      result_.method = SolveResult::Method::Probing;
      switch (Probe(0)) {
        case Step::Contradiction: return Finish(SolveResult::Outcome::NoSolution);
        case Step::TimedOut: return Finish(SolveResult::Outcome::Undecided);
        case Step::TwoFound: return Finish(SolveResult::Outcome::Multiple);
        case Step::Open: break;
      }
      trail_.clear();
      if (open_ == 0) {
        Found();
        return Finish(SolveResult::Outcome::Unique);
      }
    }
    result_.method = SolveResult::Method::Sat;
    // Without probing the search is skipped too, so that path stays a plain check of the SAT
    // solver.
    if (limits_.probing)
      for (const SearchStage& stage : kSearches) {
        nodeProbeLimit_ = stage.cellsPerNode;
        probeBudget_ = result_.probes + stage.probes;
        switch (Search()) {
          case Step::Contradiction:  // the whole tree was searched
            if (result_.solutions.empty()) return Finish(SolveResult::Outcome::NoSolution);
            return Finish(result_.solutions.size() == 1 ? SolveResult::Outcome::Unique : SolveResult::Outcome::Multiple);
          case Step::TimedOut: return Finish(SolveResult::Outcome::Undecided);
          case Step::TwoFound: return Finish(SolveResult::Outcome::Multiple);
          case Step::Open: break;
        }
      }
    SatNonogram sat(rows_, cols_, board_);
    // A picture the search already met is found again by the SAT solver unless it is blocked,
    // so ask for pictures until two distinct ones are known or none is left.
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
  enum class Step { Open, Contradiction, TimedOut, TwoFound };

  size_t Cells() const { return static_cast<size_t>(h_) * static_cast<size_t>(w_); }
  bool TimeUp() const { return Clock::now() >= deadline_; }

  SolveResult Finish(SolveResult::Outcome outcome) {
    result_.outcome = outcome;
    // A lone picture found before time ran out is dropped too, so pictures come only with Unique
    // or Multiple.
    if (outcome == SolveResult::Outcome::NoSolution || outcome == SolveResult::Outcome::Undecided)
      result_.solutions.clear();
    result_.seconds = std::chrono::duration<double>(Clock::now() - started_).count();
    return std::move(result_);
  }

  // A fully settled board that passed line logic fits every clue: a solution.
  void Found() {
    if (result_.solutions.size() >= 2) return;  // two decide the verdict
    Grid<int32_t> picture(h_, w_);
    for (int r = 0; r < h_; ++r)
      for (int c = 0; c < w_; ++c) picture.at(r, c) = board_[static_cast<size_t>(r * w_ + c)];
    if (std::find(result_.solutions.begin(), result_.solutions.end(), picture) == result_.solutions.end())
      result_.solutions.push_back(std::move(picture));
  }

  void Enqueue(int line) {
    if (queued_[static_cast<size_t>(line)]) return;
    queued_[static_cast<size_t>(line)] = 1;
    queue_.push_back(line);
  }
  void EnqueueCell(size_t cell) {
    Enqueue(static_cast<int>(cell / static_cast<size_t>(w_)));
    Enqueue(h_ + static_cast<int>(cell % static_cast<size_t>(w_)));
  }
  void Set(size_t cell, int8_t value) {
    board_[cell] = value;
    trail_.push_back(cell);
    --open_;
    if (useMasks_) {
      const size_t r = cell / static_cast<size_t>(w_), c = cell % static_cast<size_t>(w_);
      auto& known = value == kFilled ? filledMask_ : emptyMask_;
      known[r] |= uint64_t{1} << c;
      known[static_cast<size_t>(h_) + c] |= uint64_t{1} << r;
    }
  }
  void Undo(size_t mark) {
    while (trail_.size() > mark) {
      const size_t cell = trail_.back();
      board_[cell] = kUnknown;
      trail_.pop_back();
      ++open_;
      if (useMasks_) {
        const size_t r = cell / static_cast<size_t>(w_), c = cell % static_cast<size_t>(w_);
        filledMask_[r] &= ~(uint64_t{1} << c);
        emptyMask_[r] &= ~(uint64_t{1} << c);
        filledMask_[static_cast<size_t>(h_) + c] &= ~(uint64_t{1} << r);
        emptyMask_[static_cast<size_t>(h_) + c] &= ~(uint64_t{1} << r);
      }
    }
  }

  // The mask form of a line solve: the settled cells come back as bits, with no pass over the
  // line's cells.
  bool SolveLineMasks(int line, const Clues& clues, int length, size_t first, size_t stride) {
    uint64_t filled = filledMask_[static_cast<size_t>(line)], empty = emptyMask_[static_cast<size_t>(line)];
    const uint64_t known = filled | empty;
    if (!LineSolver::SolveMask(clues, length, filled, empty)) return false;
    const bool isRow = line < h_;
    for (uint64_t fresh = (filled | empty) & ~known; fresh; fresh &= fresh - 1) {
      const int i = std::countr_zero(fresh);
      Set(first + static_cast<size_t>(i) * stride, (filled >> i & 1) ? kFilled : kEmpty);
      Enqueue(isRow ? h_ + i : i);
    }
    return true;
  }

  // Line logic over the queued lines until nothing changes; false on a contradiction (the
  // caller undoes what was settled).
  bool Propagate() {
    bool ok = true;
    while (!queue_.empty()) {
      const int line = queue_.back();
      queue_.pop_back();
      queued_[static_cast<size_t>(line)] = 0;
      if (!ok) continue;
      // Only cells of this line can change; the crossing lines of those cells get another look.
      const bool isRow = line < h_;
      const int index = isRow ? line : line - h_;
      const int length = isRow ? w_ : h_, stride = isRow ? 1 : w_;
      const size_t first = isRow ? static_cast<size_t>(index) * static_cast<size_t>(w_) : static_cast<size_t>(index);
      const Clues& clues = isRow ? rows_[static_cast<size_t>(index)] : cols_[static_cast<size_t>(index)];
      if (useMasks_) {
        if (!SolveLineMasks(line, clues, length, first, static_cast<size_t>(stride))) ok = false;
        continue;
      }
      int8_t* cells = board_.data() + first;
      before_.resize(static_cast<size_t>(length));
      for (int i = 0; i < length; ++i) before_[static_cast<size_t>(i)] = cells[i * stride];
      bool changed = false;
      if (!lines_.Solve(clues, cells, length, stride, changed)) {
        ok = false;  // drain the queue so the next propagation starts clean
        continue;
      }
      if (!changed) continue;
      for (int i = 0; i < length; ++i)
        if (cells[i * stride] != before_[static_cast<size_t>(i)]) {
          trail_.push_back(first + static_cast<size_t>(i * stride));
          --open_;
          Enqueue(isRow ? h_ + i : i);
        }
    }
    return ok;
  }

  // Sets `cell` to `value` and propagates; false on a contradiction. Either way the caller
  // undoes to its mark.
  bool Try(size_t cell, int8_t value) {
    Set(cell, value);
    EnqueueCell(cell);
    return Propagate();
  }

  // How likely a probe of the cell is to settle much: cells beside settled cells or the edge,
  // in lines that are already largely settled, cut placements the most.
  int Score(int r, int c) const {
    int score = 0;
    const int dr[] = {-1, 1, 0, 0}, dc[] = {0, 0, -1, 1};
    for (int d = 0; d < 4; ++d) {
      const int rr = r + dr[d], cc = c + dc[d];
      if (rr < 0 || rr >= h_ || cc < 0 || cc >= w_ || board_[static_cast<size_t>(rr * w_ + cc)] != kUnknown) score += 8;
    }
    return score * 4 + (settledInRow_[static_cast<size_t>(r)] * 16) / w_ + (settledInCol_[static_cast<size_t>(c)] * 16) / h_;
  }

  // Settled cells per row and column, for Score.
  void CountSettled() {
    settledInRow_.assign(static_cast<size_t>(h_), 0);
    settledInCol_.assign(static_cast<size_t>(w_), 0);
    for (int r = 0; r < h_; ++r)
      for (int c = 0; c < w_; ++c)
        if (board_[static_cast<size_t>(r * w_ + c)] != kUnknown) {
          ++settledInRow_[static_cast<size_t>(r)];
          ++settledInCol_[static_cast<size_t>(c)];
        }
  }

  // The open cell whose guess is likely to settle the most.
  size_t Branch() {
    CountSettled();
    size_t best = 0;
    int bestScore = -1;
    for (int r = 0; r < h_; ++r)
      for (int c = 0; c < w_; ++c)
        if (size_t i = static_cast<size_t>(r * w_ + c); board_[i] == kUnknown)
          if (int s = Score(r, c); s > bestScore) {
            bestScore = s;
            best = i;
          }
    return best;
  }

  // Depth-first search where every node is probed first: a guess that single probes refute
  // never gets a subtree, which keeps sparse boards from thrashing. Contradiction: the subtree
  // holds no picture beyond those in result_; Open: the probe budget or the depth ran out first.
  // Leaves the board as it found it.
  Step Search(int depth = 0) {
    const size_t mark = trail_.size();
    Step step = Probe(nodeProbeLimit_);
    if (step == Step::Open && open_ == 0) {
      Found();
      step = result_.solutions.size() >= 2 ? Step::TwoFound : Step::Contradiction;
    }
    if (step == Step::Open && result_.probes <= probeBudget_ && depth < kSearchDepth) {
      size_t cell = bestCell_;
      if (cell >= board_.size() || board_[cell] != kUnknown) cell = Branch();
      const int8_t first = bestFirst_;
      step = Step::Contradiction;
      for (int8_t value : {first, static_cast<int8_t>(kFilled + kEmpty - first)}) {
        const size_t guess = trail_.size();
        if (Try(cell, value)) {
          Step below = Step::Contradiction;
          if (open_ == 0) {
            Found();
            if (result_.solutions.size() >= 2) below = Step::TwoFound;
          } else {
            below = Search(depth + 1);
          }
          if (below != Step::Contradiction) {
            step = below;
            break;
          }
        }
        Undo(guess);
      }
    }
    Undo(mark);
    return step;
  }

  // Probes open cells, best Score first, until a pass settles nothing; `limit` caps the cells
  // tried per pass (0: all). A cell both of whose values fail ends it; one failing value settles
  // the other, and what both tries settle alike is settled too. Leaves in bestCell_ the cell
  // whose two tries settled the most together, the branch a search takes next.
  Step Probe(size_t limit) {
    // lastTried_[cell]: the board version at its last fruitless probe; it is tried again only
    // after something changed.
    lastTried_.assign(Cells(), -1);
    long version = 0;
    for (bool progress = true; progress && open_ > 0;) {
      progress = false;
      bestGain_ = -1;
      bestCell_ = Cells();
      order_.clear();
      CountSettled();
      for (int r = 0; r < h_; ++r)
        for (int c = 0; c < w_; ++c)
          if (size_t i = static_cast<size_t>(r * w_ + c); board_[i] == kUnknown && lastTried_[i] != version)
            order_.emplace_back(-Score(r, c), i);
      if (limit && order_.size() > limit) {
        std::partial_sort(order_.begin(), order_.begin() + static_cast<long>(limit), order_.end());
        order_.resize(limit);
      } else {
        std::sort(order_.begin(), order_.end());
      }
      for (const auto& [negScore, cell] : order_) {
        (void)negScore;
        if (board_[cell] != kUnknown) continue;
        if (TimeUp()) return Step::TimedOut;
        ++result_.probes;
        const size_t mark = trail_.size();
        const bool fillOk = Try(cell, kFilled);
        if (fillOk && open_ == 0) Found();
        const long fillGain = static_cast<long>(trail_.size() - mark);
        filledTrail_.clear();
        for (size_t i = mark; i < trail_.size(); ++i) filledTrail_.emplace_back(trail_[i], board_[trail_[i]]);
        Undo(mark);
        const bool emptyOk = Try(cell, kEmpty);
        if (emptyOk && open_ == 0) Found();
        const long emptyGain = static_cast<long>(trail_.size() - mark);
        if (result_.solutions.size() >= 2) return Step::TwoFound;
        if (!fillOk && !emptyOk) return Step::Contradiction;
        if (!emptyOk) {
          // The filled try's cells are a fixpoint already: put them back as they were.
          Undo(mark);
          for (const auto& [c, v] : filledTrail_) Set(c, v);
        }
        if (fillOk && emptyOk) {
          // Cells the empty try settled as the filled try did (the probed cell itself differs).
          agreed_.clear();
          for (const auto& [c, v] : filledTrail_)
            if (board_[c] == v) agreed_.emplace_back(c, v);
          Undo(mark);
          if (agreed_.empty()) {
            lastTried_[cell] = version;
            if (const long gain = (fillGain + 1) * (emptyGain + 1); gain > bestGain_) {
              bestGain_ = gain;
              bestCell_ = cell;
              bestFirst_ = fillGain >= emptyGain ? kFilled : kEmpty;
            }
            continue;
          }
          for (const auto& [c, v] : agreed_) {
            Set(c, v);
            EnqueueCell(c);
          }
          if (!Propagate()) return Step::Contradiction;
        }
        ++version;
        progress = true;
        bestGain_ = -1;
        bestCell_ = Cells();
        if (open_ == 0) break;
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
  std::vector<int8_t> board_;
  // With every line short enough, each row and column also as masks of its known cells.
  bool useMasks_ = false;
  std::vector<uint64_t> filledMask_, emptyMask_;
  long open_ = 0;              // unknown cells on board_
  std::vector<size_t> trail_;  // cells settled, in order
  std::vector<int> queue_;     // lines to solve again
  std::vector<uint8_t> queued_;
  std::vector<int8_t> before_;
  std::vector<int> settledInRow_, settledInCol_;
  // What the last probe pass found, for the search's next branch.
  long bestGain_ = -1;
  size_t bestCell_ = 0;
  int8_t bestFirst_ = kFilled;
  long probeBudget_ = 0;
  size_t nodeProbeLimit_ = 0;
  std::vector<std::pair<size_t, int8_t>> filledTrail_, agreed_;
  std::vector<std::pair<int, size_t>> order_;
  std::vector<long> lastTried_;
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
  // The pictures are distinct, so if the second is `solution`, the first is the other one: {B,
  // solution} becomes {solution, B}.
  if (result.solutions.size() == 2) std::swap(result.solutions[0], result.solutions[1]);
  return result;
}

}  // namespace tess
