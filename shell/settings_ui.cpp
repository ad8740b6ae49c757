#include "shell/settings_ui.h"

#include "shell/panel_parts.h"

namespace tess {

void Settings_UI::OnBackButtonPressed() {
  RestoreTutorialOverlay(tutorialCanvas_temp);
  CloseAnimated(anim.Get(), kSettingsCloseState, kSettingsCloseDelay);
}
void Settings_UI::Start() { HideTutorialOverlay(tutorialCanvas_temp); }

void Settings_UI::RegisterTemplate(eng::Engine& engine) {
  engine.RegisterTemplate(kTemplatePath, [](eng::Object& root) {
    eng::Ref<Settings_UI> panel(root.AddComponent<Settings_UI>());
    eng::Animator* anim = nullptr;
    eng::Object* card = panel_parts::ShellCard(root, "Settings", kSettingsCloseState, kSettingsCloseDelay, &anim);
    panel->anim = anim;
    panel_parts::TextButton(*card, "closeButton", "Close", true, {0, 330}, {400, 140},
                            "Settings_UI.OnBackButtonPressed", [panel] {
                              if (panel) panel->OnBackButtonPressed();
                            });
  });
}

}  // namespace tess
