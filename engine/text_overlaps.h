// Texts on the screen that run into each other, found in the draw list: a label drawn over
// another is a layout fault on any screen size, and the layout tests walk screens for it.
#pragma once
#include <string>
#include <vector>

#include "engine/draw_list.h"
#include "engine/math_types.h"

namespace eng {

class UiSystem;

class TextOverlaps {
 public:
  struct Overlap {
    std::string a, b;  // the two texts, a drawn first
    Rect where;        // their common part, in pixels
  };
  // Every pair of visible lines of text (alpha of at least 0.1, inside their clip and the
  // screen) whose glyph bodies share more than a pixel each way; a text never counts against
  // itself, nor against a copy of itself a pixel or less away (an outline or shadow), nor where
  // something opaque drawn after the first hides it (a popup's card).
  static std::vector<Overlap> Find(UiSystem& ui, const DrawList& list, int screenWidth, int screenHeight);
  // "\"A\" under \"B\" at (x, y)", one per overlap, joined with "; ".
  static std::string Describe(const std::vector<Overlap>& overlaps);
};

}  // namespace eng
