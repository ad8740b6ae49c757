// Every button a player can reach on the main screens is at least a finger wide and high, as
// the look asks (120 x 120 reference units); the board's own cells and clue strips are sized by
// the board and are not counted.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/grid_system.h"
#include "board/pause_panel_ui.h"
#include "board/puzzle_start_popup_ui.h"
#include "engine/ui_system.h"
#include "progress/main_menu_ui.h"
#include "shell/look.h"
#include "shell/settings_ui.h"
#include "tests/board/board_session.h"

namespace tess::testing {
namespace {

class TapTargetTest : public BoardSession {
 protected:
  void SetUp() override {
    engine.screen().width = 540;
    engine.screen().height = 960;
    BoardSession::SetUp();
  }
  // The visible, reachable buttons smaller than a tap target, with their size in reference units.
  std::vector<std::string> Undersized() {
    eng::UiSystem& ui = eng::UiSystem::Install(engine);
    ui.Layout();
    const float unit = std::min(engine.screen().width / 1080.0f, engine.screen().height / 1920.0f);
    std::vector<std::string> small;
    for (eng::Button* b : engine.FindComponents<eng::Button>()) {
      eng::Object* o = b->gameObject();
      if (!o->activeInHierarchy() || !b->enabled) continue;
      bool onBoard = false;
      for (eng::Object* p = o; p && !onBoard; p = p->Parent()) onBoard = p->GetComponent<GridSystem>() != nullptr;
      if (onBoard) continue;
      const int i = ui.layout().IndexOf(o);
      if (i < 0 || !ui.layout().Nodes()[static_cast<size_t>(i)].onScreen) continue;
      const eng::Rect r = ui.ScreenRect(*o);
      if (r.w / unit < look::kMinTap - 0.5f || r.h / unit < look::kMinTap - 0.5f)
        small.push_back(o->name + " " + std::to_string(static_cast<int>(r.w / unit)) + "x" +
                        std::to_string(static_cast<int>(r.h / unit)));
    }
    return small;
  }
};

TEST_F(TapTargetTest, EveryReachableButtonIsAFingerWide) {
  MainMenu_UI::Show();
  engine.RunSeconds(0.5);
  EXPECT_EQ(Undersized(), std::vector<std::string>{}) << "main menu";

  LoadSet({"1111111111", "0000000000", "1111111111", "0000000000", "1111111111", "0000000000", "1111111111",
           "0000000000", "1111111111", "0000000000"});
  if (MainMenu_UI* menu = MainMenu_UI::instance.Get()) menu->OnBackButtonPressed();
  PuzzleStartPopup_UI* popup = PuzzleStartPopup_UI::OpenFor(0);
  engine.RunSeconds(0.5);
  EXPECT_EQ(Undersized(), std::vector<std::string>{}) << "start popup";

  popup->OnClick_PLAY_Button();
  engine.RunSeconds(1);
  EXPECT_EQ(Undersized(), std::vector<std::string>{}) << "board with the touch controls and power-ups";

  gm().touchControls->SetActive(false);
  gm().dPadControls->SetActive(true);
  engine.Tick();
  EXPECT_EQ(Undersized(), std::vector<std::string>{}) << "board with the D-pad";

  PausePanel_UI::Show();
  engine.RunSeconds(0.5);
  EXPECT_EQ(Undersized(), std::vector<std::string>{}) << "pause panel";
  Settings_UI::Show();
  engine.RunSeconds(0.5);
  EXPECT_EQ(Undersized(), std::vector<std::string>{}) << "settings";
}

}  // namespace
}  // namespace tess::testing
