// Makes an element pulse in size: up to 1.25 over half a second, back to 1 over the next
// half, once a second while the element is active (pointing arrows).
#pragma once
#include "engine/behaviour.h"
#include "engine/math_types.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/ui_components.h"

namespace tess {

class ArrowAnimationScript : public eng::Behaviour {
 public:
  static constexpr float kPeriod = 1, kHalf = 0.5f, kGrown = 1.25f;
  static constexpr float kFaded = 0.45f;  // the image's alpha at the top of a pulse with reduced motion

  void Start() override;
  void OnDisable() override { StopAllRoutines(); }
  std::string ClassName() const override { return "ArrowAnimationScript"; }

  void ScaleUp();
  void ScaleDown();
  eng::Routine ScaleShape(eng::Object* objToScale, eng::Vec2 toFinalScale, float inTime);
  // With reduced motion the pulse is a fade of the element's image, its size left alone.
  eng::Routine FadeShape(float toAlpha, float inTime);
};

}  // namespace tess
