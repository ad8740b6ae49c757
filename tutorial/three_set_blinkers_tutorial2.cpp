/*
 * Adds up frame time and, once it passes changeAfter, hides the current set and shows the next,
 * wrapping round.
 */
#include "tutorial/three_set_blinkers_tutorial2.h"

#include "engine/engine.h"

namespace tess {

void ThreeSetBlinkers_Tutorial2::Update() {
  timer += engine().DeltaTime();
  if (!(timer > changeAfter) || sets.empty()) return;
  timer = 0;
  const size_t count = sets.size();
  // An index outside the list is treated as 0.
  const size_t at = index >= 0 && static_cast<size_t>(index) < count ? static_cast<size_t>(index) : 0;
  if (eng::Object* o = sets[at].Get()) o->SetActive(false);
  index = static_cast<int>((at + 1) % count);
  if (eng::Object* o = sets[static_cast<size_t>(index)].Get()) o->SetActive(true);
}

}  // namespace tess
