// An outline drawn around the object's rectangle.
#pragma once
#include "engine/component.h"
#include "engine/math_types.h"

namespace eng {

// Outline drawn around the object's rectangle (the selected tool, a hinted strip).
class Outline : public Component {
 public:
  Color effectColor = Color::Black();
  float effectDistance = 6;
};

}  // namespace eng
