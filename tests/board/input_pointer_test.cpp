// Touch input on a live board through real hit-testing: a finger pressing, dragging and letting go.
#include <gtest/gtest.h>

#include "board/button_handler.h"
#include "engine/ui_system.h"
#include "tests/board/board_session.h"

namespace tess::testing {
namespace {

class InputPointerTest : public BoardSession {
 protected:
  void SetUp() override {
    engine.screen().width = 540;
    engine.screen().height = 960;
    BoardSession::SetUp();
    Open({"11111", "00000", "11111", "00000", "11111"});
  }
  eng::UiSystem& ui() { return eng::UiSystem::Install(engine); }
  eng::Vec2 Centre(int r, int c) {
    ui().Layout();
    return ui().ScreenRect(*At(r, c).gameObject()).Center();
  }
};

TEST_F(InputPointerTest, ADragAcrossARowFillsIt) {
  ui().PointerDown(Centre(0, 0));
  engine.Tick();
  for (int c = 1; c < 5; ++c) {
    ui().PointerMove(Centre(0, c));
    engine.Tick();
  }
  ui().PointerUp(Centre(0, 4));
  engine.Tick();
  for (int c = 0; c < 5; ++c) EXPECT_EQ(At(0, c).currentStatus, CURRENT_STATUS::BLUE) << c;
  EXPECT_FALSE(gm().objectWhenMouseDown);
  EXPECT_EQ(gm().lastOperation, -1);
}

TEST_F(InputPointerTest, APressAndReleaseInOneFrameStillEndsThePress) {
  // Down and up arrive together: the frame reports both a press and a release. The press
  // must end anyway, or the next touch would continue it as a drag.
  Mark(2, 2, 'B');
  ui().PointerDown(Centre(2, 2));
  ui().PointerUp(Centre(2, 2));
  engine.Tick();
  EXPECT_EQ(At(2, 2).currentStatus, CURRENT_STATUS::WHITE);  // a tap that cleared
  EXPECT_FALSE(gm().objectWhenMouseDown);
  EXPECT_EQ(gm().lastOperation, -1);
  // So the next tap on an empty cell fills it instead of being a clearing drag.
  ui().PointerDown(Centre(2, 3));
  ui().PointerUp(Centre(2, 3));
  engine.Tick();
  EXPECT_EQ(At(2, 3).currentStatus, CURRENT_STATUS::BLUE);
}

TEST_F(InputPointerTest, InDpadModeFingersOnTheBoardChangeNothing) {
  gm().isTouchControlSelected = false;
  ui().PointerDown(Centre(4, 0));
  engine.Tick();
  ui().PointerMove(Centre(4, 1));
  engine.Tick();
  ui().PointerUp(Centre(4, 1));
  engine.Tick();
  EXPECT_EQ(At(4, 0).currentStatus, CURRENT_STATUS::WHITE);
  EXPECT_EQ(At(4, 1).currentStatus, CURRENT_STATUS::WHITE);
}

TEST_F(InputPointerTest, TheShopButtonCannotBePressedTwice) {
  eng::Button* shop = ButtonHandler::instance->shopButton.Get();
  ASSERT_TRUE(shop);
  ui().Layout();
  const eng::Vec2 at = ui().ScreenRect(*shop->gameObject()).Center();
  ui().PointerDown(at);
  engine.Tick();
  ui().PointerUp(at);
  engine.Tick();
  EXPECT_FALSE(shop->interactable);
}

// The won board is the picture being revealed and stored: a tap that would clear a fill, a drag
// over empty cells and the D-pad's fill, cross and stroke all leave it as it was.
TEST_F(InputPointerTest, AfterTheWinNoTouchOrDpadPressChangesACell) {
  for (int r : {0, 2, 4})
    for (int c = 0; c < 5; ++c) Fill(r, c);
  ASSERT_TRUE(gm().hasGameWon());
  ui().PointerDown(Centre(0, 0));
  ui().PointerUp(Centre(0, 0));
  engine.Tick();
  ui().PointerDown(Centre(1, 0));
  engine.Tick();
  ui().PointerMove(Centre(1, 4));
  engine.Tick();
  ui().PointerUp(Centre(1, 4));
  engine.Tick();
  gm().isTouchControlSelected = false;
  ButtonHandler& pad = *ButtonHandler::instance.Get();
  pad.currentSelectedObject = At(3, 1).gameObject();
  pad.OnClick_Box_Button_DPAD();
  pad.OnClick_CrossButton_DPAD();
  pad.isBoxPressed_onDpad = true;  // a fill held through the win, then a step
  pad.OnClik_D_PAD_Button(3);
  engine.Tick();
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 5; ++c)
      EXPECT_EQ(At(r, c).currentStatus, r % 2 == 0 ? CURRENT_STATUS::BLUE : CURRENT_STATUS::WHITE) << r << "," << c;
}

}  // namespace
}  // namespace tess::testing
