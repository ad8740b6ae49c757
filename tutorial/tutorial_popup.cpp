/*
 * Connects a step panel's OK button to TutorialManager::NextStep, so a press completes the current
 * step; without a button or a manager nothing happens.
 */
#include "tutorial/tutorial_popup.h"

#include "tutorial/tutorial_manager.h"

namespace tess {

void TutorialPopup::Start() {
  eng::Button* ok = okayButtonOnPopup.Get();
  if (!ok) return;
  eng::Ref<TutorialPopup> self(this);
  ok->onClick.Add("TutorialPopup.CallNextStepFromTutorialManager", [self] {
    if (TutorialPopup* p = self.Get()) p->CallNextStepFromTutorialManager();
  });
}

void TutorialPopup::CallNextStepFromTutorialManager() {
  if (TutorialManager* manager = TutorialManager::instance.Get()) manager->NextStep();
}

}  // namespace tess
