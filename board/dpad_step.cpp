#include "board/dpad_step.h"

namespace tess {

DpadStep StepDpad(int k, int side, int colNum, int direction) {
  // k comes from the cursor cell's name: a number that is no cell of this board cannot move
  // (and would overflow the sums below near the int range).
  if (side <= 0 || k < 1 || k > side * side) return {k, false, false};
  DpadStep step{k, false, true};
  switch (direction) {
    case 1:
      if (k - side >= 1) step.target = k - side;
      break;
    case 2:
      if (k + side <= side * side) step.target = k + side;
      break;
    case 3:
      if (colNum == side - 1) return {k, false, false};
      step.target = k + 1;
      break;
    default:
      if (colNum == 0) return {k, false, false};
      step.target = k - 1;
      break;
  }
  step.moved = step.target != k;
  return step;
}

}  // namespace tess
