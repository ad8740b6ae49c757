/*
 * Draws the settings panel from the key-value store and writes the player's choices back to it.
 * Start fills the labels through SetStats; after that a click handler changes one stored value,
 * redraws its row with the matching Show method and, where something outside the panel depends on
 * the choice, calls a static hook or sets shared state. No switch is cached in the panel, so a
 * value has to be stored before a Show method or hook that reads it runs. The hooks may be unset,
 * so each is tested before its call.
 */
#include "shell/settings_ui.h"

#include <string>

#include "engine/animator.h"
#include "engine/key_value_store.h"
#include "progress/keys/progress_keys.h"
#include "shell/help_ui.h"
#include "shell/sound_manager.h"
#include "shell/theme.h"

namespace tess {

namespace {

// A reference with no object behind it is skipped, so a panel without one of these images still
// works.
void SetShown(const eng::Ref<eng::Object>& o, bool shown) {
  if (eng::Object* p = o.Get()) p->SetActive(shown);
}

// The switches store 1 for on and anything else for off.
bool IsOn(eng::KeyValueStore& store, const char* key) { return store.GetInt(key, 0) == 1; }
// Turns a stored switch over and returns its new state.
bool Flip(eng::KeyValueStore& store, const char* key) {
  // A missing key reads as 0, so the first flip stores 1 and the second stores 0.
  const bool on = !IsOn(store, key);
  store.SetInt(key, on ? 1 : 0);
  return on;
}
void ShowSwitch(const eng::Ref<eng::Text>& label, const char* name, bool on) {
  if (eng::Text* t = label.Get()) t->text = std::string(name) + (on ? ": On" : ": Off");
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

// Undoes the hiding done in Start before the closing animation begins. It runs whether or not a
// tutorial was going on; tutorialCanvas_temp is what links the two calls.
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
  // Only the volume changes: the track is neither stopped nor picked anew here. Without a sound
  // manager the images still switch.
  if (SoundManager* s = SoundManager::instance.Get()) s->SetMusicVolume(on ? 1 : 0);
}

void Settings_UI::ShowEffects(bool on) {
  SetShown(sfxOnImage, on);
  SetShown(sfxOffImage, !on);
  if (SoundManager* s = SoundManager::instance.Get()) s->SetEffectsVolume(on ? 1 : 0);
}

// Applies as well as draws: ShowControls, ShowMusic and ShowEffects also run the controls hook and
// set the volumes, so opening the panel brings those back in line with the store.
void Settings_UI::SetStats() {
  eng::KeyValueStore& store = engine().store();
  ShowControls(store.GetInt(ProgressKeys::controls, 0) == 0);
  // Music and effects count as on when nothing is stored, unlike the switches read with IsOn. Flip
  // would not do for them: on a missing key it would store 1, and the first tap would leave the
  // music on.
  ShowMusic(store.GetInt(ProgressKeys::music_status, 1) == 1);
  ShowEffects(store.GetInt(ProgressKeys::sfx_status, 1) == 1);
  ShowLineLock(IsOn(store, ProgressKeys::lineLockedDrags));
  ShowAutoCross(IsOn(store, ProgressKeys::autoCrossLines));
  ShowComfort();
  ShowMarks();
  ShowDragCounter(IsOn(store, ProgressKeys::dragCounter));
  ShowTheme();
  ShowClueSize();
}

void Settings_UI::ShowClueSize() {
  if (eng::Text* t = clueSizeText.Get())
    t->text = IsOn(engine().store(), ProgressKeys::largeClues) ? "Clue size: Large" : "Clue size: Normal";
}

void Settings_UI::OnClick_CLUE_SIZE_() {
  Flip(engine().store(), ProgressKeys::largeClues);
  ShowClueSize();
  // The hook is handed no value, so the new size must already be in the store.
  if (applyClueSize) applyClueSize();
  PlayButtonSound();
}

void Settings_UI::ShowTheme() {
  if (eng::Text* t = themeText.Get()) t->text = std::string("Theme: ") + Theme::Name(Theme::Stored(engine().store()));
}

void Settings_UI::OnClick_THEME_() {
  eng::KeyValueStore& store = engine().store();
  // Stored reads 1 as Dark and 2 as System, so the enum's numbers have to agree with that. The
  // write comes before ShowTheme and Theme::Apply because both read the choice back from the
  // store.
  store.SetInt(ProgressKeys::theme, static_cast<int>(Theme::Next(Theme::Stored(store))));
  ShowTheme();
  Theme::Apply(engine());  // at once: every screen draws from the palette as it stands
  PlayButtonSound();
}

void Settings_UI::ShowAutoCross(bool on) { ShowSwitch(autoCrossText, "Auto-cross finished lines", on); }

void Settings_UI::OnClick_AUTO_CROSS_() {
  const bool on = Flip(engine().store(), ProgressKeys::autoCrossLines);
  ShowAutoCross(on);
  if (applyAutoCross) applyAutoCross(on);
  PlayButtonSound();
}

void Settings_UI::ShowDragCounter(bool on) { ShowSwitch(dragCounterText, "Drag counter", on); }

// No hook is called: apart from the label, the new state lives only in the store, as with the
// straight drags below.
void Settings_UI::OnClick_DRAG_COUNTER_() {
  ShowDragCounter(Flip(engine().store(), ProgressKeys::dragCounter));
  PlayButtonSound();
}

void Settings_UI::ShowLineLock(bool on) { ShowSwitch(lineLockText, "Straight drags", on); }

void Settings_UI::OnClick_LINE_LOCK_() {
  ShowLineLock(Flip(engine().store(), ProgressKeys::lineLockedDrags));
  PlayButtonSound();
}

// Static and given the store, so it can run with no panel open. It applies both choices each time;
// a change to one simply sets the other again to its stored value.
void Settings_UI::ApplyStoredComfort(eng::KeyValueStore& store) {
  eng::Animator::reducedMotion = IsOn(store, ProgressKeys::reduceMotion);
  if (applyControlsSide) applyControlsSide(IsOn(store, ProgressKeys::controlsOnLeft));
}

void Settings_UI::ShowComfort() {
  eng::KeyValueStore& store = engine().store();
  ShowSwitch(reduceMotionText, "Reduce motion", IsOn(store, ProgressKeys::reduceMotion));
  if (eng::Text* t = controlsSideText.Get())
    t->text = IsOn(store, ProgressKeys::controlsOnLeft) ? "Controls on the left" : "Controls on the right";
}

void Settings_UI::OnClick_REDUCE_MOTION_() {
  eng::KeyValueStore& store = engine().store();
  Flip(store, ProgressKeys::reduceMotion);
  ApplyStoredComfort(store);
  ShowComfort();
  PlayButtonSound();
}

void Settings_UI::OnClick_CONTROLS_SIDE_() {
  eng::KeyValueStore& store = engine().store();
  Flip(store, ProgressKeys::controlsOnLeft);
  ApplyStoredComfort(store);
  ShowComfort();
  PlayButtonSound();
}

void Settings_UI::ShowMarks() {
  eng::KeyValueStore& store = engine().store();
  ShowSwitch(showMistakesText, "Show mistakes", IsOn(store, ProgressKeys::showMistakes));
  ShowSwitch(colourBlindText, "Colour-blind palette", IsOn(store, ProgressKeys::colourBlindPalette));
}

void Settings_UI::OnClick_SHOW_MISTAKES_() {
  Flip(engine().store(), ProgressKeys::showMistakes);
  ShowMarks();
  // The same hook serves both marks switches and does not say which one changed.
  if (applyMarks) applyMarks();
  PlayButtonSound();
}

void Settings_UI::OnClick_COLOUR_BLIND_() {
  Flip(engine().store(), ProgressKeys::colourBlindPalette);
  ShowMarks();
  if (applyMarks) applyMarks();
  PlayButtonSound();
}

void Settings_UI::OnClick_TOUCH_CONTROLS() {
  // Stores a fixed value rather than flipping, so tapping the scheme already chosen keeps it.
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
  // Here `on` is the state before the tap: a stored 1 becomes 0, and ShowMusic then gets false.
  store.SetInt(ProgressKeys::music_status, on ? 0 : 1);
  ShowMusic(!on);
}

void Settings_UI::OnClick_SFX_() {
  eng::KeyValueStore& store = engine().store();
  const bool on = store.GetInt(ProgressKeys::sfx_status, 1) == 1;
  store.SetInt(ProgressKeys::sfx_status, on ? 0 : 1);
  // Must come before the click below: SoundManager::PlayEffect starts nothing while the effects
  // volume is 0.
  ShowEffects(!on);
  if (!on) PlayButtonSound();  // switched on: the click confirms it
}

void Settings_UI::OnClick_STORE_Button() {
  if (openShop) openShop();
}

void Settings_UI::OnClick_HELP_Button() { Help_UI::Show(); }

}  // namespace tess
