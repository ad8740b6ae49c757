#include "board/drag_counter.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "board/cell.h"
#include "board/game_manager.h"
#include "engine/engine.h"
#include "engine/key_value_store.h"
#include "engine/ui_system.h"

namespace tess {

namespace {

// The cell whose touch receiver is at the screen point, or null.
const Cell* CellUnder(eng::UiSystem& ui, eng::Vec2 at) {
  for (eng::Object* o = ui.HitTest(at); o; o = o->Parent())
    if (const Cell* cell = o->GetComponent<Cell>()) return cell;
  return nullptr;
}

}  // namespace

int DragCounter::StrokeLength(int fromRow, int fromCol, int toRow, int toCol) {
  if (fromRow < 0 || fromCol < 0 || toRow < 0 || toCol < 0) return 0;
  return std::max(std::abs(toRow - fromRow), std::abs(toCol - fromCol)) + 1;
}

void DragCounter::Hide() {
  if (eng::Object* o = label.Get(); o && o->activeSelf()) o->SetActive(false);
}

void DragCounter::Update() {
  GameManager* gm = GameManager::instance.Get();
  auto* ui = engine().GetService<eng::UiSystem>();
  eng::Object* shown = label.Get();
  // The pointer first: a frame with no press (the idle board's countdown) reads no store.
  if (!gm || !ui || !shown || !ui->PointerHeld() || engine().store().GetInt(kKey, 0) != 1 ||
      gm->currPuzzleSize < kMinSide || !gm->isTouchControlSelected || gm->hasGameWon()) {
    Hide();
    return;
  }
  const eng::Object* start = gm->objectWhenMouseDown.Get();
  const Cell* from = start ? start->GetComponent<Cell>() : nullptr;
  const Cell* to = CellUnder(*ui, ui->PointerPosition());
  const int length = from && to ? StrokeLength(from->rowNum, from->colNum, to->rowNum, to->colNum) : 0;
  // A tap is no stroke: the count shows from the second cell on.
  if (length < 2) {
    Hide();
    return;
  }
  if (eng::Text* t = labelText.Get(); t && t->text != std::to_string(length)) t->text = std::to_string(length);
  // Above the finger, in the main canvas's units; below it near the top edge.
  const eng::ScreenInfo& sc = engine().screen();
  const float scale = std::min(sc.width / 1080.0f, sc.height / 1920.0f);
  if (scale <= 0) return;
  const eng::Vec2 at{ui->PointerPosition().x / scale, ui->PointerPosition().y / scale};
  const float above = at.y - 150 < 0 ? 150.0f : -150.0f;
  const eng::Vec2 position{at.x, at.y + above};
  if (!(shown->rect.anchoredPosition == position)) shown->rect.anchoredPosition = position;
  if (!shown->activeSelf()) shown->SetActive(true);
}

}  // namespace tess
