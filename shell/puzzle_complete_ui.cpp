/*
 * Closes the completion panel with a timed animation and registers the template Panel::Show()
 * builds it from. ShellCard supplies the card and title; only the close button is added here.
 */
#include "shell/puzzle_complete_ui.h"

#include "shell/panel_parts.h"

namespace tess {

void PuzzleComplete_UI::OnBackButtonPressed() {
  CloseAnimated(anim.Get(), kPopUpCloseState, kPopUpCloseDelay);
}

void PuzzleComplete_UI::RegisterTemplate(eng::Engine& engine) {
  engine.RegisterTemplate(kTemplatePath, [](eng::Object& root) {
    eng::Ref<PuzzleComplete_UI> panel(root.AddComponent<PuzzleComplete_UI>());
    eng::Animator* anim = nullptr;
    eng::Object* card = panel_parts::ShellCard(root, "Puzzle complete", kPopUpCloseState, kPopUpCloseDelay, &anim);
    // OnBackButtonPressed plays the close state on this animator; left empty, the panel would
    // simply disappear after 0.3 s.
    panel->anim = anim;
    panel_parts::TextButton(*card, "closeButton", "Close", true, {0, 330}, {400, 140},
                            "PuzzleComplete_UI.OnBackButtonPressed", [panel] {
                              if (panel) panel->OnBackButtonPressed();
                            });
  });
}

}  // namespace tess
