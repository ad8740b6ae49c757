/*
 * Reports the overlay's destruction to the tutorial manager, if one still exists.
 */
#include "tutorial/tutorial.h"

#include "tutorial/tutorial_manager.h"

namespace tess {

void Tutorial::OnDestroy() {
  if (TutorialManager* manager = TutorialManager::instance.Get()) manager->TutorialEnded(*this);
}

}  // namespace tess
