// The game scene "Game": the board canvas and its camera, the main canvas with the counters
// and in-game controls, and the controllers created with them.
#pragma once
#include "engine/engine.h"

namespace tess {

struct GameScene {
  static constexpr const char* kName = "Game";
  static void Build(eng::Engine& engine);
};

}  // namespace tess
