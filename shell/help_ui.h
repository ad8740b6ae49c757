// The help panel: how to play, opened from the settings panel.
#pragma once
#include "engine/engine.h"
#include "shell/panel.h"

namespace tess {

class Help_UI : public Panel<Help_UI> {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/HelpPanel_UI";
  eng::Ref<eng::Animator> anim;
  void OnBackButtonPressed();
  static void RegisterTemplate(eng::Engine& engine);
};

}  // namespace tess
