/*
 * Leads from the set list back to the main menu and registers the list's template, a ShellCard
 * with a close button.
 */
#include "shell/puzzle_set_selection_ui.h"

#include "shell/main_menu_ui.h"
#include "shell/panel_parts.h"

namespace tess {

void PuzzleSETSelection_UI::OnBackButtonPressed() {
  // The menu is shown before this panel is destroyed; if its Show() throws, this panel stays open.
  CloseNavigating<MainMenu_UI>();
}

void PuzzleSETSelection_UI::RegisterTemplate(eng::Engine& engine) {
  engine.RegisterTemplate(kTemplatePath, [](eng::Object& root) {
    // The click handler keeps a Ref, which reads as empty once the panel is destroyed.
    eng::Ref<PuzzleSETSelection_UI> panel(root.AddComponent<PuzzleSETSelection_UI>());
    eng::Animator* anim = nullptr;
    eng::Object* card = panel_parts::ShellCard(root, "Puzzle sets", kPopUpCloseState, kPopUpCloseDelay, &anim);
    panel_parts::TextButton(*card, "closeButton", "Close", true, {0, 330}, {400, 140},
                            "PuzzleSETSelection_UI.OnBackButtonPressed", [panel] {
                              if (panel) panel->OnBackButtonPressed();
                            });
  });
}

}  // namespace tess
