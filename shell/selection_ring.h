// A rounded ring round a tool button that shows while the button's Outline is enabled. The game
// switches the selected tool through the Outline; the toolkit draws an Outline as a square
// frame, which leaves the rounded button's corners showing through it.
#pragma once
#include "engine/behaviour.h"
#include "engine/object.h"
#include "engine/ref.h"

namespace tess {

class SelectionRing : public eng::Behaviour {
 public:
  eng::Ref<eng::Object> ring;
  // Adds the ring (a child of `button`) and hides the button's square Outline.
  static SelectionRing* Attach(eng::Object& button);
  void Update() override;
  std::string ClassName() const override { return "SelectionRing"; }
};

}  // namespace tess
