// The scene the app opens with: keeps the screen awake, shows the version and after two
// seconds moves on to the game scene.
#pragma once
#include "engine/behaviour.h"
#include "engine/engine.h"
#include "engine/ref.h"
#include "engine/ui_components.h"

namespace tess {

class LoadingScene : public eng::Behaviour {
 public:
  static constexpr const char* kName = "Loading";
  static constexpr const char* kNextScene = "Game";
  static constexpr float kDelaySeconds = 2;

  eng::Ref<eng::Text> versionText;

  void Awake() override;
  void Start() override;
  void LoadMyScene();

  // The scene builder registered under kName.
  static void Build(eng::Engine& engine);
};

}  // namespace tess
