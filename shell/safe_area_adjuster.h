// Fits a UI element into the screen's safe area when it starts, and again whenever the screen's
// size or safe area changes (a phone turned, a window resized): the element is placed as if its
// parent (the full-screen canvas) were only the safe part of the screen, so nothing it holds
// sits under a notch, a rounded corner or a home bar on any of the four edges. On a camera that
// draws to the screen it sets the viewport to the safe area instead.
#pragma once
#include "engine/behaviour.h"
#include "engine/engine.h"
#include "engine/math_types.h"
#include "engine/rect_transform.h"

namespace tess {

class SafeAreaAdjuster : public eng::Behaviour {
 public:
  void Start() override;
  void Update() override;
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

  // What a fit does to a rect: position' = k * position + offset, size' = size + grow,
  // scale' = k * scale. It depends on the anchors and the pivot only, so a later fit can take
  // it back and keep what the game moved in between (a panel's motion, a layout).
  struct Placement {
    float k = 1;
    eng::Vec2 offset{0, 0};
    eng::Vec2 grow{0, 0};
  };
  static Placement PlacementOf(const eng::RectTransform& rect, const Insets& insets, eng::Vec2 canvas, float k);
  static void Apply(eng::RectTransform& rect, const Placement& placement);
  static void TakeBack(eng::RectTransform& rect, const Placement& placement);

 private:
  void FitToScreen();

  bool fitted_ = false;
  Placement placement_;
  eng::ScreenInfo fittedFor_;  // the screen the current fit was made for
};

}  // namespace tess
