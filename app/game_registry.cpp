/*
 * Connects the game to the engine at start-up: scenes, object templates, key bindings, the back
 * key's behaviour and the script words. RegisterGame is the single entry for all of it and ends by
 * calling RegisterScriptWords, which can also run alone because it needs no engine. Panel
 * templates come from two places, the direct calls here and RegisterPanelTemplates, so a new panel
 * must be added to one of them.
 */
#include "app/game_registry.h"

#include "app/game_scene.h"
#include "app/panel_registry.h"
#include "app/panel_script.h"
#include "board/board_keeper.h"
#include "board/board_script.h"
#include "board/zoom_script.h"
#include "board/reveal_script.h"
#include "board/board_template.h"
#include "board/dpad_controls.h"
#include "board/grid_system.h"
#include "board/input_script.h"
#include "board/pause_panel_ui.h"
#include "board/power_ups_ui.h"
#include "board/puzzle_start_popup_ui.h"
#include "board/why_card_ui.h"
#include "board/why_hint.h"
#include "board/why_script.h"
#include "engine/engine.h"
#include "services/reward_ui.h"
#include "services/services_script.h"
#include "platform/analytics_log_reader.h"
#include "progress/browse_script.h"
#include "services/purchase_sheet_ui.h"
#include "services/shop_ui.h"
#include "shell/back_key.h"
#include "shell/leave_game_ui.h"
#include "progress/main_menu_ui.h"
#include "shell/loading_scene.h"
#include "tutorial/tutorial.h"
#include "tutorial/tutorial_board_steps.h"

namespace tess {

void RegisterGame(eng::Engine& engine) {
  engine.RegisterScene(LoadingScene::kName, LoadingScene::Build);
  engine.RegisterScene(GameScene::kName, GameScene::Build);
  // A hook through which the tutorial supplies the board's guide layers, set before the board
  // templates are registered.
  BoardTemplate::addGuideLayers = &TutorialBoardSteps::Build;
  BoardTemplate::RegisterAll(engine);
  PuzzleStartPopup_UI::RegisterTemplate(engine);
  PowerUps_UI::RegisterTemplate(engine);
  WhyCard_UI::RegisterTemplate(engine);
  Shop_UI::RegisterTemplate(engine);
  PurchaseSheet_UI::RegisterTemplate(engine);
  RegisterPanelTemplates(engine);
  Tutorial::RegisterTemplates(engine);
  BindDpadKeys(engine);
  BoardKeeper::BindKeys(engine);
  WhyHint::BindKeys(engine);
  BindBackKey(engine);
  // Back on the main menu, the game's first screen, asks whether to leave, as phones' games do.
  SetBackKeyFallback([] {
    // A won board is left first; only if that did nothing is the menu considered. The question
    // appears only when leaving is allowed and the menu exists, is active and is not already
    // closing. False means nothing was done here.
    if (PausePanel_UI::LeaveWonBoard()) return true;
    MainMenu_UI* menu = MainMenu_UI::instance.Get();
    if (!LeaveGame_UI::canLeave || !menu || menu->IsClosing() || !menu->gameObject()->activeInHierarchy()) return false;
    LeaveGame_UI::Show();
    return true;
  });
  SetBackKeyModeExit([] {
    GridSystem* grid = GridSystem::instance.Get();
    // True only if there is a grid and it reports leaving hint mode; with no board the press is
    // not used up here.
    return grid && grid->LeaveHintMode();
  });
  RegisterScriptWords();
}

void RegisterScriptWords() {
  RegisterInputScript();
  RegisterPanelScript();
  RegisterBoardScript();
  RegisterZoomScript();
  RegisterRevealScript();
  RegisterWhyScript();
  RegisterServicesScript();
  RegisterBrowseScript();
  plat::AnalyticsLogReader::RegisterScriptWords();
}

}  // namespace tess
