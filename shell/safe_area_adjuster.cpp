#include "shell/safe_area_adjuster.h"

#include <algorithm>
#include <string>

#include "engine/log.h"
#include "engine/ui_components.h"

namespace tess {

SafeAreaAdjuster::Insets SafeAreaAdjuster::InsetsOf(const eng::ScreenInfo& screen, eng::Vec2 reference) {
  // The canvas keeps its whole reference area on screen: one reference unit is s pixels.
  const float s = std::min(reference.x > 0 ? screen.width / reference.x : 1.0f,
                           reference.y > 0 ? screen.height / reference.y : 1.0f);
  if (!(s > 0)) return {};
  auto units = [s](float px) { return std::max(0.0f, px) / s; };
  return {units(screen.safeX), units(screen.safeY), units(screen.width - screen.safeX - screen.safeW),
          units(screen.height - screen.safeY - screen.safeH)};
}

SafeAreaAdjuster::Placement SafeAreaAdjuster::PlacementOf(const eng::RectTransform& rect, const Insets& in,
                                                          eng::Vec2 canvas, float k) {
  const eng::Vec2 amin = rect.anchorMin, amax = rect.anchorMax, pivot = rect.pivot;
  Placement p;
  if (!(k > 0) || k >= 1) {
    // Each corner moves as its anchor says it would in the smaller parent: a corner anchored at
    // the left edge moves right by the left inset, one at the right edge left by the right one.
    const eng::Vec2 dMin{in.left - amin.x * (in.left + in.right), in.top - amin.y * (in.top + in.bottom)};
    const eng::Vec2 dMax{in.left - amax.x * (in.left + in.right), in.top - amax.y * (in.top + in.bottom)};
    p.grow = {dMax.x - dMin.x, dMax.y - dMin.y};
    p.offset = {dMin.x + pivot.x * p.grow.x, dMin.y + pivot.y * p.grow.y};
    return p;
  }
  // Per axis: laid out in a virtual parent V = safe / k, then mapped to origin + k * point.
  auto axis = [k](float anchorLo, float anchorHi, float pv, float c, float lo, float hi, float& offset, float& grow) {
    const float v = (c - lo - hi) / k;
    const float span = anchorHi - anchorLo;
    grow = span * (v - c);
    offset = lo + k * (anchorLo * v + span * v * pv) - anchorLo * c - span * c * pv;
  };
  p.k = k;
  axis(amin.x, amax.x, pivot.x, canvas.x, in.left, in.right, p.offset.x, p.grow.x);
  axis(amin.y, amax.y, pivot.y, canvas.y, in.top, in.bottom, p.offset.y, p.grow.y);
  return p;
}

void SafeAreaAdjuster::Apply(eng::RectTransform& rect, const Placement& p) {
  const eng::Vec2 ap = rect.anchoredPosition, sd = rect.sizeDelta, scale = rect.localScale;
  rect.anchoredPosition = {p.k * ap.x + p.offset.x, p.k * ap.y + p.offset.y};
  rect.sizeDelta = {sd.x + p.grow.x, sd.y + p.grow.y};
  rect.localScale = {scale.x * p.k, scale.y * p.k};
}

void SafeAreaAdjuster::TakeBack(eng::RectTransform& rect, const Placement& p) {
  if (!(p.k > 0)) return;
  const eng::Vec2 ap = rect.anchoredPosition, sd = rect.sizeDelta, scale = rect.localScale;
  rect.anchoredPosition = {(ap.x - p.offset.x) / p.k, (ap.y - p.offset.y) / p.k};
  rect.sizeDelta = {sd.x - p.grow.x, sd.y - p.grow.y};
  rect.localScale = {scale.x / p.k, scale.y / p.k};
}

void SafeAreaAdjuster::Fit(eng::RectTransform& rect, const Insets& in) { Apply(rect, PlacementOf(rect, in, {}, 1)); }

void SafeAreaAdjuster::Fit(eng::RectTransform& rect, const Insets& in, eng::Vec2 canvas, float k) {
  Apply(rect, PlacementOf(rect, in, canvas, k));
}

float SafeAreaAdjuster::FitScale(eng::Vec2 canvas, const Insets& in, eng::Vec2 reference) {
  if (!(reference.x > 0) || !(reference.y > 0)) return 1;
  const float k = std::min({1.0f, (canvas.x - in.left - in.right) / reference.x, (canvas.y - in.top - in.bottom) / reference.y});
  return k > 0 ? k : 1;  // nothing safe left: placed unscaled rather than at zero size
}

void SafeAreaAdjuster::AttachToPanel(eng::Object& panelRoot) {
  for (auto& child : panelRoot.Children())
    if (child->name == "overlay") {
      for (auto& content : child->Children()) content->AddComponent<SafeAreaAdjuster>();
      return;
    }
  panelRoot.AddComponent<SafeAreaAdjuster>();
}

void SafeAreaAdjuster::Start() {
  const eng::ScreenInfo& screen = engine().screen();
  eng::Log::Info("safe area " + std::to_string(static_cast<int>(screen.safeW)) + " x " +
                 std::to_string(static_cast<int>(screen.safeH)));
  FitToScreen();
}

void SafeAreaAdjuster::Update() {
  const eng::ScreenInfo& now = engine().screen();
  const eng::ScreenInfo& was = fittedFor_;
  if (now.width == was.width && now.height == was.height && now.safeX == was.safeX && now.safeY == was.safeY &&
      now.safeW == was.safeW && now.safeH == was.safeH)
    return;
  FitToScreen();
}

void SafeAreaAdjuster::FitToScreen() {
  const eng::ScreenInfo& screen = engine().screen();
  fittedFor_ = screen;
  // A camera drawing to the screen (the board) gets the safe part of the screen as its viewport.
  if (auto* camera = gameObject()->GetComponent<eng::Camera>()) {
    if (screen.width > 0 && screen.height > 0)
      camera->viewport = eng::Rect{screen.safeX / screen.width, screen.safeY / screen.height,
                                   screen.safeW / screen.width, screen.safeH / screen.height};
    return;
  }
  eng::RectTransform& rect = gameObject()->rect;
  if (fitted_) TakeBack(rect, placement_);
  fitted_ = false;
  eng::Vec2 reference{1080, 1920};
  for (eng::Object* o = gameObject(); o; o = o->Parent())
    if (auto* canvas = o->GetComponent<eng::Canvas>()) {
      reference = canvas->referenceResolution;
      break;
    }
  const Insets insets = InsetsOf(screen, reference);
  // The canvas' size in reference units, as the layout makes it (the smaller ratio).
  const float s = std::min(reference.x > 0 ? screen.width / reference.x : 1.0f,
                           reference.y > 0 ? screen.height / reference.y : 1.0f);
  if (!(s > 0)) return;
  const eng::Vec2 canvas{screen.width / s, screen.height / s};
  placement_ = PlacementOf(rect, insets, canvas, FitScale(canvas, insets, reference));
  Apply(rect, placement_);
  fitted_ = true;
}

}  // namespace tess
