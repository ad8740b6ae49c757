// The question a restart asks on a board with marks: start over, or keep playing.
#pragma once
#include "engine/engine.h"
#include "shell/panel.h"

namespace tess {

class RestartQuestion_UI : public Panel<RestartQuestion_UI> {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/RestartQuestion_UI";
  eng::Ref<eng::Animator> anim;

  // True when the live board holds a mark the restart would clear.
  static bool BoardHasMarks();
  // Restarts the board and closes the question and the pause panel under it.
  void OnClick_START_OVER_Button();
  void OnBackButtonPressed();  // keep playing: back to the pause panel
  static void RegisterTemplate(eng::Engine& engine);
};

}  // namespace tess
