// The D-pad's fill and cross buttons on a live board with clues: held while the cursor moves,
// they mark the cells it enters, or erase after a tap that erased.
#include <gtest/gtest.h>

#include "board/button_handler.h"
#include "tests/board/board_session.h"

namespace tess::testing {
namespace {

class DpadFillTest : public BoardSession {
 protected:
  void SetUp() override {
    BoardSession::SetUp();
    // A real puzzle: a bare board without clues counts as solved at its first mark, and the
    // win lets go of the held D-pad buttons.
    Open({"11111", "10001", "10101", "10001", "11111"});
    gm().isTouchControlSelected = false;
    bh = ButtonHandler::instance.Get();
  }
  ButtonHandler* bh = nullptr;
};

TEST_F(DpadFillTest, HeldFillMarksOnClickAndAfterAnEraseItErases) {
  bh->On_BOX_DOWN_DPAD();
  bh->OnClik_D_PAD_Button(3);
  bh->OnClik_D_PAD_Button(3);
  EXPECT_EQ(At(0, 1).currentStatus, CURRENT_STATUS::BLUE);
  EXPECT_EQ(At(0, 2).currentStatus, CURRENT_STATUS::BLUE);
  EXPECT_EQ(At(0, 0).currentStatus, CURRENT_STATUS::BLUE);  // where the hold started, too
  // The last tap erased a mark: the same gesture now erases the fills it moves onto.
  gm().lastOperation = 0;
  bh->OnClik_D_PAD_Button(4);
  EXPECT_EQ(At(0, 1).currentStatus, CURRENT_STATUS::WHITE);
  bh->On_BOX_UP_DPAD();
  EXPECT_EQ(gm().lastOperation, -1);
}

TEST_F(DpadFillTest, LettingGoAfterAStrokeKeepsItsLastCell) {
  // Release, then click, as the toolkit reports the end of a held press.
  bh->On_BOX_DOWN_DPAD();
  bh->OnClik_D_PAD_Button(3);
  bh->OnClik_D_PAD_Button(3);
  bh->On_BOX_UP_DPAD();
  bh->OnClick_Box_Button_DPAD();
  EXPECT_EQ(At(0, 2).currentStatus, CURRENT_STATUS::BLUE);
  // A plain tap of the button, with no stroke, still taps the cursor cell.
  bh->On_BOX_DOWN_DPAD();
  bh->On_BOX_UP_DPAD();
  bh->OnClick_Box_Button_DPAD();
  EXPECT_EQ(At(0, 2).currentStatus, CURRENT_STATUS::WHITE);
}

TEST_F(DpadFillTest, HeldCrossCrossesAndWithTouchControlsTheClickOnlyMoves) {
  bh->On_CROSS_DOWN_DPAD();
  bh->OnClik_D_PAD_Button(2);
  EXPECT_EQ(At(1, 0).currentStatus, CURRENT_STATUS::CROSS);
  gm().isTouchControlSelected = true;
  bh->OnClik_D_PAD_Button(2);
  EXPECT_EQ(bh->currentSelectedObject.Get(), At(2, 0).gameObject());
  EXPECT_EQ(At(2, 0).currentStatus, CURRENT_STATUS::WHITE);
}

TEST_F(DpadFillTest, TheRepeatErasesWithTheSelectedTool) {
  // Unlike the click, the repeat clears with the selected tool, not the held button.
  for (int c = 1; c < 5; ++c) Mark(0, c, 'B');
  bh->On_BOX_DOWN_DPAD();
  gm().lastOperation = 0;
  bh->On_Right_Button_down();
  engine.RunFrames(75);  // 1.25 s: the first repeated step, fill tool selected
  EXPECT_EQ(At(0, 1).currentStatus, CURRENT_STATUS::WHITE);
  gm().isboxSelected = false;  // cross tool: a fill is not its mark
  engine.RunSeconds(0.19);
  EXPECT_EQ(bh->currentSelectedObject.Get(), At(0, 2).gameObject());
  EXPECT_EQ(At(0, 2).currentStatus, CURRENT_STATUS::BLUE);
  bh->On_Right_Button_up();
}

TEST_F(DpadFillTest, TheFillButtonTapsTheCursorCellUnlessTheDirectionWasHeldLong) {
  bh->OnClick_Box_Button_DPAD();
  EXPECT_EQ(At(0, 0).currentStatus, CURRENT_STATUS::BLUE);
  bh->OnClick_CrossButton_DPAD();  // the cross tool cannot clear a fill
  EXPECT_EQ(At(0, 0).currentStatus, CURRENT_STATUS::BLUE);
  EXPECT_FALSE(gm().isboxSelected);
  bh->dpad_timer = bh->dpad_timer_max;
  bh->OnClick_Box_Button_DPAD();
  EXPECT_EQ(At(0, 0).currentStatus, CURRENT_STATUS::BLUE);
  EXPECT_TRUE(gm().isboxSelected);
}

}  // namespace
}  // namespace tess::testing
