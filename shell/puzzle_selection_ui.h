// The list of puzzles of one set.
#pragma once
#include "engine/engine.h"
#include "shell/panel.h"

namespace tess {

class PuzzleSelection_UI : public Panel<PuzzleSelection_UI> {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/Puzzle Selection Panel";
  void OnBackButtonPressed();
  // Leaves the list for the board: destroyed, nothing opened.
  void OnNextPanel();
  // A stand-in template until the panel's own screen is built.
  static void RegisterTemplate(eng::Engine& engine);
};

}  // namespace tess
