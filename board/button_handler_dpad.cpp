// ButtonHandler's D-pad: the direction buttons, the hold timer and its repeat, and the D-pad's
// own fill and cross buttons.
#include <cmath>

#include "board/board_cursor.h"
#include "board/button_handler.h"
#include "board/cell.h"
#include "board/dpad_step.h"
#include "board/game_manager.h"
#include "board/grid_system.h"
#include "engine/engine.h"
#include "engine/routine.h"

namespace tess {

namespace {

Cell* CellOf(eng::Object* o) { return o ? o->GetComponent<Cell>() : nullptr; }

void SetMarker(eng::Object* cell, bool shown) {
  // A cell's own marker, its second child named "Cursor", where the template gives cells one;
  // boards that draw one cursor frame over greyLines have none, and their second child is a
  // look that must not be switched.
  if (!cell || cell->ChildCount() < 2) return;
  eng::Object* marker = cell->GetChild(1);
  if (marker->name == "Cursor") marker->SetActive(shown);
}

}  // namespace

void ButtonHandler::On_Up_Button_down() { dpad_pressed = true; directionToMove = 1; }
void ButtonHandler::On_Down_Button_down() { dpad_pressed = true; directionToMove = 2; }
void ButtonHandler::On_Right_Button_down() { dpad_pressed = true; directionToMove = 3; }
void ButtonHandler::On_Left_Button_down() { dpad_pressed = true; directionToMove = 4; }
void ButtonHandler::On_Up_Button_up() { dpad_pressed = false; dpad_timer = 0; }
void ButtonHandler::On_Down_Button_up() { dpad_pressed = false; dpad_timer = 0; }
void ButtonHandler::On_Right_Button_up() { dpad_pressed = false; dpad_timer = 0; }
void ButtonHandler::On_Left_Button_up() { dpad_pressed = false; dpad_timer = 0; }

// A held fill or cross key is a stroke: what it marks while held is one undo step.
void ButtonHandler::On_BOX_DOWN_DPAD() {
  if (GameManager* gm = GameManager::instance.Get(); gm && !isBoxPressed_onDpad && !isCrossPressed_onDpad)
    gm->session.OpenStroke();
  isBoxPressed_onDpad = true;
  dpad_markedWhileHeld = false;
  dpad_holdStart = currentSelectedObject;
}
void ButtonHandler::On_CROSS_DOWN_DPAD() {
  if (GameManager* gm = GameManager::instance.Get(); gm && !isBoxPressed_onDpad && !isCrossPressed_onDpad)
    gm->session.OpenStroke();
  isCrossPressed_onDpad = true;
  dpad_markedWhileHeld = false;
  dpad_holdStart = currentSelectedObject;
}
void ButtonHandler::On_BOX_UP_DPAD() {
  isBoxPressed_onDpad = false;
  if (GameManager* gm = GameManager::instance.Get()) {
    gm->lastOperation = -1;
    if (!isCrossPressed_onDpad) gm->session.CloseStroke();
  }
  if (!isCrossPressed_onDpad) dpad_holdStart.Reset();
}
void ButtonHandler::On_CROSS_UP_DPAD() {
  isCrossPressed_onDpad = false;
  if (GameManager* gm = GameManager::instance.Get()) {
    gm->lastOperation = -1;
    if (!isBoxPressed_onDpad) gm->session.CloseStroke();
  }
  if (!isBoxPressed_onDpad) dpad_holdStart.Reset();
}

void ButtonHandler::OnClick_Box_Button_DPAD() {
  GameManager* gm = GameManager::instance.Get();
  if (!gm || gm->hasGameWon()) return;
  gm->isboxSelected = true;
  // After painting a stroke the release would otherwise toggle the stroke's last cell back.
  if (dpad_markedWhileHeld) {
    dpad_markedWhileHeld = false;
    return;
  }
  if (dpad_timer < dpad_timer_max)
    if (Cell* cell = CellOf(currentSelectedObject.Get())) cell->OnClick_Cell(nullptr, false);
}

void ButtonHandler::OnClick_CrossButton_DPAD() {
  GameManager* gm = GameManager::instance.Get();
  if (!gm || gm->hasGameWon()) return;
  gm->isboxSelected = false;
  // After painting a stroke the release would otherwise toggle the stroke's last cell back.
  if (dpad_markedWhileHeld) {
    dpad_markedWhileHeld = false;
    return;
  }
  if (dpad_timer < dpad_timer_max)
    if (Cell* cell = CellOf(currentSelectedObject.Get())) cell->OnClick_Cell(nullptr, false);
}

void ButtonHandler::DPAD_Functionality(int n) {
  GameManager* gm = GameManager::instance.Get();
  eng::Object* cursor = currentSelectedObject.Get();
  Cell* cell = CellOf(cursor);
  eng::Object* grid = gm ? gm->currentActiveGrid.Get() : nullptr;
  if (!cell || !grid) return;
  const int side = 5 * (static_cast<int>(gm->puzzle_Size) + 1);
  const int k = GameManager::ExtractNumber(cursor->name);
  DpadStep step = StepDpad(k, side, cell->colNum, n);
  if (step.moved) {
    // The target comes from a cell's name: check it against the board before using it.
    if (step.target < 1 || static_cast<size_t>(step.target) > grid->ChildCount()) return;
    eng::Object* next = grid->GetChild(static_cast<size_t>(step.target - 1));
    SetMarker(cursor, false);
    currentSelectedObject = next;
    SetMarker(next, true);
  }
  if (step.placeHighlight) BoardCursor::PlaceHighlight(currentSelectedObject.Get());
}

void ButtonHandler::MoveCursorTo(eng::Object* cell) {
  if (!CellOf(cell)) return;
  SetMarker(currentSelectedObject.Get(), false);
  currentSelectedObject = cell;
  SetMarker(cell, true);
  BoardCursor::PlaceHighlight(cell);
}

void ButtonHandler::MarkHoldStart(eng::Object* from, bool eraseAsTool) {
  // Only the first move of a hold, and only when the cursor left the cell: a hold that never
  // moves is a tap, which its click makes.
  eng::Object* start = dpad_holdStart.Get();
  if (!start || start != from || from == currentSelectedObject.Get()) return;
  dpad_holdStart.Reset();
  GameManager* gm = GameManager::instance.Get();
  Cell* cell = CellOf(start);
  if (!gm || !cell) return;
  eng::Ref<eng::Object> cursor = currentSelectedObject;
  if (gm->lastOperation != 0)
    cell->CellPressed_throughDpad();
  else if (eraseAsTool)
    cell->MakeCellWhite();
  else
    cell->MakeCellWhite_throughDPAD();
  // Marking moves the cursor onto the cell it marks; the cursor stays where the step took it.
  if (eng::Object* c = cursor.Get()) {
    currentSelectedObject = cursor;
    BoardCursor::PlaceHighlight(c);
  }
}

void ButtonHandler::OnClik_D_PAD_Button(int n) {
  if (!(dpad_timer < dpad_timer_max)) return;
  eng::Object* from = currentSelectedObject.Get();
  DPAD_Functionality(n);
  GameManager* gm = GameManager::instance.Get();
  if (!gm || gm->hasGameWon() || gm->isTouchControlSelected || !(isBoxPressed_onDpad || isCrossPressed_onDpad)) return;
  Cell* cell = CellOf(currentSelectedObject.Get());
  if (!cell) return;
  MarkHoldStart(from, false);
  dpad_markedWhileHeld = true;
  if (gm->lastOperation != 0)
    cell->CellPressed_throughDpad();
  else
    cell->MakeCellWhite_throughDPAD();
}

void ButtonHandler::UpdateDpadHold() {
  // The hold is counted in whole ticks, straight from the frame's step: a float sum of 1/60 s
  // frames reaches 1.25 s one frame late.
  if (dpad_timer == 0) dpad_heldTicks = 0;
  if (!dpad_pressed || !(dpad_timer < dpad_timer_max)) return;
  dpad_heldTicks += engine().DeltaTicks();
  dpad_timer = static_cast<float>(static_cast<double>(dpad_heldTicks) / eng::Engine::kTicksPerSecond);
  if (dpad_heldTicks >= eng::detail::SecondsToTicks(dpad_timer_max)) {
    if (dpad_timer < dpad_timer_max) dpad_timer = dpad_timer_max;
    StartRoutine("waitAndMoveDpad", waitAndMoveDpad());
  }
}

eng::Routine ButtonHandler::waitAndMoveDpad() {
  float t = kDpadRepeatStart;
  while (dpad_pressed) {
    t = NextDpadRepeatWait(t);
    eng::Object* from = currentSelectedObject.Get();
    DPAD_Functionality(directionToMove);
    if (isBoxPressed_onDpad || isCrossPressed_onDpad) {
      GameManager* gm = GameManager::instance.Get();
      if (Cell* cell = CellOf(currentSelectedObject.Get()); cell && gm && !gm->hasGameWon()) {
        MarkHoldStart(from, true);
        dpad_markedWhileHeld = true;
        if (gm->lastOperation != 0)
          cell->CellPressed_throughDpad();
        else
          cell->MakeCellWhite();
      }
    }
    co_await eng::WaitSeconds{t};
  }
}

}  // namespace tess
