// Decides whether clues have exactly one solution: a line solver (the cells every placement of a
// line's runs agrees on) propagated over rows and columns, with a depth-first guess on top when
// the lines alone get stuck.
#pragma once
#include <cstdint>
#include <vector>

#include "content/grid.h"
#include "content/nonogram_clues.h"

namespace tess {

struct SolveResult {
  enum class Outcome { Unique, Multiple, NoSolution, Undecided };
  Outcome outcome = Outcome::Undecided;
  std::vector<Grid<int32_t>> solutions;  // up to two, 1 = filled, 0 = empty
  bool lineSolvable = false;             // solved without a single guess
  long guesses = 0;
};

// What line logic alone makes of the clues: a pass over the rows, then one over the columns, and
// so on, each line solved from its clue and the cells already settled, until no line can add more.
struct LineLogicTrace {
  Grid<int8_t> board;         // -1 still open, 0 empty, 1 filled
  Grid<int32_t> settledIn;    // the pass (from 1) that settled each cell; 0 for open cells
  int passes = 0;             // the last pass that settled a cell (odd passes: rows)
  bool contradiction = false; // no placement fits some line
  int OpenCells() const;
  bool Solved() const { return !contradiction && OpenCells() == 0; }
};

class NonogramSolver {
 public:
  NonogramSolver(std::vector<Clues> rowClues, std::vector<Clues> columnClues);
  // Looks for up to two solutions; gives up (Undecided) after `guessLimit` guesses.
  SolveResult Solve(long guessLimit = 200000) const;

  // Solves the clues of `solution`; when they allow another picture, solutions[1] is one that
  // differs from `solution`.
  static SolveResult CheckUnique(const Grid<int32_t>& solution, long guessLimit = 200000);

  // Line logic only, no guesses; a solved trace also proves the solution unique.
  LineLogicTrace TraceLineLogic() const;
  // Settles what the clue decides in one line (-1 open, 0 empty, 1 filled); false when no placement
  // of the runs fits the cells already set. Runs shorter than 1 fit nowhere.
  static bool SettleLine(const Clues& clues, std::vector<int8_t>& cells);

 private:
  std::vector<Clues> rows_, cols_;
};

}  // namespace tess
