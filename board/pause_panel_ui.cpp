/*
 * Builds the pause card with its three buttons and answers their presses. Opening hides the
 * tutorial overlay, and both resuming and a restart that needs no question bring it back through
 * the same closing method. Going home reloads the active scene instead, and is shared with the
 * back action on a won board.
 */
#include "board/pause_panel_ui.h"

#include "board/game_manager.h"
#include "board/restart_question_ui.h"
#include "services/ads_manager.h"
#include "shell/panel_parts.h"

namespace tess {

void PausePanel_UI::Start() { HideTutorialOverlay(tutorialCanvas_temp); }

void PausePanel_UI::OnBackButtonPressed() {
  RestoreTutorialOverlay(tutorialCanvas_temp);
  CloseAnimated(anim.Get(), kPopUpCloseState, kPopUpCloseDelay);
}

void PausePanel_UI::On_HOME_Pressed() { GoHome(); }

// Static, since LeaveWonBoard needs it with no panel open. The ads manager, the game manager and
// the banner frame may each be missing without stopping the reload.
void PausePanel_UI::GoHome() {
  if (AdsManager* ads = AdsManager::Instance.Get()) ads->HideBannerAd();
  if (GameManager* gm = GameManager::instance.Get())
    if (eng::Object* border = gm->bannerBorder.Get()) border->SetActive(false);
  PlayButtonSound();
  // The reload takes every panel and the board with it; the pause panel is not closed first.
  eng::Engine& engine = eng::Engine::Current();
  engine.LoadScene(engine.ActiveSceneName());
}

// When it returns false nothing has been changed.
bool PausePanel_UI::LeaveWonBoard() {
  GameManager* gm = GameManager::instance.Get();
  if (!gm || !gm->hasGameWon()) return false;
  GoHome();
  return true;
}

void PausePanel_UI::On_RESTART_Pressed() {
  // Marks are work: the restart asks first, and its question restarts and closes this panel.
  if (RestartQuestion_UI::BoardHasMarks()) {
    RestartQuestion_UI::Show();
    return;
  }
  if (GameManager* gm = GameManager::instance.Get()) gm->RestartGame();
  OnBackButtonPressed();
}

void PausePanel_UI::RegisterTemplate(eng::Engine& engine) {
  engine.RegisterTemplate(kTemplatePath, [](eng::Object& root) {
    eng::Ref<PausePanel_UI> panel(root.AddComponent<PausePanel_UI>());
    eng::Object* card = panel_parts::Card(*panel_parts::Overlay(root), {840, 900});
    panel->anim = panel_parts::PopAnimator(*card, kPopUpCloseState, kPopUpCloseDelay);
    panel_parts::Label(*card, "title", "Paused", 72, true, {0, -330}, {760, 120});
    // The buttons keep a Ref and look the panel up at each press, so a press does nothing once
    // Get() yields no panel.
    auto bind = [panel](void (PausePanel_UI::*handler)()) {
      return [panel, handler] {
        if (PausePanel_UI* p = panel.Get()) (p->*handler)();
      };
    };
    // The three buttons are 140 high and placed 180 apart (-130, 50, 230), which leaves 40 between
    // them.
    panel_parts::TextButton(*card, "resumeButton", "Resume", true, {0, -130}, {560, 140},
                            "PausePanel_UI.OnBackButtonPressed", bind(&PausePanel_UI::OnBackButtonPressed));
    panel_parts::TextButton(*card, "restartButton", "Restart", false, {0, 50}, {560, 140},
                            "PausePanel_UI.On_RESTART_Pressed", bind(&PausePanel_UI::On_RESTART_Pressed));
    panel_parts::TextButton(*card, "homeButton", "Home", false, {0, 230}, {560, 140},
                            "PausePanel_UI.On_HOME_Pressed", bind(&PausePanel_UI::On_HOME_Pressed));
  });
}

}  // namespace tess
