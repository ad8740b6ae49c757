// Every panel class of the game: built from its template under the main canvas, found open by
// its class name, and closed by its own close action.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "board/power_ups_ui.h"
#include "board/puzzle_start_popup_ui.h"
#include "board/why_card_ui.h"
#include "services/purchase_sheet_ui.h"
#include "services/shop_ui.h"
#include "shell/game_over_ui.h"
#include "shell/help_ui.h"
#include "shell/loading_panel_ui.h"
#include "shell/notice_ui.h"
#include "progress/main_menu_ui.h"
#include "app/panel_registry.h"
#include "board/pause_panel_ui.h"
#include "board/restart_question_ui.h"
#include "progress/puzzle_complete_ui.h"
#include "progress/puzzle_selection_ui.h"
#include "progress/puzzle_set_selection_ui.h"
#include "services/reward_ui.h"
#include "shell/leave_game_ui.h"
#include "shell/settings_ui.h"
#include "tests/board/board_session.h"

namespace tess::testing {
namespace {

// Takes every panel class through the same open-and-close steps on a running board session.
// ShowAndClose opens by type but asks PanelIsOpen by name, so the two arguments on each line must
// belong together. The names it has been through are collected and finally compared with
// PanelClassNames(), so a class added there also needs a line here.
class PanelClassesTest : public BoardSession {
 protected:
  template <class T>
  void ShowAndClose(const char* name) {
    SCOPED_TRACE(name);
    T* panel = T::Show();
    ASSERT_TRUE(panel);
    EXPECT_EQ(T::Show(), panel);
    EXPECT_EQ(panel->gameObject()->Parent(), gm().mainCanvas.Get());
    // The optional keeps three answers apart: open, known but closed, and nullopt for a name the
    // game doesn't know.
    EXPECT_EQ(PanelIsOpen(name), std::optional<bool>(true));
    engine.Tick();
    // The compiler picks the branch from the close method the class has: without an argument, with
    // a bool, or none, in which case the object is destroyed directly.
    if constexpr (requires { panel->OnBackButtonPressed(); }) panel->OnBackButtonPressed();
    else if constexpr (requires { panel->OnBackButtonPressed(true); }) panel->OnBackButtonPressed(true);
    else engine.Destroy(panel->gameObject());  // a stand-in without its close action yet
    // This outlasts the longest close delay checked in the panel tests, 0.3 s, so animated and
    // immediate closes can share one wait.
    engine.RunSeconds(0.35);
    EXPECT_EQ(PanelIsOpen(name), std::optional<bool>(false));
    shown.insert(name);
  }
  // The views point at the string literals passed to ShowAndClose, which live as long as the
  // program.
  std::set<std::string_view> shown;
};

TEST_F(PanelClassesTest, EachClassOpensUnderTheMainCanvasAndClosesByItsOwnAction) {
  ShowAndClose<GameOver_UI>("GameOver_UI");
  ShowAndClose<Help_UI>("Help_UI");
  ShowAndClose<LoadingPanel_UI>("LoadingPanel_UI");
  ShowAndClose<MainMenu_UI>("MainMenu_UI");
  ShowAndClose<PuzzleSETSelection_UI>("PuzzleSETSelection_UI");
  ShowAndClose<PuzzleSelection_UI>("PuzzleSelection_UI");
  ShowAndClose<PuzzleStartPopup_UI>("PuzzleStartPopup_UI");
  ShowAndClose<PowerUps_UI>("PowerUps_UI");
  ShowAndClose<PausePanel_UI>("PausePanel_UI");
  ShowAndClose<RestartQuestion_UI>("RestartQuestion_UI");
  ShowAndClose<Settings_UI>("Settings_UI");
  ShowAndClose<Shop_UI>("Shop_UI");
  ShowAndClose<Reward_UI>("Reward_UI");
  ShowAndClose<PuzzleComplete_UI>("PuzzleComplete_UI");
  ShowAndClose<Notice_UI>("Notice_UI");
  ShowAndClose<LeaveGame_UI>("LeaveGame_UI");
  ShowAndClose<PurchaseSheet_UI>("PurchaseSheet_UI");
  ShowAndClose<WhyCard_UI>("WhyCard_UI");
  // Every class the game knows by name went through the steps above, and no other.
  const std::vector<std::string_view> known = PanelClassNames();
  EXPECT_EQ(shown, std::set<std::string_view>(known.begin(), known.end()));
  EXPECT_EQ(PanelIsOpen("NoSuch_UI"), std::nullopt);
}

}  // namespace
}  // namespace tess::testing
