// The settings panel: controls, music and effects, store, help.
#pragma once
#include <functional>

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
  // Store and apply the control scheme: touch (0) or D-pad (1).
  void OnClick_TOUCH_CONTROLS();
  void OnClick_DPAD_CONTROLS();
  // Shows the chosen scheme's controls on the board; the session controller sets it.
  static inline std::function<void(bool touch)> applyControls;
  // A stand-in template until the panel's own screen is built.
  static void RegisterTemplate(eng::Engine& engine);
};

}  // namespace tess
