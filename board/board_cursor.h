// The cursor's highlight (GridSystem.greyLines) over a cell: one placement for taps, drags,
// hints and the D-pad alike.
#pragma once

namespace eng {
class Object;
}

namespace tess {

class BoardCursor {
 public:
  // The highlight takes the anchors, anchored position and size of `rectOf`; nothing when
  // either is missing.
  static void PlaceHighlight(eng::Object* highlight, const eng::Object* rectOf);
  // The same with the live board's highlight.
  static void PlaceHighlight(const eng::Object* rectOf);
};

}  // namespace tess
