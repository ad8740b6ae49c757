// The in-game pause panel: resume, restart the puzzle, or go home.
#pragma once
#include "engine/engine.h"
#include "shell/panel.h"

namespace tess {

class PausePanel_UI : public Panel<PausePanel_UI> {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/Pause Panel_UI";
  eng::Ref<eng::Animator> anim;
  // The tutorial overlay this panel hid when it opened, or none.
  eng::Ref<eng::Object> tutorialCanvas_temp;

  void Start() override;
  void OnBackButtonPressed();
  void On_HOME_Pressed();
  // Leaves the puzzle for the main menu: banner and its frame hidden, the scene reloaded.
  static void GoHome();
  // Back on a won board, which has no pause button: until the completion screen leads on, it
  // goes home. False when no won board is shown.
  static bool LeaveWonBoard();
  // Restarts the board; on a board with marks it asks first.
  void On_RESTART_Pressed();
  static void RegisterTemplate(eng::Engine& engine);
};

}  // namespace tess
