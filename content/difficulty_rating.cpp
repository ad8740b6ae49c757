#include "content/difficulty_rating.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/line_logic_trace.h"
#include "content/nonogram_clues.h"

namespace tess {

int DifficultyRating::LevelOf(int score) {
  if (score < kMedium) return 1;
  if (score < kHard) return 2;
  if (score < kExpert) return 3;
  return 4;
}

int DifficultyRating::LevelIn(const std::string& folder, int score) {
  const int level = LevelOf(score);
  if (folder == "Easy_Levels/") return std::clamp(level, 1, 2);
  if (folder == "Medium_Levels/") return std::clamp(level, 2, 3);
  if (folder == "Hard_Levels/") return std::clamp(level, 3, 4);
  return level;
}

const char* DifficultyRating::TechniqueName(Technique t) {
  switch (t) {
    case Technique::FullOrEmptyLine: return "full or empty line";
    case Technique::SimpleOverlap: return "simple overlap";
    case Technique::SpacesBetweenRuns: return "spaces between runs";
    case Technique::PushedRuns: return "pushed runs";
    case Technique::ClosedRuns: return "closed runs";
    case Technique::FullIntersection: return "full intersection";
  }
  return "unknown";
}

// Three parts, each a share of the board so that size alone adds nothing:
//  - 70 x the share of cells the first sweep of line logic leaves open: how much of the
//    board waits for crossing lines to settle something first;
//  - 30 x the share settled by pushing runs, closing runs and the full intersection (the last
//    two count 1.5 and 3 times), at most 1: how much needs more than a glance at one clue;
//  - 5 more when a run must be closed off, 10 more when only the full intersection moves on.
int DifficultyRating::Score(const Rating& rating, int cellCount) {
  if (cellCount <= 0) return 0;
  auto share = [&](Technique t) { return static_cast<double>(rating.cells[static_cast<size_t>(t)]) / cellCount; };
  const double beyond = std::min(1.0, share(Technique::PushedRuns) + 1.5 * share(Technique::ClosedRuns) +
                                          3.0 * share(Technique::FullIntersection));
  double score = 70.0 * (1.0 - rating.firstPass) + 30.0 * beyond;
  if (rating.hardest >= Technique::ClosedRuns) score += 5;
  if (rating.hardest >= Technique::FullIntersection) score += 10;
  return std::clamp(static_cast<int>(std::lround(score)), 0, 100);
}

Rating DifficultyRating::Rate(const Grid<int32_t>& solution) {
  Rating rating;
  const int h = solution.rows(), w = solution.cols();
  const int cellCount = h * w;
  if (cellCount == 0) return rating;
  auto rows = NonogramClues::Rows(solution);
  auto cols = NonogramClues::Columns(solution);
  LineLogicTrace trace = LineLogicTrace::Run(rows, cols);
  rating.passes = trace.passes;
  rating.lineSolvable = trace.Solved();

  // What the lines give away on an empty board, counted once for a cell both its lines settle.
  Grid<uint8_t> given(h, w, 0);
  for (int r = 0; r < h; ++r) {
    std::vector<int8_t> line(static_cast<size_t>(w), -1);
    LineLogicTrace::SettleLine(rows[static_cast<size_t>(r)], line);
    for (int c = 0; c < w; ++c) given.at(r, c) |= line[static_cast<size_t>(c)] >= 0;
  }
  for (int c = 0; c < w; ++c) {
    std::vector<int8_t> line(static_cast<size_t>(h), -1);
    LineLogicTrace::SettleLine(cols[static_cast<size_t>(c)], line);
    for (int r = 0; r < h; ++r) given.at(r, c) |= line[static_cast<size_t>(r)] >= 0;
  }
  int givenCount = 0, firstCount = 0;
  long sum = 0;
  for (int r = 0; r < h; ++r)
    for (int c = 0; c < w; ++c) {
      givenCount += given.at(r, c);
      const int pass = trace.settledIn.at(r, c);
      firstCount += pass == 1 || pass == 2;
      sum += pass;
    }
  rating.fromClues = static_cast<double>(givenCount) / cellCount;
  rating.firstPass = static_cast<double>(firstCount) / cellCount;
  rating.meanPass = static_cast<double>(sum) / cellCount;
  if (!rating.lineSolvable) return rating;

  // The person's way: the easiest deduction each time until the picture stands.
  Grid<int8_t> board(h, w, -1);
  for (int open = cellCount; open > 0;) {
    auto d = TechniqueSolver::Next(rows, cols, board);
    if (!d) break;
    const int t = static_cast<int>(d->technique);
    ++rating.uses[static_cast<size_t>(t)];
    rating.cells[static_cast<size_t>(t)] += static_cast<int>(d->cells.size());
    rating.hardest = std::max(rating.hardest, d->technique);
    ++rating.steps;
    for (size_t i = 0; i < d->cells.size(); ++i) {
      int r = d->isRow ? d->line : d->cells[i], c = d->isRow ? d->cells[i] : d->line;
      board.at(r, c) = d->values[i];
    }
    open -= static_cast<int>(d->cells.size());
  }
  rating.score = Score(rating, cellCount);
  rating.level = LevelOf(rating.score);
  return rating;
}

}  // namespace tess
