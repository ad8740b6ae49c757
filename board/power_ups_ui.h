// The power-up panel shown before play on boards larger than 5 x 5. A stand-in until the bomb
// and grid power-ups are connected: an empty panel.
#pragma once
#include "engine/engine.h"
#include "shell/panel.h"

namespace tess {

class PowerUps_UI : public Panel<PowerUps_UI> {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/PowerrUp_UI";
  static void RegisterTemplate(eng::Engine& engine) {
    engine.RegisterTemplate(kTemplatePath, [](eng::Object& root) { root.AddComponent<PowerUps_UI>(); });
  }
};

}  // namespace tess
