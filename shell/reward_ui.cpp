/*
 * Closes the daily reward panel with a timed animation and registers its template, whose close
 * button leads to that same close.
 */
#include "shell/reward_ui.h"

#include "shell/panel_parts.h"

namespace tess {

// Passing false closes the panel silently, while the close button passes true. The animation and
// the 0.3 s until the destroy are the same either way.
void Reward_UI::OnBackButtonPressed(bool playSound) {
  // DailyRewardManager.selfCalled is set here once the daily reward controller exists.
  CloseAnimated(anim.Get(), kPopUpCloseState, kPopUpCloseDelay, playSound);
}

void Reward_UI::RegisterTemplate(eng::Engine& engine) {
  engine.RegisterTemplate(kTemplatePath, [](eng::Object& root) {
    eng::Ref<Reward_UI> panel(root.AddComponent<Reward_UI>());
    eng::Animator* anim = nullptr;
    eng::Object* card = panel_parts::ShellCard(root, "Daily reward", kPopUpCloseState, kPopUpCloseDelay, &anim);
    panel->anim = anim;
    panel_parts::TextButton(*card, "closeButton", "Close", true, {0, 330}, {400, 140},
                            "Reward_UI.OnBackButtonPressed", [panel] {
                              if (panel) panel->OnBackButtonPressed(true);
                            });
  });
}

}  // namespace tess
