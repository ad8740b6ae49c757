// The root of a UI tree: a screen-space or world-space canvas.
#pragma once
#include "engine/component.h"
#include "engine/math_types.h"

namespace eng {

// Root of a UI tree. Screen-space canvases scale a reference resolution to the screen;
// world-space canvases are seen through a Camera.
class Canvas : public Component {
 public:
  enum class Mode { ScreenSpace, WorldSpace } mode = Mode::ScreenSpace;
  Vec2 referenceResolution{1080, 1920};
  int sortingOrder = 0;  // higher draws later (on top)
};

}  // namespace eng
