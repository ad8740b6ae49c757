/*
 * Turns the cells a drag enters into cells on one straight line through its first cell.
 */
#include "board/line_lock.h"

#include <cstdlib>

#include "engine/key_value_store.h"

namespace tess {

bool LineLock::Enabled(eng::KeyValueStore& store) { return store.GetInt(kKey, 0) == 1; }

void LineLock::Start(Spot first) {
  first_ = first;
  axis_ = Axis::None;
}

LineLock::Spot LineLock::Follow(Spot entered) {
  if (axis_ == Axis::None) {
    if (entered == first_) return entered;  // still on the first cell
    const int dr = std::abs(entered.row - first_.row), dc = std::abs(entered.col - first_.col);
    // From (2,2), entering (3,4) gives dr 1 and dc 2: Row, so Follow returns (2,4).
    axis_ = dc >= dr ? Axis::Row : Axis::Column;
  }
  return axis_ == Axis::Row ? Spot{first_.row, entered.col} : Spot{entered.row, first_.col};
}

}  // namespace tess
