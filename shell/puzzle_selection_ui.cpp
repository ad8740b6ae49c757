/*
 * Closes the puzzle list by one of two routes and registers its template. Going back opens the
 * previous panel before this one is destroyed, while going on to the board opens nothing.
 */
#include "shell/puzzle_selection_ui.h"

#include "shell/main_menu_ui.h"
#include "shell/puzzle_set_selection_ui.h"
#include "tutorial/tutorial_manager.h"
#include "shell/panel_parts.h"

namespace tess {

void PuzzleSelection_UI::OnBackButtonPressed() {
  // During a tutorial the way back skips the set list.
  if (TutorialManager::IsTutorial())
    CloseNavigating<MainMenu_UI>();
  else
    CloseNavigating<PuzzleSETSelection_UI>();
}

// Destroys directly instead of through CloseImmediately, so there is no button sound and
// IsClosing() stays false.
void PuzzleSelection_UI::OnNextPanel() { engine().Destroy(gameObject()); }

void PuzzleSelection_UI::RegisterTemplate(eng::Engine& engine) {
  engine.RegisterTemplate(kTemplatePath, [](eng::Object& root) {
    eng::Ref<PuzzleSelection_UI> panel(root.AddComponent<PuzzleSelection_UI>());
    eng::Animator* anim = nullptr;
    // Both ways out destroy the panel without an animation, so the animator is not stored on it;
    // it still plays the opening pop.
    eng::Object* card = panel_parts::ShellCard(root, "Puzzles", kPopUpCloseState, kPopUpCloseDelay, &anim);
    panel_parts::TextButton(*card, "closeButton", "Close", true, {0, 330}, {400, 140},
                            "PuzzleSelection_UI.OnBackButtonPressed", [panel] {
                              if (panel) panel->OnBackButtonPressed();
                            });
  });
}

}  // namespace tess
