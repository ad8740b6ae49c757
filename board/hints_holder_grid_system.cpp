/*
 * Puts a clue strip's grey overlay back to its starting visibility.
 */
#include "board/hints_holder_grid_system.h"

namespace tess {

void HintsHolder_GridSystem::RestartColor() {
  if (eng::Object* g = greyImage.Get()) g->SetActive(isGreyImageActiveAtStart);
}

}  // namespace tess
