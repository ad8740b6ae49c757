// Swings an image's colour from color1 to color2 over 0.75 s and back over the next 0.75 s,
// every 1.5 s while the element is active.
#pragma once
#include "engine/behaviour.h"
#include "engine/math_types.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/ui_components.h"

namespace tess {

class ColorLerp : public eng::Behaviour {
 public:
  static constexpr float kPeriod = 1.5f, kHalf = 0.75f;

  eng::Color color1 = eng::Color::White();  // at rest; set in the template
  eng::Color color2 = eng::Color::White();  // the highlight
  eng::Ref<eng::Image> img;

  void Start() override;
  void OnDisable() override { StopAllRoutines(); }
  std::string ClassName() const override { return "ColorLerp"; }

  // Colour changes, despite the names.
  void ScaleUp();
  void ScaleDown();
  eng::Routine ChangeColor(eng::Color targetColor, float inTime);
};

}  // namespace tess
