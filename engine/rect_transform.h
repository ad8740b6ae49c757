// Placement of a UI object relative to its parent's rectangle, in canvas units.
#pragma once
#include "engine/math_types.h"

namespace eng {

// Anchors and pivot are fractions of the parent rectangle, (0,0) top-left, (1,1) bottom-right.
// With anchorMin == anchorMax the object has sizeDelta as its size; with stretched anchors
// sizeDelta is added to the anchored span. anchoredPosition moves the pivot from the anchor
// point (positive y is down).
struct RectTransform {
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{0, 0};
  Vec2 sizeDelta{100, 100};
  Vec2 localScale{1, 1};

  // Fill the parent, inset by the given margin on every side.
  void Stretch(float inset = 0) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    anchoredPosition = {0, 0};
    sizeDelta = {-2 * inset, -2 * inset};
  }
  void Place(Vec2 anchor, Vec2 position, Vec2 size) {
    anchorMin = anchorMax = pivot = anchor;
    anchoredPosition = position;
    sizeDelta = size;
  }
};

}  // namespace eng
