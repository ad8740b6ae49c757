/*
 * Registers a template that builds the help card with its texts and close button, and closes the
 * panel with an animation. The button calls the same handler that the back key reaches.
 */
#include "shell/help_ui.h"

#include "shell/panel_parts.h"

namespace tess {

// The state and delay are the ones given to PopAnimator in the template; change them together, or
// the panel closes out of step with its animation.
void Help_UI::OnBackButtonPressed() { CloseAnimated(anim.Get(), kSettingsCloseState, kSettingsCloseDelay); }

void Help_UI::RegisterTemplate(eng::Engine& engine) {
  engine.RegisterTemplate(kTemplatePath, [](eng::Object& root) {
    // The button's handler keeps this reference, which it tests before use, so a click after the
    // panel is gone does nothing.
    eng::Ref<Help_UI> panel(root.AddComponent<Help_UI>());
    eng::Object* card = panel_parts::Card(*panel_parts::Overlay(root), {920, 1300});
    panel->anim = panel_parts::PopAnimator(*card, kSettingsCloseState, kSettingsCloseDelay);
    panel_parts::Label(*card, "title", "How to play", 72, true, {0, -540}, {840, 120});
    panel_parts::Label(*card, "body",
                       "The numbers beside each row and above each column give the runs of "
                       "filled squares in that line, in order, with at least one empty square "
                       "between runs.\n\nFill a square with the fill tool, mark one you know is "
                       "empty with the cross tool. Press and drag to mark a whole line.\n\n"
                       "When every clue is struck, the picture is revealed.",
                       40, false, {0, -80}, {820, 740});
    // The licences of the traced pictures ask for their credit where the game shows itself.
    panel_parts::Label(*card, "credits",
                       "Pictures: our own, and traced from OpenMoji (CC BY-SA 4.0) and Twemoji "
                       "(CC BY 4.0). Details in credits.txt beside the puzzles.",
                       30, false, {0, 370}, {820, 140});
    // PressBack finds this button by the ending ".OnBackButtonPressed" of its listener name.
    // Renaming it would stop Escape from closing the panel.
    panel_parts::TextButton(*card, "closeButton", "Close", true, {0, 520}, {400, 140},
                            "Help_UI.OnBackButtonPressed", [panel] {
                              if (panel) panel->OnBackButtonPressed();
                            });
  });
}

}  // namespace tess
