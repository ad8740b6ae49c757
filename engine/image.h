// A sprite or a plain rectangle, tinted; by default it takes raycasts.
#pragma once
#include "engine/ui_revision.h"
#include "engine/component.h"
#include "engine/math_types.h"
#include "engine/sprite.h"

namespace eng {

class Image : public Component {
 public:
  ComponentKind WidgetKind() const override { return ComponentKind::Image; }
  Tracked<SpritePtr> sprite;  // none: a plain rectangle of `color`
  Tracked<Color> color = Color::White();
  Tracked<bool> raycastTarget = true;
  Tracked<bool> preserveAspect = false;
  // Filled images (progress bars); 1 = whole.
  Tracked<float> fillAmount = 1;
  // Lines (a plain rectangle): drawn on whole device pixels, at least this many pixels across,
  // centred where laid out; 0 leaves it where layout put it. Accelerated renderers drop a
  // rectangle thinner than a pixel, and blur one that straddles two.
  Tracked<float> minPixels = 0;
};

}  // namespace eng
