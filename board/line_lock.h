// Line-locked drags (a stored setting, off unless the player turns it on): once a drag leaves
// its first cell it keeps to that cell's row or column, so a shaky finger paints a straight
// line rather than a staircase.
#pragma once
#include "progress/keys/progress_keys.h"

namespace eng {
class KeyValueStore;
}

namespace tess {

class LineLock {
 public:
  static constexpr const char* kKey = ProgressKeys::lineLockedDrags;  // 1 = on; absent or 0 = off
  static bool Enabled(eng::KeyValueStore& store);

  enum class Axis { None, Row, Column };
  struct Spot {
    int row = 0, col = 0;
    bool operator==(const Spot&) const = default;
  };

  // The first cell of a press.
  void Start(Spot first);
  // The cell a drag that entered `entered` acts on. The first cell entered away from the start
  // picks the line: the way it moved further (a tie keeps the row); from then on every entry is
  // taken to the cell of the locked line across from it.
  Spot Follow(Spot entered);
  Axis axis() const { return axis_; }

 private:
  Spot first_;
  Axis axis_ = Axis::None;
};

}  // namespace tess
