// Where one D-pad step takes the cursor, and how the held-direction repeat speeds up.
#pragma once

namespace tess {

struct DpadStep {
  int target = 0;              // 1-based cell number after the step (the old one when blocked)
  bool moved = false;          // the cursor changes cell
  bool placeHighlight = false; // the row/column highlight is re-placed on the cursor cell
};

// From cell number k (1-based, row-major) in column `colNum` of a board of side `side`, one
// step in `direction` (1 up, 2 down, 3 right, anything else left). Never wraps. A blocked up
// or down still re-places the highlight; a blocked right or left does nothing at all, nor does
// any step from a k outside 1 .. side * side.
DpadStep StepDpad(int k, int side, int colNum, int direction);

// The repeat's step time: starts at 0.2 s and drops by 0.02 s per step down to 0.04 s.
inline constexpr float kDpadRepeatStart = 0.2f;
inline float NextDpadRepeatWait(float t) { return t > 0.05f ? t - 0.02f : t; }

}  // namespace tess
