/*
 * Moves the image up one level without a visible jump, then brings it to the horizontal centre
 * from a coroutine. The move converts the image's old screen rectangle into the new parent's
 * units, measuring the scale between them by a trial shift. The slide or fade then works on the
 * anchored position, whose zero is the parent's centre.
 */
#include "shell/bring_image_to_center.h"

#include <algorithm>
#include <cmath>

#include "engine/animator.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/ui_system.h"

namespace tess {

void BringImageToCenter::Start() { StartRoutine("bringToZero", bringToZero()); }

bool BringImageToCenter::MoveToGrandparent() {
  eng::Object* self = gameObject();
  eng::Object* parent = self->Parent();
  eng::Object* grandparent = parent ? parent->Parent() : nullptr;
  if (!grandparent) {
    eng::Log::Warning("BringImageToCenter: " + self->name + " has no grandparent to move to; it stays");
    return false;
  }
  eng::UiSystem* ui = engine().GetService<eng::UiSystem>();
  if (!ui) {
    self->SetParent(grandparent);
    return true;
  }
  ui->Layout();
  // Has to be taken before SetParent, while the old container still determines the place on
  // screen.
  const eng::Rect before = ui->ScreenRect(*self);
  self->SetParent(grandparent);
  // Measured, not assumed: how many pixels one unit of the new parent is.
  self->rect.anchorMin = self->rect.anchorMax = eng::Vec2{0.5f, 0.5f};
  self->rect.anchoredPosition = eng::Vec2{0, 0};
  ui->Layout();
  const eng::Rect at0 = ui->ScreenRect(*self);
  self->rect.anchoredPosition = eng::Vec2{100, 0};
  ui->Layout();
  // If the shift of 100 units moved the image 200 pixels, k is 2 pixels per unit.
  const float k = (ui->ScreenRect(*self).x - at0.x) / 100;
  // A scale of about zero, or NaN, cannot be divided by; the image then sits at the centre.
  if (!(std::fabs(k) > 1e-6f)) {
    self->rect.anchoredPosition = eng::Vec2{0, 0};
    return true;
  }
  const eng::Vec2 pivot = self->rect.pivot;
  const eng::Rect centre = ui->ScreenRect(*grandparent);
  self->rect.sizeDelta = eng::Vec2{before.w / k, before.h / k};
  const float px = before.x + pivot.x * before.w, py = before.y + pivot.y * before.h;
  // The pivot's distance from the parent's centre, in units: a pivot at pixel 300 with the centre
  // at 540 and k = 2 gives -120.
  self->rect.anchoredPosition = eng::Vec2{(px - (centre.x + centre.w / 2)) / k, (py - (centre.y + centre.h / 2)) / k};
  return true;
}

eng::Routine BringImageToCenter::bringToZero() {
  if (!MoveToGrandparent()) co_return;
  co_await eng::EndOfFrame{};
  rect = &gameObject()->rect;
  co_await eng::EndOfFrame{};
  if (eng::Animator::reducedMotion) {
    // No slide: the image fades in at the centre.
    rect->anchoredPosition = eng::Vec2{0, rect->anchoredPosition.y};
    eng::Ref<eng::Image> image(gameObject()->GetComponent<eng::Image>());
    if (!image) co_return;
    const eng::Color full = image->color;
    for (float t = 0; t < 1; t += engine().DeltaTime() / kFadeSeconds) {
      image->color = full.WithAlpha(full.a * std::clamp(t, 0.0f, 1.0f));
      co_await eng::EndOfFrame{};
      if (!image) co_return;
    }
    image->color = full;
    co_return;
  }
  const int side = currentPuzzleSize ? currentPuzzleSize() : 0;
  const float tolerance = side == 25 ? kToleranceLargestBoard : kTolerance;
  while (std::fabs(rect->anchoredPosition.x) > tolerance) {
    // Each frame covers a share of the remaining distance, 0.05 of it at 60 frames a second. The
    // clamp keeps a frame longer than a third of a second from overshooting.
    const float k = std::clamp(engine().DeltaTime() * kRate, 0.0f, 1.0f);
    const eng::Vec2 p = rect->anchoredPosition;
    rect->anchoredPosition = eng::Vec2{p.x + (0 - p.x) * k, p.y};
    co_await eng::EndOfFrame{};
  }
}

}  // namespace tess
