/*
 * Turns lines of cells into run lengths: one pass counts consecutive 1s, and the grid versions
 * copy each row or column into a reused buffer and hand it to that pass.
 */
#include "content/nonogram_clues.h"

namespace tess {

Clues NonogramClues::Line(const std::vector<int32_t>& line) {
  Clues clues;
  int run = 0;
  for (int32_t v : line) {
    if (v == 1) {
      ++run;
    } else if (run > 0) {
      clues.push_back(run);
      run = 0;
    }
  }
  // A run that reaches the end has no later cell to close it: 1 0 1 1 pushes 1 at the 0 and 2
  // here.
  if (run > 0) clues.push_back(run);
  return clues;
}

std::vector<Clues> NonogramClues::Rows(const Grid<int32_t>& grid) {
  std::vector<Clues> out;
  std::vector<int32_t> line(static_cast<size_t>(grid.cols()));
  for (int r = 0; r < grid.rows(); ++r) {
    for (int c = 0; c < grid.cols(); ++c) line[static_cast<size_t>(c)] = grid.at(r, c);
    out.push_back(Line(line));
  }
  return out;
}

std::vector<Clues> NonogramClues::Columns(const Grid<int32_t>& grid) {
  std::vector<Clues> out;
  std::vector<int32_t> line(static_cast<size_t>(grid.rows()));
  for (int c = 0; c < grid.cols(); ++c) {
    for (int r = 0; r < grid.rows(); ++r) line[static_cast<size_t>(r)] = grid.at(r, c);
    out.push_back(Line(line));
  }
  return out;
}

}  // namespace tess
