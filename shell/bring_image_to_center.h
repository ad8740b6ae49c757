// Lifts an image out of its container into the container's parent, where it stays where it
// was on screen, and slides it horizontally to the centre, easing in at 3 per second.
#pragma once
#include <functional>

#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/rect_transform.h"
#include "engine/routine.h"

namespace tess {

class BringImageToCenter : public eng::Behaviour {
 public:
  static constexpr float kRate = 3;
  static constexpr float kTolerance = 0.001f, kToleranceLargestBoard = 0.35f;
  static constexpr float kFadeSeconds = 0.3f;  // with reduced motion it fades in at the centre

  // The side of the live board (0 without one); the game sets it.
  static inline std::function<int()> currentPuzzleSize;

  eng::RectTransform* rect = nullptr;  // taken by the routine

  void Start() override;
  std::string ClassName() const override { return "BringImageToCenter"; }
  eng::Routine bringToZero();

 private:
  // Under the grandparent, at the same place on screen.
  bool MoveToGrandparent();
};

}  // namespace tess
