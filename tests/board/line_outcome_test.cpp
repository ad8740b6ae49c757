// Outcomes of the line checks that simpler boards do not tell apart: the win needs the rows as
// well as the columns, a clue-0 line greys again once its stray fill is gone, and the D-pad
// guard looks at the selected button's parent, not at the cell itself.
#include <gtest/gtest.h>

#include "tests/board/board_session.h"

namespace tess::testing {

TEST_F(BoardSession, EveryColumnMatchingIsNoWinWhileARowDoesNot) {
  // Row 0 is "2"; filling (0,0) and (2,1) satisfies both column clues "1" but not row 0.
  Open({"11000", "00000", "00000", "00000", "00000"});
  Fill(0, 0);
  Fill(2, 1);
  ASSERT_TRUE(Struck(ColumnStrip(0)));
  ASSERT_TRUE(Struck(ColumnStrip(1)));
  EXPECT_FALSE(Struck(RowStrip(0)));
  EXPECT_FALSE(gm().hasGameWon());
  Mark(2, 1, 'W');
  Fill(0, 1);
  EXPECT_TRUE(gm().hasGameWon());
}

TEST_F(BoardSession, AClueZeroLineGreysAgainWhenItsStrayFillGoes) {
  Open({"10000", "00000", "00000", "00000", "00000"});
  struct Step {
    char mark;  // what (1, 2) becomes: row 1 and column 2 both have the clue 0
    bool greyed;
  };
  for (Step s : {Step{'B', false}, Step{'W', true}, Step{'B', false}, Step{'X', true}, Step{'R', true},
                 Step{'B', false}, Step{'W', true}}) {
    SCOPED_TRACE(s.mark);
    Mark(1, 2, s.mark);
    EXPECT_EQ(Greyed(RowStrip(1)), s.greyed);
    EXPECT_EQ(Greyed(ColumnStrip(2)), s.greyed);
    EXPECT_TRUE(Struck(RowStrip(1)));  // the "0" label stays struck throughout
  }
}

TEST_F(BoardSession, TheDpadGuardStopsOnlyAPressOfTheCellsOwnButton) {
  Open({"10000", "00000", "00000", "00000", "00000"});
  gm().isTouchControlSelected = false;
  Cell& cell = At(2, 2);
  eng::Object* child = cell.gameObject()->Find("EventButton");
  ASSERT_NE(child, nullptr);
  // The selected object is the cell's own child: the operation does nothing at all.
  engine.currentSelectedObject = child;
  cell.OnClick_Cell(nullptr, false);
  EXPECT_EQ(cell.currentStatus, CURRENT_STATUS::WHITE);
  cell.SolveCellCorrectly(cell.gameObject());
  EXPECT_EQ(cell.currentStatus, CURRENT_STATUS::WHITE);
  // The cell itself (or any other object) selected: the guard lets it through.
  for (eng::Object* selected : {cell.gameObject(), At(0, 0).gameObject(), static_cast<eng::Object*>(nullptr)}) {
    engine.currentSelectedObject = selected;
    cell.ResetCell();
    cell.OnClick_Cell(nullptr, false);
    EXPECT_EQ(cell.currentStatus, CURRENT_STATUS::BLUE) << (selected ? selected->Path() : "none");
  }
}

}  // namespace tess::testing
