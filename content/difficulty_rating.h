// How hard a puzzle plays, measured from how line logic solves it: how many passes over the
// board it needs, and how much of the board waits for cells that crossing lines settle first.
#pragma once
#include <cstdint>

#include "content/grid.h"

namespace tess {

struct Rating {
  bool lineSolvable = false;
  int passes = 0;            // passes over every row and column until the board is settled
  double fromClues = 0;      // share of cells each line settles from its clue alone, on an empty board
  double meanPass = 0;       // the average pass in which a cell settles
  // side x (meanPass + 2): a bigger board takes longer even when every line is easy, and a board
  // that keeps the player going back and forth over its lines is harder than its size says.
  int score = 0;
  int level = 0;             // 1 Easy, 2 Medium, 3 Hard, 4 Expert; 0 when not line-solvable
};

class DifficultyRating {
 public:
  // Score bounds between the levels: below kMedium Easy, below kHard Medium, below kExpert Hard.
  static constexpr int kMedium = 45, kHard = 70, kExpert = 160;

  static Rating Rate(const Grid<int32_t>& solution);
  static int LevelOf(int score);
};

}  // namespace tess
