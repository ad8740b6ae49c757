// The board-side controller every board template carries: the clue strips, the cursor
// highlight and the tutorial blocker. Hints and the cheat are connected later.
#pragma once
#include <vector>

#include "engine/behaviour.h"
#include "engine/object.h"
#include "engine/ref.h"
#include "engine/ui_components.h"

namespace tess {

class GridSystem : public eng::Behaviour {
 public:
  static inline eng::Ref<GridSystem> instance;

  std::vector<eng::Ref<eng::Object>> leftHints_Holder;  // row strips, element r for row r
  std::vector<eng::Ref<eng::Object>> topHints_Holder;   // column strips, element c
  eng::Ref<eng::Object> greyLines;
  eng::Ref<eng::Object> blocker;
  eng::Ref<eng::Button> hintButton;
  eng::Ref<eng::Object> hintActivatorButton;

  void Awake() override { instance = this; }
};

}  // namespace tess
