/*
 * Keeps a fixed table that pairs each panel class name with a function telling whether that panel
 * is open, so text such as a script's argument can be turned into a question about a C++ type.
 * PanelIsOpen and PanelClassNames both read this table, while RegisterPanelTemplates is a separate
 * list. A new panel therefore needs a table entry as well as a template registration.
 */
#include "app/panel_registry.h"

#include "board/power_ups_ui.h"
#include "board/puzzle_start_popup_ui.h"
#include "board/why_card_ui.h"
#include "services/purchase_sheet_ui.h"
#include "services/shop_ui.h"
#include "shell/game_over_ui.h"
#include "shell/help_ui.h"
#include "shell/leave_game_ui.h"
#include "shell/notice_ui.h"
#include "shell/loading_panel_ui.h"
#include "progress/main_menu_ui.h"
#include "board/pause_panel_ui.h"
#include "board/restart_question_ui.h"
#include "progress/puzzle_complete_ui.h"
#include "progress/puzzle_selection_ui.h"
#include "progress/puzzle_set_selection_ui.h"
#include "services/reward_ui.h"
#include "shell/settings_ui.h"

namespace tess {

namespace {

// One copy is made per panel class, all with the same signature, so their addresses fit in one
// table. A panel already marked for destruction counts as closed even while `instance` still finds
// it.
template <class T>
bool Open() {
  T* panel = T::instance.Get();
  return panel && !panel->gameObject()->IsDestroyPending();
}

struct PanelClass {
  std::string_view name;
  bool (*open)();
};

// Names are matched exactly, case included, and must be string literals or otherwise outlive the
// program's use of them, since only views are stored and handed out.
const PanelClass kPanelClasses[] = {
    {"GameOver_UI", &Open<GameOver_UI>},
    {"Help_UI", &Open<Help_UI>},
    {"LeaveGame_UI", &Open<LeaveGame_UI>},
    {"LoadingPanel_UI", &Open<LoadingPanel_UI>},
    {"MainMenu_UI", &Open<MainMenu_UI>},
    {"Notice_UI", &Open<Notice_UI>},
    {"PuzzleSETSelection_UI", &Open<PuzzleSETSelection_UI>},
    {"PuzzleSelection_UI", &Open<PuzzleSelection_UI>},
    {"PuzzleStartPopup_UI", &Open<PuzzleStartPopup_UI>},
    {"PowerUps_UI", &Open<PowerUps_UI>},
    {"WhyCard_UI", &Open<WhyCard_UI>},
    {"PausePanel_UI", &Open<PausePanel_UI>},
    {"RestartQuestion_UI", &Open<RestartQuestion_UI>},
    {"Settings_UI", &Open<Settings_UI>},
    {"Shop_UI", &Open<Shop_UI>},
    {"PurchaseSheet_UI", &Open<PurchaseSheet_UI>},
    {"Reward_UI", &Open<Reward_UI>},
    {"PuzzleComplete_UI", &Open<PuzzleComplete_UI>},
};

}  // namespace

std::optional<bool> PanelIsOpen(std::string_view className) {
  for (const PanelClass& c : kPanelClasses)
    if (c.name == className) return c.open();
  // An unknown name stays distinct from a closed panel, which gives false; this is how the script
  // check can reject a misspelt class.
  return std::nullopt;
}

std::vector<std::string_view> PanelClassNames() {
  std::vector<std::string_view> names;
  for (const PanelClass& c : kPanelClasses) names.push_back(c.name);
  return names;
}

// Not the whole table: PuzzleStartPopup_UI, PowerUps_UI, WhyCard_UI, Shop_UI and PurchaseSheet_UI
// are registered directly by RegisterGame.
void RegisterPanelTemplates(eng::Engine& engine) {
  GameOver_UI::RegisterTemplate(engine);
  Help_UI::RegisterTemplate(engine);
  LeaveGame_UI::RegisterTemplate(engine);
  LoadingPanel_UI::RegisterTemplate(engine);
  MainMenu_UI::RegisterTemplate(engine);
  Notice_UI::RegisterTemplate(engine);
  PausePanel_UI::RegisterTemplate(engine);
  RestartQuestion_UI::RegisterTemplate(engine);
  PuzzleSETSelection_UI::RegisterTemplate(engine);
  PuzzleSelection_UI::RegisterTemplate(engine);
  Settings_UI::RegisterTemplate(engine);
  Reward_UI::RegisterTemplate(engine);
  PuzzleComplete_UI::RegisterTemplate(engine);
}

}  // namespace tess
