// Per-number strikes: each clue number is struck once its run is finished and closed off, and
// a line whose numbers are all struck that way still does not win the board.
#include <gtest/gtest.h>

#include "tests/board/board_session.h"

namespace tess::testing {
namespace {

class StrikeNumbers : public BoardSession {
 protected:
  static std::vector<bool> Strikes(eng::Object& strip) {
    std::vector<bool> out;
    for (auto& label : strip.GetChild(1)->Children()) out.push_back(label->GetChild(0)->activeSelf());
    return out;
  }
};

TEST_F(StrikeNumbers, ANumberStrikesWhenItsRunIsClosedOffAndOnlyWhenSwitchedOn) {
  Open({"11010", "00000", "10010", "11100", "01010"});  // row 0 is "2 1"
  Mark(0, 0, 'B');
  Mark(0, 1, 'B');
  Mark(0, 2, 'X');
  EXPECT_EQ(Strikes(RowStrip(0)), (std::vector<bool>{false, false}));  // off at first
  gm().session.SetStrikeSettled(true);
  gm().CheckRowColumnCompletion();
  EXPECT_EQ(Strikes(RowStrip(0)), (std::vector<bool>{true, false}));
  Mark(0, 2, 'W');  // the run may grow again
  EXPECT_EQ(Strikes(RowStrip(0)), (std::vector<bool>{false, false}));
  Mark(0, 2, 'X');
  Mark(0, 3, 'B');
  EXPECT_EQ(Strikes(RowStrip(0)), (std::vector<bool>{true, true}));
}

TEST_F(StrikeNumbers, EveryNumberStruckOnALineThatDoesNotMatchIsNoWin) {
  std::vector<std::string> rows(10, "1000000001");
  Open(rows);
  ClosePowerUps();
  gm().session.SetStrikeSettled(true);
  // Row 0 "1 1" as B X . . B . . . X B: both ends closed off, a stray fill between.
  for (auto [c, how] : {std::pair{0, 'B'}, {1, 'X'}, {4, 'B'}, {8, 'X'}, {9, 'B'}}) Mark(0, c, how);
  EXPECT_EQ(Strikes(RowStrip(0)), (std::vector<bool>{true, true}));
  for (int r = 1; r < 10; ++r) {
    Mark(r, 0, 'B');
    Mark(r, 9, 'B');
  }
  // Every label is struck (column 4's clue is 0), yet the board is not solved.
  for (int i = 0; i < 10; ++i) {
    EXPECT_TRUE(Struck(RowStrip(i))) << i;
    EXPECT_TRUE(Struck(ColumnStrip(i))) << i;
  }
  EXPECT_FALSE(gm().session.Solved());
  EXPECT_FALSE(gm().hasGameWon());
  Mark(0, 4, 'X');
  EXPECT_TRUE(gm().hasGameWon());
}

}  // namespace
}  // namespace tess::testing
