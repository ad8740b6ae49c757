// Arranges an object's active children in a row, a column or a grid.
#pragma once
#include "engine/ui_revision.h"
#include "engine/component.h"
#include "engine/math_types.h"
#include "engine/text.h"

namespace eng {

class LayoutGroup : public Component {
 public:
  ComponentKind WidgetKind() const override { return ComponentKind::LayoutGroup; }
  enum class Kind { Horizontal, Vertical, Grid };
  Tracked<Kind> kind = Kind::Vertical;
  Tracked<float> spacing = 0;
  Tracked<Vec2> gridSpacing{Vec2{0, 0}};
  Tracked<float> paddingLeft = 0, paddingRight = 0, paddingTop = 0, paddingBottom = 0;
  Tracked<Vec2> cellSize{Vec2{100, 100}};  // grid only
  Tracked<int> constraintCount = 0;  // grid: fixed column count, 0 = as many as fit
  Tracked<TextAnchor> childAlignment = TextAnchor::UpperLeft;
  Tracked<bool> controlChildWidth = false;   // horizontal/vertical: stretch children across
  Tracked<bool> controlChildHeight = false;
  // Resize this object to fit its children along the layout axis (content size fitter).
  Tracked<bool> fitContent = false;
};

}  // namespace eng
