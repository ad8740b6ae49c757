// Shows its sets one at a time, each for a little over `changeAfter` seconds, round and round.
#pragma once
#include <vector>

#include "engine/behaviour.h"
#include "engine/ref.h"

namespace tess {

class ThreeSetBlinkers_Tutorial2 : public eng::Behaviour {
 public:
  float timer = 0;
  float changeAfter = 0.5f;
  int index = 0;
  std::vector<eng::Ref<eng::Object>> sets;
  void Update() override;
};

}  // namespace tess
