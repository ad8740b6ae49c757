// The list of puzzle sets of the chosen mode.
#pragma once
#include "engine/engine.h"
#include "shell/panel.h"

namespace tess {

class PuzzleSETSelection_UI : public Panel<PuzzleSETSelection_UI> {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/Puzzle SET Selection Panel UI";
  void OnBackButtonPressed();
  // A stand-in template until the panel's own screen is built.
  static void RegisterTemplate(eng::Engine& engine);
};

}  // namespace tess
