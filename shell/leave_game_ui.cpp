/*
 * Asks whether to leave the game and carries out the answer. The template builds an overlay, a
 * card that pops in and two buttons. Stay shares its handler with the back button and closes with
 * the animation; Leave requests the quit and closes at once.
 */
#include "shell/leave_game_ui.h"

#include "engine/log.h"
#include "shell/panel_parts.h"

namespace tess {

void LeaveGame_UI::OnClick_LEAVE_Button() {
  PlayButtonSound();
  eng::Log::Info("leaving the game");
  engine().RequestQuit();
  CloseImmediately(false);
}

void LeaveGame_UI::OnBackButtonPressed() { CloseAnimated(anim.Get(), kPopUpCloseState, kPopUpCloseDelay); }

void LeaveGame_UI::RegisterTemplate(eng::Engine& engine) {
  engine.RegisterTemplate(kTemplatePath, [](eng::Object& root) {
    // Both button callbacks capture this reference and test it before the call, so a tap does
    // nothing once the reference is empty.
    eng::Ref<LeaveGame_UI> panel(root.AddComponent<LeaveGame_UI>());
    eng::Object* card = panel_parts::Card(*panel_parts::Overlay(root), {840, 520});
    panel->anim = panel_parts::PopAnimator(*card, kPopUpCloseState, kPopUpCloseDelay);
    panel_parts::Label(*card, "title", "Leave the game?", 64, true, {0, -140}, {760, 110});
    panel_parts::TextButton(*card, "stayButton", "Stay", true, {-190, 110}, {340, 140}, "LeaveGame_UI.OnBackButtonPressed",
                            [panel] {
                              if (panel) panel->OnBackButtonPressed();
                            });
    panel_parts::TextButton(*card, "leaveButton", "Leave", false, {190, 110}, {340, 140}, "LeaveGame_UI.OnClick_LEAVE_Button",
                            [panel] {
                              if (panel) panel->OnClick_LEAVE_Button();
                            });
  });
}

}  // namespace tess
