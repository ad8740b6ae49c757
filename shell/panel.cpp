#include "shell/panel.h"

#include "shell/sound_manager.h"
#include "tutorial/tutorial_manager.h"

namespace tess {

eng::Object* FindMainCanvas(eng::Engine& engine) {
  for (eng::Canvas* canvas : engine.FindComponents<eng::Canvas>())
    if (canvas->enabled && canvas->gameObject()->tag == "mainCanvas") return canvas->gameObject();
  return nullptr;
}

void PlayButtonSound() {
  if (SoundManager* sound = SoundManager::instance.Get()) sound->Play_button_Clip();
}

void HideTutorialOverlay(eng::Ref<eng::Object>& tutorialCanvas_temp) {
  if (!TutorialManager::IsTutorial()) return;
  eng::Object* overlay = eng::Engine::Current().FindWithTag("tutorialCanvas");
  tutorialCanvas_temp = overlay;
  if (overlay) overlay->SetActive(false);
}

void RestoreTutorialOverlay(const eng::Ref<eng::Object>& tutorialCanvas_temp) {
  if (!TutorialManager::IsTutorial()) return;
  if (eng::Object* overlay = tutorialCanvas_temp.Get()) overlay->SetActive(true);
}

}  // namespace tess
