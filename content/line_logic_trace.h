// What line logic alone makes of a puzzle's clues: a pass over the rows, then one over the
// columns, and so on, each line solved from its clue and the cells already settled, until no
// line can add more. The difficulty rating reads the passes; the authoring tool shows where it stops.
#pragma once
#include <cstdint>
#include <vector>

#include "content/grid.h"
#include "content/nonogram_clues.h"

namespace tess {

struct LineLogicTrace {
  Grid<int8_t> board;          // -1 still open, 0 empty, 1 filled
  Grid<int32_t> settledIn;     // the pass (from 1) that settled each cell; 0 for open cells
  int passes = 0;              // the last pass that settled a cell (odd passes: rows)
  bool contradiction = false;  // no placement fits some line, or a run is shorter than 1

  int OpenCells() const;
  // Solved: line logic alone reached the one picture the clues allow.
  bool Solved() const { return !contradiction && OpenCells() == 0; }

  static LineLogicTrace Run(const std::vector<Clues>& rows, const std::vector<Clues>& cols);
  static LineLogicTrace Of(const Grid<int32_t>& solution);
  // Settles what the clue decides in one line (-1 open, 0 empty, 1 filled); false when no
  // placement of the runs fits the cells already set.
  static bool SettleLine(const Clues& clues, std::vector<int8_t>& cells);
};

}  // namespace tess
