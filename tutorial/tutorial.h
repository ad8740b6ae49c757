// The live tutorial overlay: its step panels in order; panel k is shown while the tutorial's
// step is k. Ending with the overlay gives the player's own controls back.
#pragma once
#include <vector>

#include "engine/behaviour.h"
#include "engine/engine.h"
#include "engine/ref.h"

namespace tess {

class Tutorial : public eng::Behaviour {
 public:
  std::vector<eng::Ref<eng::Object>> steps;
  void OnDestroy() override;

  // The two overlays, "Prefabs/Tutorial_1" (Orange Tree) and "Prefabs/Tutorial_2" (Eye).
  static void RegisterTemplates(eng::Engine& engine);
};

}  // namespace tess
