/*
 * Asks for confirmation before a restart wipes the player's marks, and carries out the reply.
 * RegisterTemplate builds the card and binds its two buttons: one only closes the question with
 * its animation, the other restarts the live board, closes the question and passes a Back press to
 * the pause panel. The scan for marks is static, so it can run before a panel exists.
 */
#include "board/restart_question_ui.h"

#include "board/game_manager.h"
#include "board/pause_panel_ui.h"
#include "shell/look.h"
#include "shell/panel_parts.h"

namespace tess {

// Stops at the first cell that is not WHITE, so every other status counts as a mark. Without a
// live GameManager the answer is false.
bool RestartQuestion_UI::BoardHasMarks() {
  GameManager* gm = GameManager::instance.Get();
  if (!gm) return false;
  const int n = gm->session.side();
  for (int r = 0; r < n; ++r)
    for (int c = 0; c < n; ++c)
      if (gm->session.State(r, c) != CURRENT_STATUS::WHITE) return true;
  return false;
}

// Each instance is tested on its own, so a missing GameManager skips the restart but the closing
// calls still run.
void RestartQuestion_UI::OnClick_START_OVER_Button() {
  if (GameManager* gm = GameManager::instance.Get()) gm->RestartGame();
  CloseImmediately(true);
  if (PausePanel_UI* pause = PausePanel_UI::instance.Get()) pause->OnBackButtonPressed();
}

void RestartQuestion_UI::OnBackButtonPressed() { CloseAnimated(anim.Get(), kPopUpCloseState, kPopUpCloseDelay); }

void RestartQuestion_UI::RegisterTemplate(eng::Engine& engine) {
  engine.RegisterTemplate(kTemplatePath, [](eng::Object& root) {
    eng::Ref<RestartQuestion_UI> panel(root.AddComponent<RestartQuestion_UI>());
    eng::Object* card = panel_parts::Card(*panel_parts::Overlay(root), {840, 560});
    panel->anim = panel_parts::PopAnimator(*card, kPopUpCloseState, kPopUpCloseDelay);
    panel_parts::Label(*card, "startOverTitle", "Start over?", look::kTitle, true, {0, -160}, {760, 90});
    eng::Text* line = panel_parts::Label(*card, "startOverMessage", "Your marks will be cleared.", look::kBody, false, {0, -60}, {760, 70});
    line->color = look::kInkSoft;
    panel_parts::TextButton(*card, "keepPlayingButton", "Keep playing", true, {-195, 130}, {360, 140},
                            "RestartQuestion_UI.OnBackButtonPressed", [panel] {
                              if (panel) panel->OnBackButtonPressed();
                            });
    panel_parts::TextButton(*card, "startOverButton", "Start over", false, {195, 130}, {360, 140},
                            "RestartQuestion_UI.OnClick_START_OVER_Button", [panel] {
                              if (panel) panel->OnClick_START_OVER_Button();
                            });
  });
}

}  // namespace tess
