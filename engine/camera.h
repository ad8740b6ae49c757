// An orthographic camera over a subtree: the board on screen and the picture capture.
#pragma once
#include "engine/ui_revision.h"
#include "engine/component.h"
#include "engine/math_types.h"
#include "engine/ref.h"

namespace eng {

class Object;

// Orthographic camera drawing a subtree (its target root) into a render target.
class Camera : public Component {
 public:
  ComponentKind WidgetKind() const override { return ComponentKind::Camera; }
  Tracked<float> orthographicSize = 5;  // half the view height in world units
  Ref<Object> targetRoot;
  int targetWidth = 256, targetHeight = 256;
  Color background = Color::White();
  // The view is centred on the target root's rectangle, moved by viewOffset (world units).
  Tracked<Vec2> viewOffset{Vec2{0, 0}};
  // A camera that shows a world-space canvas on the screen, in this part of it (fractions of
  // the screen, y down). World-space canvases without one are only seen by captures.
  Tracked<bool> renderToScreen = false;
  Tracked<Rect> viewport{Rect{0, 0, 1, 1}};
};

}  // namespace eng
