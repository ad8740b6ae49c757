/*
 * Finds the canvas that panels are built under, plays the button sound, and hides the tutorial
 * overlay around an open panel, the caller holding the reference to it between hide and restore.
 */
#include "shell/panel.h"

#include "shell/sound_manager.h"

namespace tess {

eng::Object* FindMainCanvas(eng::Engine& engine) {
  // The tag test is cheap; a full component search over a 25 x 25 board is not.
  if (eng::Object* tagged = engine.FindWithTag("mainCanvas"))
    if (auto* canvas = tagged->GetComponent<eng::Canvas>(); canvas && canvas->enabled) return tagged;
  // Reached also when the tagged object has no enabled canvas, since another object may carry the
  // same tag.
  for (eng::Canvas* canvas : engine.FindComponents<eng::Canvas>())
    if (canvas->enabled && canvas->gameObject()->tag == "mainCanvas") return canvas->gameObject();
  return nullptr;
}

void PlayButtonSound() {
  if (SoundManager* sound = SoundManager::instance.Get()) sound->Play_button_Clip();
}

void HideTutorialOverlay(eng::Ref<eng::Object>& tutorialCanvas_temp) {
  if (!TutorialRunning()) return;
  eng::Object* overlay = eng::Engine::Current().FindWithTag("tutorialCanvas");
  // Assigned even when null, so a later restore cannot show an overlay remembered from before.
  tutorialCanvas_temp = overlay;
  if (overlay) overlay->SetActive(false);
}

void RestoreTutorialOverlay(const eng::Ref<eng::Object>& tutorialCanvas_temp) {
  if (!TutorialRunning()) return;
  if (eng::Object* overlay = tutorialCanvas_temp.Get()) overlay->SetActive(true);
}

}  // namespace tess
