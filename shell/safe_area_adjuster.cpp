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

void SafeAreaAdjuster::Fit(eng::RectTransform& rect, const Insets& in) {
  // Each corner moves as its anchor says it would in the smaller parent: a corner anchored at
  // the left edge moves right by the left inset, one at the right edge left by the right one.
  const eng::Vec2 dMin{in.left - rect.anchorMin.x * (in.left + in.right), in.top - rect.anchorMin.y * (in.top + in.bottom)};
  const eng::Vec2 dMax{in.left - rect.anchorMax.x * (in.left + in.right), in.top - rect.anchorMax.y * (in.top + in.bottom)};
  const eng::Vec2 grow{dMax.x - dMin.x, dMax.y - dMin.y};
  rect.sizeDelta = {rect.sizeDelta.x + grow.x, rect.sizeDelta.y + grow.y};
  rect.anchoredPosition = {rect.anchoredPosition.x + dMin.x + rect.pivot.x * grow.x,
                           rect.anchoredPosition.y + dMin.y + rect.pivot.y * grow.y};
}

void SafeAreaAdjuster::Fit(eng::RectTransform& rect, const Insets& in, eng::Vec2 canvas, float k) {
  if (!(k > 0) || k >= 1) {
    Fit(rect, in);
    return;
  }
  // Per axis: laid out in a virtual parent V = safe / k, then mapped to origin + k * point.
  auto axis = [k](float amin, float amax, float pivot, float ap, float sd, float c, float lo, float hi, float& apOut,
                  float& sdOut) {
    const float v = (c - lo - hi) / k;
    const float span = amax - amin;
    const float pivotPoint = amin * v + span * v * pivot + ap;
    sdOut = sd + span * (v - c);
    apOut = lo + k * pivotPoint - amin * c - span * c * pivot;
  };
  eng::Vec2 ap, sd;
  axis(rect.anchorMin.x, rect.anchorMax.x, rect.pivot.x, rect.anchoredPosition.x, rect.sizeDelta.x, canvas.x, in.left,
       in.right, ap.x, sd.x);
  axis(rect.anchorMin.y, rect.anchorMax.y, rect.pivot.y, rect.anchoredPosition.y, rect.sizeDelta.y, canvas.y, in.top,
       in.bottom, ap.y, sd.y);
  rect.anchoredPosition = ap;
  rect.sizeDelta = sd;
  rect.localScale = {rect.localScale.x * k, rect.localScale.y * k};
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
  // A camera drawing to the screen (the board) gets the safe part of the screen as its viewport.
  if (auto* camera = gameObject()->GetComponent<eng::Camera>()) {
    if (screen.width > 0 && screen.height > 0)
      camera->viewport = eng::Rect{screen.safeX / screen.width, screen.safeY / screen.height,
                                   screen.safeW / screen.width, screen.safeH / screen.height};
    return;
  }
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
  Fit(gameObject()->rect, insets, canvas, FitScale(canvas, insets, reference));
}

}  // namespace tess
