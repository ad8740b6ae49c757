// A step panel that is a pop-up: its OK button completes the step.
#pragma once
#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/ui_components.h"

namespace tess {

class TutorialPopup : public eng::Behaviour {
 public:
  eng::Ref<eng::Button> okayButtonOnPopup;
  void Start() override;
  void CallNextStepFromTutorialManager();
};

}  // namespace tess
