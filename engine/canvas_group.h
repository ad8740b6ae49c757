// Alpha, interactability and raycast blocking for a whole subtree.
#pragma once
#include "engine/component.h"

namespace eng {

class CanvasGroup : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
};

}  // namespace eng
