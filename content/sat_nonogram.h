// Exact search for what line logic and probing leave open: the clues as a SAT formula, solved by
// CaDiCaL. Each run of a line has one start position; a start fills the run's cells and empties
// the cells beside them, runs keep their order, and every filled cell is covered by some start,
// so a model is exactly a picture that fits the clues.
#pragma once
#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

#include "content/grid.h"
#include "content/nonogram_clues.h"

namespace CaDiCaL {
class Solver;
}

namespace tess {

class SatNonogram {
 public:
  enum class Answer { Found, None, TimedOut };

  // `known` is the board so far (LineSolver::kUnknown, kEmpty, kFilled), row-major.
  SatNonogram(const std::vector<Clues>& rows, const std::vector<Clues>& cols, const std::vector<int8_t>& known);
  ~SatNonogram();
  SatNonogram(const SatNonogram&) = delete;
  SatNonogram& operator=(const SatNonogram&) = delete;

  // Looks for a picture that also differs from every one found before.
  Answer Next(std::chrono::steady_clock::time_point deadline, Grid<int32_t>& picture);

 private:
  int CellVar(int r, int c) const { return r * w_ + c + 1; }
  void EncodeLine(const Clues& clues, const std::vector<int>& cellVars, const std::vector<int8_t>& known);
  void Clause(std::initializer_list<int> lits);

  std::unique_ptr<CaDiCaL::Solver> solver_;
  int h_, w_;
  int nextVar_;
};

}  // namespace tess
