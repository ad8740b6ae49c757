// Decides whether clues have exactly one solution. Line logic first (the cells every placement of
// a line's runs agrees on, propagated over rows and columns); then probing (try each value of an
// open cell with line logic: a contradiction settles it, and what both tries agree on is settled
// too); what is still open goes to a SAT solver, which finds a picture and then proves or
// refutes a second one.
#pragma once
#include <cstdint>
#include <vector>

#include "content/grid.h"
#include "content/nonogram_clues.h"

namespace tess {

struct SolveResult {
  enum class Outcome { Unique, Multiple, NoSolution, Undecided };
  enum class Method { Lines, Probing, Sat };
  Outcome outcome = Outcome::Undecided;
  std::vector<Grid<int32_t>> solutions;  // up to two, 1 = filled, 0 = empty
  bool lineSolvable = false;             // line logic alone solved it: no probing, no search
  Method method = Method::Lines;         // the last stage the verdict needed
  long probes = 0;                       // cells tried by probing
  double seconds = 0;                    // time taken
};

struct SolveLimits {
  double timeLimitSeconds = 10;  // past it the verdict is Undecided
  bool probing = true;           // off: straight from line logic to the SAT solver
};

class NonogramSolver {
 public:
  // Throws std::invalid_argument for a run shorter than one square.
  NonogramSolver(std::vector<Clues> rowClues, std::vector<Clues> columnClues);
  SolveResult Solve(const SolveLimits& limits = {}) const;

  // Solves the clues of `solution`; when they allow another picture, solutions[1] is one that
  // differs from `solution`.
  static SolveResult CheckUnique(const Grid<int32_t>& solution, const SolveLimits& limits = {});

 private:
  std::vector<Clues> rows_, cols_;
};

}  // namespace tess
