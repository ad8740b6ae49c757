// A view that clips and scrolls its content object.
#pragma once
#include "engine/ui_revision.h"
#include "engine/component.h"
#include "engine/math_types.h"
#include "engine/ref.h"

namespace eng {

class Object;

class ScrollRect : public Component {
 public:
  ComponentKind WidgetKind() const override { return ComponentKind::ScrollRect; }
  Ref<Object> content;
  Tracked<bool> horizontal = false;
  Tracked<bool> vertical = true;
  // 0..1 scroll position; 1 = top (vertical) / left edge shown (horizontal 0). Kept up to
  // date by layout; a value set by code is applied at the next layout.
  Tracked<Vec2> normalizedPosition{Vec2{0, 1}};
  Vec2 appliedNormalized{-1, -1};  // what layout last wrote (tells code changes apart)
};

}  // namespace eng
