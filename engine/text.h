// A text run drawn in its object's rectangle, and the anchors text and layout align by.
#pragma once
#include <string>

#include "engine/component.h"
#include "engine/math_types.h"

namespace eng {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

class Text : public Component {
 public:
  std::string text;
  float fontSize = 40;
  bool bold = false;
  Color color = Color::Hex(0x26304A);
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool bestFit = false;  // shrink to fit the rectangle, not below minSize
  float minSize = 18;
  bool wrap = true;
  bool raycastTarget = false;
};

}  // namespace eng
