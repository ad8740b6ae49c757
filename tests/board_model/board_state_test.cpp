// The board's data: checked access, row-major lines, and the change counter readers rely on.
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "board/board_state.h"

namespace {

using tess::BoardState;
using tess::CURRENT_STATUS;

// A board of side 5 accepts 0 to 4 for both row and column, and the pairs step over each end of
// each range. The pair (0, 5) is the telling one: flattened as r * 5 + c it gives 5, the index of
// (1, 0), so a check on the flat index alone would let it through.
TEST(BoardState, OutsideTheBoardThrowsInsteadOfReadingAnotherCell) {
  BoardState board(5);
  for (auto [r, c] : {std::pair{-1, 0}, {0, -1}, {5, 0}, {0, 5}, {4, 5}, {-10000, 2}}) {
    EXPECT_FALSE(board.Contains(r, c));
    EXPECT_THROW(board.State(r, c), std::out_of_range) << r << "," << c;
    EXPECT_THROW(board.SetState(r, c, CURRENT_STATUS::BLUE), std::out_of_range) << r << "," << c;
    EXPECT_THROW(board.SetSolution(r, c, 1, "AA"), std::out_of_range) << r << "," << c;
  }
  std::vector<CURRENT_STATUS> line;
  EXPECT_THROW(board.ReadRow(5, line), std::out_of_range);
  EXPECT_THROW(board.ReadColumn(-1, line), std::out_of_range);
  // A negative side becomes 0, which leaves a board with no cells, so even (0, 0) is outside.
  EXPECT_EQ(BoardState(-3).side(), 0);
  EXPECT_THROW(BoardState(0).State(0, 0), std::out_of_range);
}

TEST(BoardState, LinesReadRowMajorAndChangesAreCounted) {
  BoardState board(3);
  EXPECT_EQ(board.State(2, 2), CURRENT_STATUS::WHITE);
  // Only the difference is checked, so the counter may start at any value. Three SetState calls
  // and one SetSolution make the 4.
  const uint64_t before = board.version();
  board.SetState(0, 1, CURRENT_STATUS::BLUE);
  board.SetState(1, 0, CURRENT_STATUS::CROSS);
  board.SetState(2, 1, CURRENT_STATUS::RED_CROSS);
  board.SetSolution(1, 2, 1, "RD");
  EXPECT_EQ(board.version(), before + 4);
  EXPECT_EQ(board.Value(1, 2), 1);
  EXPECT_EQ(board.ColorCode(1, 2), "RD");
  EXPECT_EQ(board.ColorCode(0, 0), "");
  std::vector<CURRENT_STATUS> line{CURRENT_STATUS::BLUE};  // reused: cleared first
  board.ReadRow(0, line);
  EXPECT_EQ(line, (std::vector{CURRENT_STATUS::WHITE, CURRENT_STATUS::BLUE, CURRENT_STATUS::WHITE}));
  // The marks are not symmetric, so swapped indices would show: row 0 reads WHITE BLUE WHITE,
  // column 0 WHITE CROSS WHITE.
  board.ReadColumn(1, line);
  EXPECT_EQ(line, (std::vector{CURRENT_STATUS::BLUE, CURRENT_STATUS::WHITE, CURRENT_STATUS::RED_CROSS}));
  board.ReadColumn(0, line);
  EXPECT_EQ(line, (std::vector{CURRENT_STATUS::WHITE, CURRENT_STATUS::CROSS, CURRENT_STATUS::WHITE}));
}

}  // namespace
