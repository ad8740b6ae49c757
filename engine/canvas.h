// The root of a UI tree: a screen-space or world-space canvas.
#pragma once
#include "engine/ui_revision.h"
#include "engine/component.h"
#include "engine/math_types.h"

namespace eng {

// Root of a UI tree. Screen-space canvases scale a reference resolution to the screen;
// world-space canvases are seen through a Camera.
class Canvas : public Component {
 public:
  ComponentKind WidgetKind() const override { return ComponentKind::Canvas; }
  enum class Mode { ScreenSpace, WorldSpace };
  Tracked<Mode> mode = Mode::ScreenSpace;
  Tracked<Vec2> referenceResolution{Vec2{1080, 1920}};
  Tracked<int> sortingOrder = 0;  // higher draws later (on top)
};

}  // namespace eng
