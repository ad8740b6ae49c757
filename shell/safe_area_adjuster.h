// Fits a UI element into the screen's safe area once, when it starts: the element is placed
// as if its parent (the full-screen canvas) were only the safe part of the screen, so nothing
// it holds sits under a notch, a rounded corner or a home bar on any of the four edges. On a
// camera that draws to the screen it sets the viewport to the safe area instead.
#pragma once
#include "engine/behaviour.h"
#include "engine/engine.h"
#include "engine/math_types.h"
#include "engine/rect_transform.h"

namespace tess {

class SafeAreaAdjuster : public eng::Behaviour {
 public:
  void Start() override;
  std::string ClassName() const override { return "SafeAreaAdjuster"; }

  // The insets of `screen` in reference units of a canvas laid out at `reference`: left, top,
  // right, bottom.
  struct Insets {
    float left = 0, top = 0, right = 0, bottom = 0;
  };
  static Insets InsetsOf(const eng::ScreenInfo& screen, eng::Vec2 reference);
  // For a panel on the main canvas: the content on a panel's full-screen dimming overlay
  // (panel_parts' "overlay") is fitted, so the dim still covers the whole screen; a panel
  // without one is fitted whole.
  static void AttachToPanel(eng::Object& panelRoot);
  // `rect` as placed in a parent shrunk by `insets`.
  static void Fit(eng::RectTransform& rect, const Insets& insets);
  // `rect` of a child of a canvas `canvas` units large, placed in the canvas' safe part as if
  // that part were a parent 1/k times as large, shown scaled by k. With k < 1 a layout made for
  // the reference size still fits when the insets leave less than it needs.
  static void Fit(eng::RectTransform& rect, const Insets& insets, eng::Vec2 canvas, float k);
  // The scale that fits `reference` into the safe part of `canvas`: at most 1.
  static float FitScale(eng::Vec2 canvas, const Insets& insets, eng::Vec2 reference);
};

}  // namespace tess
