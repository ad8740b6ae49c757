// A clue strip's state: its grey overlay and whether the overlay is shown from the start.
#pragma once
#include "engine/behaviour.h"
#include "engine/object.h"
#include "engine/ref.h"

namespace tess {

class HintsHolder_GridSystem : public eng::Behaviour {
 public:
  eng::Ref<eng::Object> greyImage;  // the strip's child 0
  bool isGreyImageActiveAtStart = false;

  // The overlay as the build left it: shown exactly for a line whose clue is 0.
  void RestartColor();
};

}  // namespace tess
