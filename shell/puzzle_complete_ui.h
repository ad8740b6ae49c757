// The completion panel shown after the picture reveal.
#pragma once
#include "engine/engine.h"
#include "shell/panel.h"

namespace tess {

class PuzzleComplete_UI : public Panel<PuzzleComplete_UI> {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/Puzzle Complete Panel";
  eng::Ref<eng::Animator> anim;
  static eng::Object* PanelParent() { return GameManagerMainCanvas(); }
  void OnBackButtonPressed();
  // A stand-in template until the panel's own screen is built.
  static void RegisterTemplate(eng::Engine& engine);
};

}  // namespace tess
