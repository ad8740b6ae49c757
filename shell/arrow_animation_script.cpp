/*
 * Drives a repeating pulse with one timer and short coroutines. Each beat of the timer starts the
 * growing half and schedules the shrinking half, and each half picks a scale or a fade according
 * to the reduced motion setting at that moment.
 */
#include "shell/arrow_animation_script.h"

#include <algorithm>

#include "engine/animator.h"
#include "engine/engine.h"
#include "engine/ref.h"

namespace tess {

void ArrowAnimationScript::Start() {
  // The schedule runs on while the element is hidden; each beat looks whether it is shown.
  InvokeRepeating("ScaleUp", 0, kPeriod, [this] { ScaleUp(); });
}

void ArrowAnimationScript::ScaleUp() {
  // Ends whatever is left of the previous beat, so that two routines never write the same scale or
  // alpha.
  StopAllRoutines();
  if (!gameObject()->activeInHierarchy()) return;
  if (eng::Animator::reducedMotion) StartRoutine("FadeShape", FadeShape(kFaded, kHalf));
  else StartRoutine("ScaleShape", ScaleShape(gameObject(), {kGrown, kGrown}, kHalf));
  Invoke("ScaleDown", kHalf, [this] { ScaleDown(); });
}

void ArrowAnimationScript::ScaleDown() {
  if (!gameObject()->activeInHierarchy()) return;
  if (eng::Animator::reducedMotion) StartRoutine("FadeShape", FadeShape(1, kHalf));
  else StartRoutine("ScaleShape", ScaleShape(gameObject(), {1, 1}, kHalf));
}

eng::Routine ArrowAnimationScript::ScaleShape(eng::Object* objToScale, eng::Vec2 toFinalScale, float inTime) {
  eng::Ref<eng::Object> target(objToScale);
  if (!target) co_return;
  const eng::Vec2 from = target->rect.localScale;
  float t = 0;
  while (t < 1) {
    const float k = std::clamp(t, 0.0f, 1.0f);
    target->rect.localScale = {from.x + (toFinalScale.x - from.x) * k, from.y + (toFinalScale.y - from.y) * k};
    co_await eng::NextFrame{};
    // The object may have been destroyed during the wait, so the reference is checked again before
    // it is used.
    if (!target) co_return;
    // With 0.1 s frames and 0.5 s in all, t grows by 0.2; at 0.4 a pulse from 1 to 1.25 stands at
    // 1.1. A zero duration finishes after one frame.
    t += inTime > 0 ? engine().DeltaTime() / inTime : 1;
  }
  target->rect.localScale = toFinalScale;
}

eng::Routine ArrowAnimationScript::FadeShape(float toAlpha, float inTime) {
  eng::Ref<eng::Image> image(gameObject()->GetComponent<eng::Image>());
  if (!image) co_return;
  const eng::Color start = image->color;
  const float from = start.a;
  float t = 0;
  while (t < 1) {
    image->color = start.WithAlpha(from + (toAlpha - from) * std::clamp(t, 0.0f, 1.0f));
    co_await eng::NextFrame{};
    if (!image) co_return;
    t += inTime > 0 ? engine().DeltaTime() / inTime : 1;
  }
  image->color = start.WithAlpha(toAlpha);
}

}  // namespace tess
