// A text run drawn in its object's rectangle, and the anchors text and layout align by.
#pragma once
#include "engine/ui_revision.h"
#include <string>

#include "engine/component.h"
#include "engine/math_types.h"

namespace eng {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

class Text : public Component {
 public:
  ComponentKind WidgetKind() const override { return ComponentKind::Text; }
  Tracked<std::string> text;
  Tracked<float> fontSize = 40;
  Tracked<bool> bold = false;
  Tracked<Color> color = Color::Hex(0x26304A);
  Tracked<TextAnchor> alignment = TextAnchor::MiddleCenter;
  Tracked<bool> bestFit = false;  // shrink to fit the rectangle, not below minSize
  Tracked<float> minSize = 18;
  Tracked<bool> wrap = true;
  Tracked<bool> raycastTarget = false;
};

}  // namespace eng
