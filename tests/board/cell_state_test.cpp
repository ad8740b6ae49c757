// The cell's state table: every operation from every state, with the check and the sounds.
#include <gtest/gtest.h>

#include "board/button_handler.h"
#include "tests/board/board_session.h"

namespace tess::testing {
namespace {

using S = CURRENT_STATUS;
// Most entries come in fill and cross pairs that call the same cell method and differ only in the
// tool or D-pad flags set before the call. DpadPressNone is a D-pad press with neither button
// held.
enum class Op { TapFill, TapCross, DragMarkFill, DragMarkCross, DragClearFill, DragClearCross, DpadPressBox,
                DpadPressCross, DpadPressNone, DpadClearBox, DpadClearCross, Solve, Reset };

// One table row. value is the cell's digit in the solution, checked says whether the operation
// must run a line check, and the sound fields are exact play counts, so 0 demands silence.
struct Case {
  S before;
  Op op;
  int value;
  bool bomb;
  S after;
  bool checked;
  int fillSounds, crossSounds;
};

class CellStateTable : public BoardSession, public ::testing::WithParamInterface<Case> {};

TEST_P(CellStateTable, Operation) {
  const Case k = GetParam();
  Open({"10000", "00000", "00000", "00000", "00000"});
  // Only (0, 0) belongs to the picture, so value 1 takes that cell and value 0 its empty neighbour
  // (0, 1).
  Cell& cell = At(0, k.value ? 0 : 1);
  const char* name = k.before == S::WHITE ? "white" : k.before == S::BLUE ? "blue" : k.before == S::CROSS ? "cross" : "red";
  cell.SetDisplayImageForTest(name);
  gm().session.SetWon(true);  // keep the win out of the way
  gm().usingBombPower = k.bomb;
  ButtonHandler& bh = *ButtonHandler::instance.Get();
  bh.isBoxPressed_onDpad = k.op == Op::DpadPressBox || k.op == Op::DpadClearBox;
  bh.isCrossPressed_onDpad = k.op == Op::DpadPressCross || k.op == Op::DpadClearCross;
  // Stays true for the D-pad cross operations too: the row that turns white to a cross by D-pad
  // passes only if the held button decides, not the selected tool.
  gm().isboxSelected = !(k.op == Op::TapCross || k.op == Op::DragMarkCross || k.op == Op::DragClearCross);
  // Cleared after the setup, so that the counts cover the operation alone.
  sound->fill = sound->cross = 0;
  gm().count = -99;  // every line check writes it
  switch (k.op) {
    case Op::TapFill: case Op::TapCross: cell.OnClick_Cell(nullptr, false); break;
    case Op::DragMarkFill: case Op::DragMarkCross: cell.CellPressed_throughInputDrag(); break;
    case Op::DragClearFill: case Op::DragClearCross: cell.MakeCellWhite(); break;
    case Op::DpadPressBox: case Op::DpadPressCross: case Op::DpadPressNone: cell.CellPressed_throughDpad(); break;
    case Op::DpadClearBox: case Op::DpadClearCross: cell.MakeCellWhite_throughDPAD(); break;
    case Op::Solve: cell.SolveCellCorrectly(cell.gameObject()); break;
    case Op::Reset: cell.ResetCell(); break;
  }
  EXPECT_EQ(cell.currentStatus, k.after);
  // A count still at -99 means no line check ran during the operation.
  EXPECT_EQ(gm().count != -99, k.checked);
  EXPECT_EQ(sound->fill, k.fillSounds);
  EXPECT_EQ(sound->cross, k.crossSounds);
  // isSolved means marked, not marked correctly: a fill on an empty square sets it as well.
  EXPECT_EQ(cell.isSolved, k.after != S::WHITE);
  // Exactly the image of the expected state may show. A cell without a red cross image counts as
  // not showing one, which fails only where RED_CROSS is expected.
  EXPECT_TRUE(cell.white_img->activeSelf() == (k.after == S::WHITE) && cell.blue_img->activeSelf() == (k.after == S::BLUE) &&
              cell.cross_img->activeSelf() == (k.after == S::CROSS) && (cell.redCross_img && cell.redCross_img->activeSelf()) == (k.after == S::RED_CROSS));
  // The cell must become the selection even when its state does not change, as when a red cross is
  // tapped.
  if (k.op != Op::Reset && k.op != Op::DpadPressNone) {
    EXPECT_EQ(ButtonHandler::instance->currentSelectedObject.Get(), cell.gameObject());
  }
}

// A tool clears only its own mark: a cross tap leaves BLUE alone, without a check. Red crosses
// give way only to Solve and Reset. With the bomb, a fill tap on an empty square gives a silent
// cross. Solve checks the lines even where the mark was already right; Reset does not.
INSTANTIATE_TEST_SUITE_P(Table, CellStateTable, ::testing::Values(
    Case{S::WHITE, Op::TapFill, 1, false, S::BLUE, true, 1, 0},
    Case{S::WHITE, Op::TapFill, 0, false, S::BLUE, true, 1, 0},
    Case{S::WHITE, Op::TapFill, 0, true, S::CROSS, true, 0, 0},
    Case{S::WHITE, Op::TapCross, 0, true, S::CROSS, true, 0, 1},
    Case{S::WHITE, Op::DragMarkFill, 0, false, S::BLUE, true, 1, 0},
    Case{S::WHITE, Op::DragMarkCross, 1, false, S::CROSS, true, 0, 1},
    Case{S::WHITE, Op::DragClearFill, 1, false, S::WHITE, false, 0, 0},
    Case{S::WHITE, Op::DpadPressCross, 1, false, S::CROSS, true, 0, 1},
    Case{S::WHITE, Op::DpadPressBox, 1, false, S::BLUE, true, 1, 0},
    Case{S::WHITE, Op::DpadPressNone, 1, false, S::WHITE, false, 0, 0},
    Case{S::WHITE, Op::Solve, 0, false, S::CROSS, true, 0, 0},
    Case{S::BLUE, Op::TapFill, 1, false, S::WHITE, true, 0, 0},
    Case{S::BLUE, Op::TapCross, 1, false, S::BLUE, false, 0, 0},
    Case{S::BLUE, Op::DragMarkFill, 1, false, S::BLUE, false, 0, 0},
    Case{S::BLUE, Op::DragClearFill, 1, false, S::WHITE, true, 0, 0},
    Case{S::BLUE, Op::DragClearCross, 1, false, S::BLUE, false, 0, 0},
    Case{S::BLUE, Op::DpadClearBox, 1, false, S::WHITE, true, 0, 0},
    Case{S::BLUE, Op::DpadClearCross, 1, false, S::BLUE, false, 0, 0},
    Case{S::BLUE, Op::Solve, 1, false, S::BLUE, true, 0, 0},
    Case{S::BLUE, Op::Solve, 0, false, S::CROSS, true, 0, 0},
    Case{S::CROSS, Op::TapFill, 1, false, S::CROSS, false, 0, 0},
    Case{S::CROSS, Op::TapCross, 1, false, S::WHITE, true, 0, 0},
    Case{S::CROSS, Op::DragClearCross, 1, false, S::WHITE, true, 0, 0},
    Case{S::CROSS, Op::DpadClearCross, 1, false, S::WHITE, true, 0, 0},
    Case{S::CROSS, Op::Solve, 1, false, S::BLUE, true, 0, 0},
    Case{S::RED_CROSS, Op::TapFill, 1, false, S::RED_CROSS, false, 0, 0},
    Case{S::RED_CROSS, Op::TapCross, 1, false, S::RED_CROSS, false, 0, 0},
    Case{S::RED_CROSS, Op::DragMarkFill, 1, false, S::RED_CROSS, false, 0, 0},
    Case{S::RED_CROSS, Op::Solve, 0, false, S::CROSS, true, 0, 0},
    Case{S::RED_CROSS, Op::Reset, 1, false, S::WHITE, false, 0, 0},
    Case{S::BLUE, Op::Reset, 1, false, S::WHITE, false, 0, 0}));

TEST_F(BoardSession, CorrectTapLeavesBlueBoxesAndClearingTapArmsTheDragToClear) {
  Open({"10000", "00000", "00000", "00000", "00000"});
  // Filling the single picture cell would complete this puzzle.
  gm().session.SetWon(true);
  // blueBoxes holds the picture cells still to be filled, here just (0, 0).
  ASSERT_EQ(gm().blueBoxes.size(), 1u);
  At(0, 0).OnClick_Cell(nullptr, false);
  EXPECT_TRUE(gm().blueBoxes.empty());
  EXPECT_TRUE(At(0, 0).isSolvedCorrectly);
  At(0, 0).OnClick_Cell(nullptr, false);
  // The second tap erased the fill, and 0 records an erase.
  EXPECT_EQ(gm().lastOperation, 0);
  EXPECT_FALSE(At(0, 0).isSolvedCorrectly);
}

}  // namespace
}  // namespace tess::testing
