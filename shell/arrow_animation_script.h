// Makes an element pulse in size: up to 1.25 over half a second, back to 1 over the next
// half, once a second while the element is active (pointing arrows).
#pragma once
#include "engine/behaviour.h"
#include "engine/math_types.h"
#include "engine/object.h"
#include "engine/routine.h"

namespace tess {

class ArrowAnimationScript : public eng::Behaviour {
 public:
  static constexpr float kPeriod = 1, kHalf = 0.5f, kGrown = 1.25f;

  void Start() override;
  void OnDisable() override { StopAllRoutines(); }
  std::string ClassName() const override { return "ArrowAnimationScript"; }

  void ScaleUp();
  void ScaleDown();
  eng::Routine ScaleShape(eng::Object* objToScale, eng::Vec2 toFinalScale, float inTime);
};

}  // namespace tess
