// Reads the board's grid lines back from a picture of the screen, as a player counting cells
// would: the dark runs crossed by one scan across and one scan down the middle of the cells.
#pragma once
#include <vector>

#include "engine/math_types.h"
#include "engine/png_codec.h"

namespace tess {

struct GridLineScan {
  // Widths in pixels of the lines met, left to right (vertical lines) and top to bottom
  // (horizontal lines).
  std::vector<int> vertical, horizontal;

  // Scans `screen` through the middle of the row and the column `line` of a board of side n
  // whose cell grid covers `cells` (screen pixels); the lines round the edge are counted.
  // The scanned row and column should be empty cells.
  static GridLineScan Of(const eng::png::Image& screen, const eng::Rect& cells, int n, int line);
  // True when every fifth line (the first and last included) is wider than every line between.
  static bool GuidesHeavier(const std::vector<int>& widths);
};

}  // namespace tess
