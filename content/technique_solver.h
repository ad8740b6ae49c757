// Line logic as a person does it: named techniques from easy to hard, each deduction small
// enough to explain in one sentence. The difficulty rating and the in-game "Why?" hint share it.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "content/grid.h"
#include "content/nonogram_clues.h"

namespace tess {

// Ordered from easiest to hardest; the order is the one the rating and the hint prefer.
enum class Technique : int {
  FullOrEmptyLine = 0,    // the clue fills the whole line, or the line has no runs
  SimpleOverlap = 1,      // one run's leftmost and rightmost placements share cells
  SpacesBetweenRuns = 2,  // a gap too short for any run that could reach it stays empty
  PushedRuns = 3,         // runs pushed against settled cells and the edges
  ClosedRuns = 4,         // a completed run closes off its ends
  FullIntersection = 5,   // every placement of the line agrees (the last resort)
};
inline constexpr int kTechniqueCount = 6;

// Stable id for analytics and for the sentence's localization key ("why_<id>").
const char* TechniqueId(Technique t);

struct Deduction {
  bool isRow = true;
  int line = 0;                   // 0-based row or column index
  Technique technique = Technique::FullOrEmptyLine;
  std::vector<int> cells;         // positions along the line that this deduction settles
  std::vector<int8_t> values;     // per cell: 1 filled, 0 empty
  std::vector<int> numbers;       // the numbers its sentence names, in the template's order
};
// `numbers` per technique, in order (positions and run numbers count from 1):
//   FullOrEmptyLine:   squares the runs need with one gap between each (0: no runs), line length
//   SimpleOverlap:     run length, line length, squares its extreme placements share, run number
//   SpacesBetweenRuns: length of the stretch, shortest run that can reach it (0: no run reaches it)
//   PushedRuns:        run length, run number, squares its pushed placements share
//   ClosedRuns:        length of the complete run, squares closed off beside it (1 or 2)
//   FullIntersection:  squares settled, line length

struct WhyAnswer {
  enum class Kind { Deduction, WrongMark, Solved, Stuck };
  Kind kind = Kind::Stuck;
  Deduction deduction;            // Kind::Deduction
  int wrongRow = -1, wrongCol = -1;  // Kind::WrongMark: one mark that disagrees with the solution
  bool wrongIsFill = false;       // the wrong mark is a fill (else a cross on a filled square)
};

class TechniqueSolver {
 public:
  // The easiest next deduction from the player's marks (-1 open, 0 crossed, 1 filled), using
  // only marks that agree with `solution` (1 filled). A wrong mark is reported first. Among
  // equally easy deductions it takes the line that settles most, then the one nearest `near`
  // (row, column of the last move), then the first row before columns.
  static WhyAnswer Why(const std::vector<Clues>& rows, const std::vector<Clues>& cols,
                       const Grid<int8_t>& marks, const Grid<int32_t>& solution,
                       std::optional<std::pair<int, int>> near = std::nullopt);

  // The easiest deduction on a board of settled cells (-1 open, 0 empty, 1 filled), no
  // solution needed; nullopt when no technique settles anything more.
  static std::optional<Deduction> Next(const std::vector<Clues>& rows,
                                       const std::vector<Clues>& cols, const Grid<int8_t>& board,
                                       std::optional<std::pair<int, int>> near = std::nullopt);

  // The easiest deduction within one line of settled cells (-1 open, 0 empty, 1 filled), using
  // techniques up to `hardest`; `isRow` and `line` are left as they are. nullopt when nothing
  // more follows or no placement of the runs fits the line.
  static std::optional<Deduction> InLine(const Clues& clues, const std::vector<int8_t>& cells,
                                         Technique hardest = Technique::FullIntersection);
};

}  // namespace tess
