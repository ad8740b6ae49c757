/*
 * Works out on each Update whether the mark should show and switches it only when that differs; an
 * empty reference in after holds nothing back.
 */
#include "tutorial/tutorial_square_mark.h"

#include "board/cell.h"
#include "engine/object.h"

namespace tess {

void TutorialSquareMark::Update() {
  eng::Object* shown = mark.Get();
  const Cell* cell = square.Get();
  if (!shown || !cell) return;
  bool visible = cell->currentStatus == CURRENT_STATUS::WHITE;
  for (const eng::Ref<Cell>& other : after)
    if (const Cell* c = other.Get(); c && c->currentStatus == CURRENT_STATUS::WHITE) visible = false;
  if (shown->activeSelf() != visible) shown->SetActive(visible);
}

}  // namespace tess
