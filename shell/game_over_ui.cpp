/*
 * Builds the notice as an overlay, an 840 by 640 card, two texts and one button, whose press
 * closes the panel at once without going through an animator.
 */
#include "shell/game_over_ui.h"

#include "shell/panel_parts.h"

namespace tess {

void GameOver_UI::OnBackButtonPressed() { CloseImmediately(true); }

void GameOver_UI::RegisterTemplate(eng::Engine& engine) {
  engine.RegisterTemplate(kTemplatePath, [](eng::Object& root) {
    // The button's callback keeps this reference and tests it, so a press does nothing once the
    // reference is empty.
    eng::Ref<GameOver_UI> panel(root.AddComponent<GameOver_UI>());
    eng::Object* card = panel_parts::Card(*panel_parts::Overlay(root), {840, 640});
    panel_parts::Label(*card, "title", "Game Over", 72, true, {0, -170}, {760, 120});
    panel_parts::Label(*card, "message", "Too many mistakes on this puzzle.", 40, false, {0, -30},
                       {760, 120});
    panel_parts::TextButton(*card, "closeButton", "OK", true, {0, 170}, {400, 140},
                            "GameOver_UI.OnBackButtonPressed", [panel] {
                              if (panel) panel->OnBackButtonPressed();
                            });
  });
}

}  // namespace tess
