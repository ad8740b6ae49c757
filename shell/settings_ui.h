// The settings panel: controls, music and effects, store, help.
#pragma once
#include "engine/engine.h"
#include "shell/panel.h"

namespace tess {

class Settings_UI : public Panel<Settings_UI> {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/Settings Panel";
  eng::Ref<eng::Animator> anim;
  eng::Ref<eng::Object> tutorialCanvas_temp;
  void Start() override;
  void OnBackButtonPressed();
  // A stand-in template until the panel's own screen is built.
  static void RegisterTemplate(eng::Engine& engine);
};

}  // namespace tess
