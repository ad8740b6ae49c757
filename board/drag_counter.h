// The drag counter (a stored setting, off unless the player turns it on): while a stroke is
// dragged over a board of 10 x 10 or more, a small label near the finger says how many cells
// long the stroke is, so that long runs need no counting.
#pragma once
#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/ui_components.h"
#include "progress/keys/progress_keys.h"

namespace tess {

class DragCounter : public eng::Behaviour {
 public:
  static constexpr const char* kKey = ProgressKeys::dragCounter;  // 1 = on; absent or 0 = off
  static constexpr int kMinSide = 10;
  eng::Ref<eng::Object> label;  // on the main canvas, hidden between strokes
  eng::Ref<eng::Text> labelText;

  void Update() override;
  // Cells from the stroke's first cell to the one under the finger, both counted, along the
  // longer of the two directions (a stroke runs along one line); 0 when there is no stroke.
  static int StrokeLength(int fromRow, int fromCol, int toRow, int toCol);

 private:
  void Hide();
};

}  // namespace tess
