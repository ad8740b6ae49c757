// A pressable button: click, press and release listeners carrying their handlers' names.
#pragma once
#include "engine/ui_revision.h"
#include "engine/component.h"
#include "engine/event.h"
#include "engine/math_types.h"

namespace eng {

class Button : public Component {
 public:
  ComponentKind WidgetKind() const override { return ComponentKind::Button; }
  Tracked<bool> interactable = true;
  Event<> onClick;    // press and release over the same interactable button
  Event<> onPress;    // pointer down on it
  Event<> onRelease;  // pointer up after a press on it, wherever the pointer is
  // Tint multiplied into the target image while pressed or not interactable.
  Tracked<Color> pressedTint{Color{0.85f, 0.85f, 0.85f, 1}};
  Tracked<float> disabledAlpha = 0.4f;
  Tracked<bool> pressed = false;  // set by input
};

}  // namespace eng
