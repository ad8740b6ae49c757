// The daily reward panel.
#pragma once
#include "engine/engine.h"
#include "shell/panel.h"

namespace tess {

class Reward_UI : public Panel<Reward_UI> {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/Rewards Panel_UI";
  eng::Ref<eng::Animator> anim;
  void OnBackButtonPressed(bool playSound);
  // A stand-in template until the panel's own screen is built.
  static void RegisterTemplate(eng::Engine& engine);
};

}  // namespace tess
