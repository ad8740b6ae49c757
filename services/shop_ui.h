// The shop panel. A stand-in until the shop is connected: an empty panel.
#pragma once
#include "engine/engine.h"
#include "shell/panel.h"

namespace tess {

class Shop_UI : public Panel<Shop_UI> {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/ShopPanel_UI";
  static void RegisterTemplate(eng::Engine& engine) {
    engine.RegisterTemplate(kTemplatePath, [](eng::Object& root) { root.AddComponent<Shop_UI>(); });
  }
};

}  // namespace tess
