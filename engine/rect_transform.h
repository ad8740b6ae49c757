// Placement of a UI object relative to its parent's rectangle, in canvas units.
#pragma once
#include "engine/ui_revision.h"
#include "engine/math_types.h"

namespace eng {

// Anchors and pivot are fractions of the parent rectangle, (0,0) top-left, (1,1) bottom-right.
// With anchorMin == anchorMax the object has sizeDelta as its size; with stretched anchors
// sizeDelta is added to the anchored span. anchoredPosition moves the pivot from the anchor
// point (positive y is down). Assign whole values: the UI lays out again only when one changes.
struct RectTransform {
  RectTransform() = default;
  // The rectangle of an object: its changes are the object's.
  explicit RectTransform(UiFieldOwner* owner)
      : anchorMin(Vec2{0.5f, 0.5f}, owner), anchorMax(Vec2{0.5f, 0.5f}, owner), pivot(Vec2{0.5f, 0.5f}, owner),
        anchoredPosition(Vec2{0, 0}, owner), sizeDelta(Vec2{100, 100}, owner), localScale(Vec2{1, 1}, owner) {}

  Tracked<Vec2> anchorMin{Vec2{0.5f, 0.5f}};
  Tracked<Vec2> anchorMax{Vec2{0.5f, 0.5f}};
  Tracked<Vec2> pivot{Vec2{0.5f, 0.5f}};
  Tracked<Vec2> anchoredPosition{Vec2{0, 0}};
  Tracked<Vec2> sizeDelta{Vec2{100, 100}};
  Tracked<Vec2> localScale{Vec2{1, 1}};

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
