#include "board/cell_event_button.h"

#include "board/button_handler.h"
#include "board/cell.h"
#include "board/game_manager.h"
#include "board/line_lock.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/ref.h"
#include "engine/ui_components.h"

namespace tess {

namespace {
// One press at a time: the lock belongs to the press, which its first cell starts.
LineLock& PressLock() {
  static LineLock lock;
  return lock;
}
}  // namespace

void Cell_EventButton::Attached() {
  eng::Object* self = gameObject();
  auto* receiver = self->GetComponent<eng::PointerReceiver>();
  if (!receiver) receiver = self->AddComponent<eng::PointerReceiver>();
  eng::Ref<Cell_EventButton> ref(this);
  receiver->onPointerEnter.Add("Cell_EventButton.OnPointerEnter", [ref] {
    if (Cell_EventButton* b = ref.Get(); b && b->enabled) b->OnPointerEnter();
  });
}

Cell* Cell_EventButton::OwningCell() const {
  for (eng::Object* o = gameObject(); o; o = o->Parent())
    if (Cell* cell = o->GetComponent<Cell>()) return cell;
  return nullptr;
}

void Cell_EventButton::OnPointerEnter() {
  Cell* cell = OwningCell();
  GameManager* gm = GameManager::instance.Get();
  if (!cell || !gm) return;
  // A won board is the picture being revealed and stored: no touch may change it.
  if (gm->hasGameWon()) return;
  // A square the play's filter keeps from being cleared by a stroke takes no part in the press.
  if (cell->currentStatus != CURRENT_STATUS::WHITE && gm->session.Contains(cell->rowNum, cell->colNum) &&
      !gm->session.Allows(Move{{{cell->rowNum, cell->colNum}}, CURRENT_STATUS::WHITE, MoveSource::stroke}, cell->rowNum,
                          cell->colNum, cell->currentStatus, CURRENT_STATUS::WHITE))
    return;
  if (!gm->isTouchControlSelected) {
    // D-pad mode: a touch marks nothing; the press's first cell takes the cursor.
    if (!gm->objectWhenMouseDown) {
      gm->objectWhenMouseDown = gameObject()->Parent();
      if (ButtonHandler* b = ButtonHandler::instance.Get()) b->MoveCursorTo(cell->gameObject());
    }
    return;
  }
  if (!gm->objectWhenMouseDown) {
    // The first cell of a press: a tap with the selected tool. A tap that clears a mark sets
    // lastOperation to 0, which turns the rest of this drag into clearing.
    gm->objectWhenMouseDown = gameObject()->Parent();
    gm->session.OpenStroke();
    PressLock().Start({cell->rowNum, cell->colNum});
    cell->OnClick_Cell(gameObject(), false);
    return;
  }
  if (LineLock::Enabled(engine().store())) {
    const LineLock::Spot on = PressLock().Follow({cell->rowNum, cell->colNum});
    if (Cell* locked = gm->CellAt(on.row, on.col)) cell = locked;
  }
  if (gm->lastOperation == 0)
    cell->MakeCellWhite();
  else
    cell->CellPressed_throughInputDrag();
}

}  // namespace tess
