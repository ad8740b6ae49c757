// How hard a puzzle plays, measured by solving it as a person does: the technique solver takes
// the easiest deduction each time, so a technique counts as needed only when nothing easier is
// left anywhere on the board. Line logic's passes and its first pass complete the picture.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "content/grid.h"
#include "content/technique_solver.h"

namespace tess {

struct Rating {
  bool lineSolvable = false;
  int passes = 0;            // passes of line logic over the rows, then the columns, until settled
  double fromClues = 0;      // share of cells each line settles from its clue alone, on an empty board
  double firstPass = 0;      // share of cells settled by one sweep of line logic: every row, then every column
  double meanPass = 0;       // the average pass in which a cell settles
  Technique hardest = Technique::FullOrEmptyLine;  // the hardest technique needed
  std::array<int, kTechniqueCount> uses{};         // deductions needed per technique
  std::array<int, kTechniqueCount> cells{};        // cells those deductions settled
  int steps = 0;             // deductions from the empty board to the picture
  // 0 ... 100 from shares of the board, never from its size: see DifficultyRating::Score.
  int score = 0;
  int level = 0;             // 1 Easy, 2 Medium, 3 Hard, 4 Expert; 0 when not line-solvable
};

class DifficultyRating {
 public:
  // Score bounds between the levels: below kMedium Easy, below kHard Medium, below kExpert Hard.
  static constexpr int kMedium = 25, kHard = 35, kExpert = 55;
  // The largest rise of the score from one puzzle of a set to the next.
  static constexpr int kMaxStep = 25;

  static Rating Rate(const Grid<int32_t>& solution);
  static int LevelOf(int score);
  // The level a mode folder ("Easy_Levels/" ...) shows for a score: the rating's level kept within
  // the mode's two levels (Easy 1-2, Medium 2-3, Hard 3-4); the unclamped level for other folders.
  static int LevelIn(const std::string& folder, int score);
  static const char* TechniqueName(Technique t);
  static int Score(const Rating& rating, int cellCount);
};

}  // namespace tess
