/*
 * Rates a solution by replaying line logic on its clues and turning the average settling pass and
 * the longer side into a score, then a level. Score and level stay 0 unless the trace settles the
 * whole board.
 */
#include "content/difficulty_rating.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/nonogram_clues.h"
#include "content/line_logic_trace.h"

namespace tess {

int DifficultyRating::LevelOf(int score) {
  if (score < kMedium) return 1;
  if (score < kHard) return 2;
  if (score < kExpert) return 3;
  return 4;
}

Rating DifficultyRating::Rate(const Grid<int32_t>& solution) {
  Rating rating;
  const int cells = solution.rows() * solution.cols();
  if (cells == 0) return rating;
  auto rows = NonogramClues::Rows(solution);
  auto cols = NonogramClues::Columns(solution);
  LineLogicTrace trace = LineLogicTrace::Run(rows, cols);
  rating.passes = trace.passes;
  rating.lineSolvable = trace.Solved();

  // What the lines give away on an empty board: the overlaps of their runs' extreme placements,
  // counted once for a cell both its row and its column settle.
  const int h = solution.rows(), w = solution.cols();
  Grid<uint8_t> given(h, w, 0);
  for (int r = 0; r < h; ++r) {
    // Each line starts all open, so nothing settled by a crossing line helps it. The |= below
    // keeps a cell given by both its row and its column at 1.
    std::vector<int8_t> line(static_cast<size_t>(w), -1);
    LineLogicTrace::SettleLine(rows[static_cast<size_t>(r)], line);
    for (int c = 0; c < w; ++c) given.at(r, c) |= line[static_cast<size_t>(c)] >= 0;
  }
  for (int c = 0; c < w; ++c) {
    std::vector<int8_t> line(static_cast<size_t>(h), -1);
    LineLogicTrace::SettleLine(cols[static_cast<size_t>(c)], line);
    for (int r = 0; r < h; ++r) given.at(r, c) |= line[static_cast<size_t>(r)] >= 0;
  }
  int givenCount = 0;
  for (int r = 0; r < h; ++r)
    for (int c = 0; c < w; ++c) givenCount += given.at(r, c);
  rating.fromClues = static_cast<double>(givenCount) / cells;

  long sum = 0;
  for (int r = 0; r < h; ++r)
    for (int c = 0; c < w; ++c) sum += trace.settledIn.at(r, c);
  rating.meanPass = static_cast<double>(sum) / cells;
  if (!rating.lineSolvable) return rating;
  int side = std::max(h, w);
  // With a mean pass of 1.5, side 10 gives 3.5 x 10 = 35, level 1; side 15 gives 52.5, rounded to
  // 53, level 2.
  rating.score = static_cast<int>(std::lround((rating.meanPass + 2.0) * side));
  rating.level = LevelOf(rating.score);
  return rating;
}

}  // namespace tess
