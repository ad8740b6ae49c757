/*
 * Registers the templates of the panels included here, one call per class. Panel::Show()
 * instantiates by kTemplatePath and throws when it gets no panel back, so this has to run before
 * the first Show() of these panels.
 */
#include "shell/panel_registry.h"

#include "shell/game_over_ui.h"
#include "shell/help_ui.h"
#include "shell/loading_panel_ui.h"
#include "shell/main_menu_ui.h"
#include "shell/puzzle_complete_ui.h"
#include "shell/puzzle_selection_ui.h"
#include "shell/puzzle_set_selection_ui.h"
#include "shell/reward_ui.h"
#include "shell/settings_ui.h"

namespace tess {

void RegisterPanelTemplates(eng::Engine& engine) {
  GameOver_UI::RegisterTemplate(engine);
  Help_UI::RegisterTemplate(engine);
  LoadingPanel_UI::RegisterTemplate(engine);
  MainMenu_UI::RegisterTemplate(engine);
  PuzzleSETSelection_UI::RegisterTemplate(engine);
  PuzzleSelection_UI::RegisterTemplate(engine);
  Settings_UI::RegisterTemplate(engine);
  Reward_UI::RegisterTemplate(engine);
  PuzzleComplete_UI::RegisterTemplate(engine);
}

}  // namespace tess
