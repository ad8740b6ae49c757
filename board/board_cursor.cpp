/*
 * Lays the highlight over a cell by copying four rect fields and leaving the rest alone; the
 * one-argument form passes null when no grid is live, which the null check turns into a no-op.
 */
#include "board/board_cursor.h"

#include "board/grid_system.h"
#include "engine/object.h"

namespace tess {

void BoardCursor::PlaceHighlight(eng::Object* highlight, const eng::Object* rectOf) {
  if (!highlight || !rectOf) return;
  highlight->rect.anchorMin = rectOf->rect.anchorMin;
  highlight->rect.anchorMax = rectOf->rect.anchorMax;
  highlight->rect.anchoredPosition = rectOf->rect.anchoredPosition;
  highlight->rect.sizeDelta = rectOf->rect.sizeDelta;
}

void BoardCursor::PlaceHighlight(const eng::Object* rectOf) {
  GridSystem* grid = GridSystem::instance.Get();
  PlaceHighlight(grid ? grid->greyLines.Get() : nullptr, rectOf);
}

}  // namespace tess
