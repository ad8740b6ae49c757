// The cover shown while a board is built.
#pragma once
#include <string>
#include <vector>

#include "engine/engine.h"
#include "shell/panel.h"

namespace tess {

class LoadingPanel_UI : public Panel<LoadingPanel_UI> {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/Loading Panel UI";
  static inline const std::vector<std::string> kSpokenTitle{"loadingText"};
  static eng::Object* PanelParent() { return GameManagerMainCanvas(); }
  void OnBackButtonPressed();
  static void RegisterTemplate(eng::Engine& engine);
};

}  // namespace tess
