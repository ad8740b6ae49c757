// The question the back button asks on the first screen: leave the game, or stay.
#pragma once
#include "engine/engine.h"
#include "shell/panel.h"

namespace tess {

class LeaveGame_UI : public Panel<LeaveGame_UI> {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/LeaveGame_UI";
  eng::Ref<eng::Animator> anim;
  // False where the game cannot end itself (a web page): back on the first screen then asks
  // nothing.
  static inline bool canLeave = true;

  void OnClick_LEAVE_Button();
  void OnBackButtonPressed();  // stay
  static void RegisterTemplate(eng::Engine& engine);
};

}  // namespace tess
