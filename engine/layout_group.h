// Arranges an object's active children in a row, a column or a grid.
#pragma once
#include "engine/component.h"
#include "engine/math_types.h"
#include "engine/text.h"

namespace eng {

class LayoutGroup : public Component {
 public:
  enum class Kind { Horizontal, Vertical, Grid } kind = Kind::Vertical;
  float spacing = 0;
  Vec2 gridSpacing{0, 0};
  float paddingLeft = 0, paddingRight = 0, paddingTop = 0, paddingBottom = 0;
  Vec2 cellSize{100, 100};  // grid only
  int constraintCount = 0;  // grid: fixed column count, 0 = as many as fit
  TextAnchor childAlignment = TextAnchor::UpperLeft;
  bool controlChildWidth = false;   // horizontal/vertical: stretch children across
  bool controlChildHeight = false;
  // Resize this object to fit its children along the layout axis (content size fitter).
  bool fitContent = false;
};

}  // namespace eng
