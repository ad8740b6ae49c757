// Tap targets on the screen that run into each other: where two buttons a finger can reach
// share pixels, a tap there lands on whichever is drawn later, a layout fault at any size.
#pragma once
#include <string>
#include <vector>

#include "engine/math_types.h"

namespace eng {

class UiSystem;

class ButtonOverlaps {
 public:
  struct Overlap {
    std::string a, b;  // the two buttons' objects, a drawn first
    Rect where;        // their common part, in pixels
  };
  // Every pair of enabled buttons on the screen that a press at their visible middle reaches
  // (nothing drawn over them there) whose visible rectangles share more than a pixel each way;
  // a button never counts against one inside it.
  static std::vector<Overlap> Find(UiSystem& ui, int screenWidth, int screenHeight);
  // "a over b at (x, y)", one per overlap, joined with "; ".
  static std::string Describe(const std::vector<Overlap>& overlaps);
};

}  // namespace eng
