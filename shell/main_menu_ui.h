// The main menu: the mode buttons and the counters.
#pragma once
#include "engine/engine.h"
#include "shell/panel.h"

namespace tess {

class MainMenu_UI : public Panel<MainMenu_UI> {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/MainMenu_UI";
  void OnBackButtonPressed();
  // A stand-in template until the panel's own screen is built.
  static void RegisterTemplate(eng::Engine& engine);
};

}  // namespace tess
