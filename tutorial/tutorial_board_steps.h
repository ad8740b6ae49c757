// The tutorials' step objects on a 5 x 5 board: highlights of the lines and squares each step
// asks for, pulsing, and (tutorial 2) openings in the blocker over the squares the step allows.
#pragma once
#include <string>

#include "engine/object.h"

namespace tess {

class GridSystem;

class TutorialBoardSteps {
 public:
  // Adds the step objects to the board `root` whose cells are its child 1, above the blocker;
  // all start hidden. Only 5 x 5 boards carry them.
  static void Build(GridSystem& grid, eng::Object& root, int n);
  // The name of the blocker's opening over square (r, c).
  static std::string OpeningName(int r, int c);
};

}  // namespace tess
