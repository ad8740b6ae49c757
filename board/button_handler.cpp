/*
 * Places the chosen board under gridCanvas and switches the in-game tool and menu buttons.
 * Create_Grid hands the new board's cells to GameManager, starts its session at the board's side
 * length and puts the cursor on the first cell. That cursor, currentSelectedObject, is where the
 * D-pad code starts stepping. The box and cross handlers set GameManager's isboxSelected and keep
 * the two button outlines opposite.
 */
#include "board/button_handler.h"

#include <string>

#include "board/game_manager.h"
#include "board/grid_system.h"
#include "engine/engine.h"
#include "engine/key_value_store.h"
#include "engine/log.h"
#include "progress/keys/progress_keys.h"
#include "services/shop_ui.h"
#include "board/pause_panel_ui.h"
#include "shell/settings_ui.h"
#include "shell/sound_manager.h"
#include "board/play_guide.h"

namespace tess {

namespace {

void PlayButton() {
  if (SoundManager* s = SoundManager::instance.Get()) s->Play_button_Clip();
}

// A button that is gone or has no Outline component is passed over silently.
void SetOutline(const eng::Ref<eng::Object>& button, bool on) {
  if (eng::Object* b = button.Get())
    if (auto* outline = b->GetComponent<eng::Outline>()) outline->enabled = on;
}

}  // namespace

int ButtonHandler::ExtractNumber(std::string_view s) { return GameManager::ExtractNumber(s); }

// n counts from 1, so template n is grids[n - 1]. A rejected n only logs an error: board, cursor
// and session stay as they were.
void ButtonHandler::Create_Grid(int n) {
  if (grids.empty()) {
    eng::Log::Error("No grids assigned to instantiate");
    return;
  }
  const int templates = static_cast<int>(grids.size());
  if (n < 1 || n > templates) {
    eng::Log::Error("Select a grid number from " + std::to_string(1) + " to " + std::to_string(templates));
    return;
  }
  GameManager* gm = GameManager::instance.Get();
  // For n = 3 the side is 15 and the size class has value 2, from which DPAD_Functionality works
  // the side out again as 5 * (2 + 1) = 15; the two must agree.
  const int side = n >= 5 ? 25 : 5 * n;
  const PUZZLE_SIZE sizeClass = n >= 5 ? PUZZLE_SIZE::TWENTYFIVE_TWENTYFIVE : static_cast<PUZZLE_SIZE>(n - 1);
  if (gm) gm->puzzle_Size = sizeClass;

  eng::Object* board = engine().Instantiate(grids[n - 1], gridCanvas.Get());
  if (gm && static_cast<size_t>(n) <= gm->grids_for_screenshot.size())
    gm->gridForScreenshot_Holder =
        engine().Instantiate(gm->grids_for_screenshot[n - 1], gm->gridScreenshot_spawnPosition.Get());
  board->rect.anchoredPosition = {0, -0.75f};

  // The template's second child must hold the cells, in number order: the D-pad reaches cell k as
  // child k - 1.
  eng::Object* cells = board->GetChild(1);
  currentSelectedObject = cells->GetChild(0);
  if (gm) {
    gm->currentActiveGrid = cells;
    gm->session.Begin(side);
    // A guided board keeps to the steps it teaches: no crosses of the game's own.
    gm->session.SetAutoCross(engine().store().GetInt(ProgressKeys::autoCrossLines, 0) == 1 && !PlayGuide::IsGuiding());
    gm->session.SetStrikeSettled(engine().store().GetInt(ProgressKeys::strikeSettledNumbers, 0) == 1);
    gm->soundFlagsForRows.assign(side, false);
    gm->soundFlagsForColmns.assign(side, false);
  }
}

void ButtonHandler::OnClick_Box_Button() {
  // A guide that refuses the tool ends the press here, before the sound, selection or outlines
  // change.
  if (PlayGuide* guide = PlayGuide::Current(); guide && !guide->ToolChosen(true)) return;
  PlayButton();
  if (GameManager* gm = GameManager::instance.Get()) {
    gm->isboxSelected = true;
    SetOutline(gm->box_Button, true);
    SetOutline(gm->cross_Button, false);
  }
}

void ButtonHandler::OnClick_CrossButton() {
  if (PlayGuide* guide = PlayGuide::Current(); guide && !guide->ToolChosen(false)) return;
  PlayButton();
  if (GameManager* gm = GameManager::instance.Get()) {
    gm->isboxSelected = false;
    SetOutline(gm->box_Button, false);
    SetOutline(gm->cross_Button, true);
  }
}

void ButtonHandler::OnClick_PAUSE_Button() {
  PlayButton();
  // Resume comes back to the board at rest: a clue tap after it must not spend coins.
  if (GridSystem* g = GridSystem::instance.Get()) g->LeaveHintMode();
  PausePanel_UI::Show();
}

void ButtonHandler::OnClick_SETTINNGS_Button() {
  PlayButton();
  Settings_UI::Show();
}

void ButtonHandler::OnCLick_SHOP_Button() {
  PlayButton();
  if (eng::Button* b = shopButton.Get()) b->interactable = false;
  Shop_UI::Show();
}

}  // namespace tess
