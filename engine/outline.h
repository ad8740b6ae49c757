// An outline drawn around the object's rectangle.
#pragma once
#include "engine/ui_revision.h"
#include "engine/component.h"
#include "engine/math_types.h"

namespace eng {

// Outline drawn around the object's rectangle (the selected tool, a hinted strip).
class Outline : public Component {
 public:
  ComponentKind WidgetKind() const override { return ComponentKind::Outline; }
  Tracked<Color> effectColor = Color::Black();
  Tracked<float> effectDistance = 6;
};

}  // namespace eng
