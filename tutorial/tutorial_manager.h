// The guided-tutorial controller.
#pragma once
#include "engine/behaviour.h"
#include "engine/ref.h"

namespace tess {

class TutorialManager : public eng::Behaviour {
 public:
  static inline eng::Ref<TutorialManager> instance;

  bool isTutorial = false;
  int currentTutorialNumber = -1;
  int index = 0;

  void Awake() override { instance = this; }
  void NextStep() { ++index; }  // the step panels are connected later

  // Tutorial mode is on; false while no controller exists.
  static bool IsTutorial() { return instance && instance->isTutorial; }
  // Tutorial 1 is running: its input limits apply.
  static bool IsTutorial1() { return IsTutorial() && instance->currentTutorialNumber == 1; }
};

}  // namespace tess
