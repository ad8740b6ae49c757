// The colours that tell the board's marks apart where colour is part of the sign: the strike of
// a finished clue, and the danger of a line that cannot fit, a red cross and a marked mistake.
// The colour-blind palette (stored, off at first) swaps the green/red pair for blue/orange,
// which red-green colour blindness keeps apart. Every mark also differs in shape.
#pragma once
#include "engine/math_types.h"
#include "progress/keys/progress_keys.h"

namespace eng {
class KeyValueStore;
}

namespace tess {

class MarkPalette {
 public:
  static constexpr const char* kKey = ProgressKeys::colourBlindPalette;  // 1 = on; absent or 0 = off
  static inline bool colourBlind = false;

  // Reads the stored choice into `colourBlind`.
  static void Load(eng::KeyValueStore& store);
  // Each in the palette chosen, or in the palette `blind` names.
  static eng::Color Strike(bool blind = colourBlind);
  // Frames, crosses and marks drawn in the danger colour.
  static eng::Color Danger(bool blind = colourBlind);
  // Clue numbers in danger: a darker shade of Danger, so that they keep 4.5 : 1 on their strip.
  static eng::Color DangerText(bool blind = colourBlind);
};

}  // namespace tess
