// Alpha, interactability and raycast blocking for a whole subtree.
#pragma once
#include "engine/ui_revision.h"
#include "engine/component.h"

namespace eng {

class CanvasGroup : public Component {
 public:
  ComponentKind WidgetKind() const override { return ComponentKind::CanvasGroup; }
  Tracked<float> alpha = 1;
  Tracked<bool> interactable = true;
  Tracked<bool> blocksRaycasts = true;
};

}  // namespace eng
