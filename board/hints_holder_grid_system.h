// A clue strip's state: its grey overlay and whether the overlay is shown from the start, and
// the danger sign of a line whose marks can no longer fit its clue.
#pragma once
#include "engine/behaviour.h"
#include "engine/object.h"
#include "engine/ref.h"

namespace tess {

class HintsHolder_GridSystem : public eng::Behaviour {
 public:
  eng::Ref<eng::Object> greyImage;  // the strip's child 0
  bool isGreyImageActiveAtStart = false;
  eng::Ref<eng::Object> dangerFrame;  // the strip's child 2
  eng::Ref<eng::Object> hintedBand;   // child 3, shown once the strip is hinted

  // The overlay as the build left it: shown exactly for a line whose clue is 0.
  void RestartColor();
  // Danger: the frame shown and the numbers in the danger colour; otherwise ink.
  void ShowDanger(bool danger);
  bool InDanger() const { return danger_; }
  // The frame, the numbers and the strike marks again in the current mark palette.
  void RepaintMarks();

 private:
  bool danger_ = false;
};

}  // namespace tess
