// Clips an object and everything under it to an area of its parent, so content that is moved
// or scaled past that area (a zoomed board) is neither drawn nor hit there.
#pragma once
#include "engine/component.h"
#include "engine/math_types.h"
#include "engine/ui_revision.h"

namespace eng {

class ClipArea : public Component {
 public:
  ComponentKind WidgetKind() const override { return ComponentKind::ClipArea; }
  // In the parent's units, from the parent rectangle's top-left corner.
  Tracked<Rect> area{Rect{0, 0, 0, 0}};
};

}  // namespace eng
