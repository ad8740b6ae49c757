#include "shell/settings_ui.h"

#include "engine/key_value_store.h"
#include "progress/progress_keys.h"
#include "shell/panel_parts.h"

namespace tess {

void Settings_UI::OnBackButtonPressed() {
  RestoreTutorialOverlay(tutorialCanvas_temp);
  CloseAnimated(anim.Get(), kSettingsCloseState, kSettingsCloseDelay);
}
void Settings_UI::Start() { HideTutorialOverlay(tutorialCanvas_temp); }

namespace {

void ChooseControls(bool touch) {
  eng::Engine::Current().store().SetInt(ProgressKeys::controls, touch ? 0 : 1);
  if (Settings_UI::applyControls) Settings_UI::applyControls(touch);
  PlayButtonSound();
}

}  // namespace

void Settings_UI::OnClick_TOUCH_CONTROLS() { ChooseControls(true); }
void Settings_UI::OnClick_DPAD_CONTROLS() { ChooseControls(false); }

void Settings_UI::RegisterTemplate(eng::Engine& engine) {
  engine.RegisterTemplate(kTemplatePath, [](eng::Object& root) {
    eng::Ref<Settings_UI> panel(root.AddComponent<Settings_UI>());
    eng::Animator* anim = nullptr;
    eng::Object* card = panel_parts::ShellCard(root, "Settings", kSettingsCloseState, kSettingsCloseDelay, &anim);
    panel->anim = anim;
    panel_parts::TextButton(*card, "touchControlsButton", "Touch", false, {-200, -100}, {340, 140},
                            "Settings_UI.OnClick_TOUCH_CONTROLS", [panel] {
                              if (panel) panel->OnClick_TOUCH_CONTROLS();
                            });
    panel_parts::TextButton(*card, "dPadControlsButton", "D-pad", false, {200, -100}, {340, 140},
                            "Settings_UI.OnClick_DPAD_CONTROLS", [panel] {
                              if (panel) panel->OnClick_DPAD_CONTROLS();
                            });
    panel_parts::TextButton(*card, "closeButton", "Close", true, {0, 330}, {400, 140},
                            "Settings_UI.OnBackButtonPressed", [panel] {
                              if (panel) panel->OnBackButtonPressed();
                            });
  });
}

}  // namespace tess
