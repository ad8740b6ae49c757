// GameManager's end of a press: the release of the primary pointer forgets where it began.
#include "board/game_manager.h"
#include "engine/ui_system.h"

namespace tess {

void GameManager::HandlePointerRelease() {
  eng::UiSystem* ui = engine().GetService<eng::UiSystem>();
  // Every release ends the press, also one pressed in the same frame: input reaches the cells
  // before this update, so the press has been seen already and must not leak into the next.
  if (!ui || !ui->PrimaryReleasedThisFrame()) return;
  objectWhenMouseDown.Reset();
  lastOperation = -1;
}

}  // namespace tess
