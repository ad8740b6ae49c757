// GameManager's end of a press: the release of the primary pointer forgets where it began;
// and whether the board's keys reach it.
#include <algorithm>

#include "board/game_manager.h"
#include "board/board_zoom.h"
#include "board/grid_system.h"
#include "board/why_card_ui.h"
#include "engine/ui_system.h"
#include "platform/ads_sdk.h"

namespace tess {

void GameManager::HandlePointerRelease() {
  eng::UiSystem* ui = engine().GetService<eng::UiSystem>();
  // Every release ends the press, also one pressed in the same frame: input reaches the cells
  // before this update, so the press has been seen already and must not leak into the next.
  if (!ui || !ui->PrimaryReleasedThisFrame()) return;
  objectWhenMouseDown.Reset();
  lastOperation = -1;
}

bool GameManager::BoardTakesKeys() {
  eng::Engine& e = engine();
  if (auto* ads = e.GetService<plat::AdsSdk>(); ads && ads->AdOnScreen()) return false;
  const GridSystem* grid = GridSystem::instance.Get();
  const eng::Object* cells = currentActiveGrid.Get();
  auto* ui = e.GetService<eng::UiSystem>();
  if (!grid || !cells || !ui || !cells->activeInHierarchy()) return false;
  // The middle of the cells' part of the screen (a zoomed board runs past its edges).
  eng::Rect r = ui->ScreenRect(*cells);
  // Zoomed, only the window the cells are seen through shows them.
  if (BoardZoom* zoom = BoardZoom::Live(); zoom && zoom->Zoomed()) r = eng::Intersect(r, zoom->CellWindow());
  const eng::ScreenInfo& sc = e.screen();
  const float x0 = std::max(r.x, 0.0f), x1 = std::min(r.x + r.w, static_cast<float>(sc.width));
  const float y0 = std::max(r.y, 0.0f), y1 = std::min(r.y + r.h, static_cast<float>(sc.height));
  if (x1 <= x0 || y1 <= y0) return false;
  // The "Why?" card leaves the board in play: the player marks what it explains.
  const WhyCard_UI* card = WhyCard_UI::instance.Get();
  for (const eng::Object* o = ui->HitTest({(x0 + x1) / 2, (y0 + y1) / 2}); o; o = o->Parent())
    if (o == grid->gameObject() || (card && o == card->gameObject())) return true;
  return false;
}

}  // namespace tess
