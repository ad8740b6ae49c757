#include "shell/settings_ui.h"

#include "engine/animator.h"
#include "engine/key_value_store.h"
#include "progress/keys/progress_keys.h"
#include "shell/help_ui.h"
#include "shell/sound_manager.h"

namespace tess {

namespace {

void SetShown(const eng::Ref<eng::Object>& o, bool shown) {
  if (eng::Object* p = o.Get()) p->SetActive(shown);
}

}  // namespace

void Settings_UI::Start() {
  if (eng::Text* t = versionText.Get()) t->text = "v" + engine().appVersion();
  if (TutorialRunning()) {
    // The tutorials are played with the touch controls.
    if (eng::Button* b = dPadControls_Button.Get()) b->interactable = false;
    HideTutorialOverlay(tutorialCanvas_temp);
  }
  SetStats();
}

void Settings_UI::OnBackButtonPressed() {
  RestoreTutorialOverlay(tutorialCanvas_temp);
  CloseAnimated(anim.Get(), kSettingsCloseState, kSettingsCloseDelay);
}

void Settings_UI::ShowControls(bool touch) {
  if (applyControls) applyControls(touch);
  SetShown(touchControls_SelectedImage, touch);
  SetShown(dPadControls_SelectedImage, !touch);
}

void Settings_UI::ShowMusic(bool on) {
  SetShown(musicOnImage, on);
  SetShown(musicOffImage, !on);
  if (SoundManager* s = SoundManager::instance.Get()) s->SetMusicVolume(on ? 1 : 0);
}

void Settings_UI::ShowEffects(bool on) {
  SetShown(sfxOnImage, on);
  SetShown(sfxOffImage, !on);
  if (SoundManager* s = SoundManager::instance.Get()) s->SetEffectsVolume(on ? 1 : 0);
}

void Settings_UI::SetStats() {
  eng::KeyValueStore& store = engine().store();
  ShowControls(store.GetInt(ProgressKeys::controls, 0) == 0);
  ShowMusic(store.GetInt(ProgressKeys::music_status, 1) == 1);
  ShowEffects(store.GetInt(ProgressKeys::sfx_status, 1) == 1);
  ShowLineLock(store.GetInt(ProgressKeys::lineLockedDrags, 0) == 1);
  ShowAutoCross(store.GetInt(ProgressKeys::autoCrossLines, 0) == 1);
  ShowComfort();
  ShowDragCounter(store.GetInt(ProgressKeys::dragCounter, 0) == 1);
}

void Settings_UI::ShowAutoCross(bool on) {
  if (eng::Text* t = autoCrossText.Get()) t->text = on ? "Auto-cross finished lines: On" : "Auto-cross finished lines: Off";
}

void Settings_UI::OnClick_AUTO_CROSS_() {
  eng::KeyValueStore& store = engine().store();
  const bool on = store.GetInt(ProgressKeys::autoCrossLines, 0) == 1;
  store.SetInt(ProgressKeys::autoCrossLines, on ? 0 : 1);
  ShowAutoCross(!on);
  if (applyAutoCross) applyAutoCross(!on);
  PlayButtonSound();
}

void Settings_UI::ShowDragCounter(bool on) {
  if (eng::Text* t = dragCounterText.Get()) t->text = on ? "Drag counter: On" : "Drag counter: Off";
}

void Settings_UI::OnClick_DRAG_COUNTER_() {
  eng::KeyValueStore& store = engine().store();
  const bool on = store.GetInt(ProgressKeys::dragCounter, 0) == 1;
  store.SetInt(ProgressKeys::dragCounter, on ? 0 : 1);
  ShowDragCounter(!on);
  PlayButtonSound();
}

void Settings_UI::ShowLineLock(bool on) {
  if (eng::Text* t = lineLockText.Get()) t->text = on ? "Straight drags: On" : "Straight drags: Off";
}

void Settings_UI::OnClick_LINE_LOCK_() {
  eng::KeyValueStore& store = engine().store();
  const bool on = store.GetInt(ProgressKeys::lineLockedDrags, 0) == 1;
  store.SetInt(ProgressKeys::lineLockedDrags, on ? 0 : 1);
  ShowLineLock(!on);
  PlayButtonSound();
}

void Settings_UI::ApplyStoredComfort(eng::KeyValueStore& store) {
  eng::Animator::reducedMotion = store.GetInt(ProgressKeys::reduceMotion, 0) == 1;
  if (applyControlsSide) applyControlsSide(store.GetInt(ProgressKeys::controlsOnLeft, 0) == 1);
}

void Settings_UI::ShowComfort() {
  eng::KeyValueStore& store = engine().store();
  if (eng::Text* t = reduceMotionText.Get())
    t->text = store.GetInt(ProgressKeys::reduceMotion, 0) == 1 ? "Reduce motion: On" : "Reduce motion: Off";
  if (eng::Text* t = controlsSideText.Get())
    t->text = store.GetInt(ProgressKeys::controlsOnLeft, 0) == 1 ? "Controls on the left" : "Controls on the right";
}

void Settings_UI::OnClick_REDUCE_MOTION_() {
  eng::KeyValueStore& store = engine().store();
  store.SetInt(ProgressKeys::reduceMotion, store.GetInt(ProgressKeys::reduceMotion, 0) == 1 ? 0 : 1);
  ApplyStoredComfort(store);
  ShowComfort();
  PlayButtonSound();
}

void Settings_UI::OnClick_CONTROLS_SIDE_() {
  eng::KeyValueStore& store = engine().store();
  store.SetInt(ProgressKeys::controlsOnLeft, store.GetInt(ProgressKeys::controlsOnLeft, 0) == 1 ? 0 : 1);
  ApplyStoredComfort(store);
  ShowComfort();
  PlayButtonSound();
}

void Settings_UI::OnClick_TOUCH_CONTROLS() {
  engine().store().SetInt(ProgressKeys::controls, 0);
  ShowControls(true);
  PlayButtonSound();
}

void Settings_UI::OnClick_DPAD_CONTROLS() {
  engine().store().SetInt(ProgressKeys::controls, 1);
  ShowControls(false);
  PlayButtonSound();
}

void Settings_UI::OnClick_MUSIC_() {
  PlayButtonSound();  // heard (with effects on) before the music falls silent
  eng::KeyValueStore& store = engine().store();
  const bool on = store.GetInt(ProgressKeys::music_status, 1) == 1;
  store.SetInt(ProgressKeys::music_status, on ? 0 : 1);
  ShowMusic(!on);
}

void Settings_UI::OnClick_SFX_() {
  eng::KeyValueStore& store = engine().store();
  const bool on = store.GetInt(ProgressKeys::sfx_status, 1) == 1;
  store.SetInt(ProgressKeys::sfx_status, on ? 0 : 1);
  ShowEffects(!on);
  if (!on) PlayButtonSound();  // switched on: the click confirms it
}

void Settings_UI::OnClick_STORE_Button() {
  if (openShop) openShop();
}

void Settings_UI::OnClick_HELP_Button() { Help_UI::Show(); }

}  // namespace tess
