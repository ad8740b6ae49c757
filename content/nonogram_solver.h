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

class NonogramSolver {
 public:
  NonogramSolver(std::vector<Clues> rowClues, std::vector<Clues> columnClues);
  // Looks for up to two solutions; gives up (Undecided) after `guessLimit` guesses.
  SolveResult Solve(long guessLimit = 200000) const;

  // Solves the clues of `solution`; when they allow another picture, solutions[1] is one that
  // differs from `solution`.
  static SolveResult CheckUnique(const Grid<int32_t>& solution, long guessLimit = 200000);

 private:
  std::vector<Clues> rows_, cols_;
};

}  // namespace tess
