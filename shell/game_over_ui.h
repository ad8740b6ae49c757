// The game-over panel: a notice with one close button.
#pragma once
#include "engine/engine.h"
#include "shell/panel.h"

namespace tess {

class GameOver_UI : public Panel<GameOver_UI> {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/GameOver_UI";
  void OnBackButtonPressed();
  static void RegisterTemplate(eng::Engine& engine);
};

}  // namespace tess
