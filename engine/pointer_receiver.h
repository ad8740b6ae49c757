// Pointer enter, down and up for objects that are not buttons (board cells).
#pragma once
#include "engine/component.h"
#include "engine/event.h"

namespace eng {

// Receives pointer enter: when a press begins on it or a held pointer moves onto it.
class PointerReceiver : public Component {
 public:
  Event<> onPointerEnter;
  Event<> onPointerDown;
  Event<> onPointerUp;
};

}  // namespace eng
