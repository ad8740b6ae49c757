// The pause panel over a live board: the tutorial overlay, restart and home.
#include <gtest/gtest.h>

#include "services/ads_manager.h"
#include "board/pause_panel_ui.h"
#include "board/restart_question_ui.h"
#include "tests/board/board_session.h"
#include "tutorial/tutorial_manager.h"

namespace tess::testing {
namespace {

class BannerSpy : public AdsManager {
 public:
  void Awake() override { Instance = this; }  // stands in for the scene\'s manager
  int hides = 0;
  bool borderShownAtHide = false;
  void HideBannerAd() override {
    ++hides;
    GameManager* gm = GameManager::instance.Get();
    borderShownAtHide = gm && gm->bannerBorder && gm->bannerBorder->activeSelf();
  }
};

class PausePanelTest : public BoardSession {
 protected:
  void SetUp() override {
    BoardSession::SetUp();
    Open({"10101", "01010", "10101", "01010", "10101"});
  }
  eng::Object* Overlay() {
    eng::Object* o = engine.CreateRoot("TutorialCanvas");
    o->tag = "tutorialCanvas";
    return o;
  }
};

TEST_F(PausePanelTest, DuringATutorialTheOverlayIsHiddenWhileOpenAndShownAfter) {
  eng::Object* overlay = Overlay();
  TutorialManager::instance->isTutorial = true;
  PausePanel_UI* panel = PausePanel_UI::Show();
  engine.Tick();  // set-up runs when the panel first becomes active
  EXPECT_FALSE(overlay->activeSelf());
  EXPECT_EQ(panel->tutorialCanvas_temp.Get(), overlay);
  panel->OnBackButtonPressed();
  EXPECT_TRUE(overlay->activeSelf());
}

TEST_F(PausePanelTest, OutsideATutorialTheOverlayIsLeftAlone) {
  eng::Object* overlay = Overlay();
  overlay->SetActive(false);  // whatever it is, the pause panel does not touch it
  PausePanel_UI* panel = PausePanel_UI::Show();
  engine.Tick();
  EXPECT_FALSE(panel->tutorialCanvas_temp);
  panel->OnBackButtonPressed();
  EXPECT_FALSE(overlay->activeSelf());
}

TEST_F(PausePanelTest, RestartAsksFirstThenClearsTheBoardAndClosesWithItsAnimation) {
  Mark(0, 0, 'B');
  Mark(0, 1, 'X');
  Mark(1, 1, 'B');
  PausePanel_UI* panel = PausePanel_UI::Show();
  engine.Tick();
  panel->On_RESTART_Pressed();
  engine.Tick();
  // Asked, and kept playing: nothing changed, the pause panel is still there.
  ASSERT_TRUE(RestartQuestion_UI::instance);
  EXPECT_EQ(At(0, 0).currentStatus, CURRENT_STATUS::BLUE);
  RestartQuestion_UI::instance->OnBackButtonPressed();
  engine.RunSeconds(0.35);
  EXPECT_FALSE(RestartQuestion_UI::instance);
  EXPECT_EQ(At(0, 1).currentStatus, CURRENT_STATUS::CROSS);
  ASSERT_EQ(PausePanel_UI::instance.Get(), panel);

  panel->On_RESTART_Pressed();
  engine.Tick();
  ASSERT_TRUE(RestartQuestion_UI::instance);
  RestartQuestion_UI::instance->OnClick_START_OVER_Button();
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 5; ++c) EXPECT_EQ(At(r, c).currentStatus, CURRENT_STATUS::WHITE) << r << "," << c;
  EXPECT_EQ(gm().mistakes, 0);
  // Still on screen for its close, and Show() meanwhile gives the closing panel.
  engine.RunSeconds(0.25);
  EXPECT_EQ(PausePanel_UI::Show(), panel);
  engine.RunSeconds(0.1);
  EXPECT_FALSE(PausePanel_UI::instance);
  EXPECT_FALSE(RestartQuestion_UI::instance);
}

TEST_F(PausePanelTest, OnABoardWithoutMarksRestartAsksNothing) {
  PausePanel_UI* panel = PausePanel_UI::Show();
  engine.Tick();
  panel->On_RESTART_Pressed();
  engine.Tick();
  EXPECT_FALSE(RestartQuestion_UI::instance);
  engine.RunSeconds(0.35);
  EXPECT_FALSE(PausePanel_UI::instance);
}

TEST_F(PausePanelTest, HomeHidesTheBannerBeforeItsFrameAndReloadsTheScene) {
  auto* ads = engine.CreateRoot("Ads")->AddComponent<BannerSpy>();
  engine.DontDestroyOnLoad(ads->gameObject());
  gm().bannerBorder->SetActive(true);
  eng::Ref<GameManager> before(&gm());
  PausePanel_UI* panel = PausePanel_UI::Show();
  engine.Tick();
  panel->On_HOME_Pressed();
  EXPECT_EQ(ads->hides, 1);
  EXPECT_TRUE(ads->borderShownAtHide);
  engine.Tick();
  EXPECT_FALSE(before);                 // the old scene is gone with its board
  EXPECT_FALSE(PausePanel_UI::instance);  // and the panel with it
  ASSERT_TRUE(GameManager::instance);
  EXPECT_FALSE(gm().currentActiveGrid);
}

}  // namespace
}  // namespace tess::testing
