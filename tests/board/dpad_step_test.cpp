// One cursor step at the board's edges, and the repeat's speed-up.
#include <gtest/gtest.h>

#include <vector>

#include "board/dpad_step.h"

namespace {

TEST(DpadStepTest, EdgesNeverWrap) {
  struct Case {
    int k, side, col, dir;
    int target;
    bool moved, highlight;
  };
  const Case cases[] = {
      {3, 5, 2, 1, 3, false, true},     // row 0, up: stays, highlight re-placed
      {3, 5, 2, 2, 8, true, true},      // down one row
      {23, 5, 2, 2, 23, false, true},   // last row, down: stays, highlight re-placed
      {23, 5, 2, 1, 18, true, true},
      {11, 5, 0, 4, 11, false, false},  // column 0, left: nothing at all
      {15, 5, 4, 3, 15, false, false},  // last column, right: nothing at all
      {5, 5, 4, 3, 5, false, false},    // not onto the next row's first cell
      {6, 5, 0, 4, 6, false, false},    // nor back onto the previous row's last
      {1, 10, 0, 3, 2, true, true},
      {100, 10, 9, 2, 100, false, true},
      {7, 5, 1, 0, 6, true, true},      // any other direction is left
      {625, 25, 24, 2, 625, false, true},
      // A cursor name without a cell number of this board: no step in any direction.
      {-10000, 5, 0, 2, -10000, false, false},
      {0, 5, 0, 3, 0, false, false},
      {26, 5, 0, 1, 26, false, false},
      {2147483647, 5, 2, 2, 2147483647, false, false},
      {2147483647, 5, 2, 3, 2147483647, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "k=" << c.k << " side=" << c.side << " dir=" << c.dir);
    tess::DpadStep s = tess::StepDpad(c.k, c.side, c.col, c.dir);
    EXPECT_EQ(s.target, c.target);
    EXPECT_EQ(s.moved, c.moved);
    EXPECT_EQ(s.placeHighlight, c.highlight);
  }
}

// Every cell of every board size, every direction, against the row and column arithmetic: a
// step moves exactly when the neighbour exists, from the rows and columns next to the edges too.
TEST(DpadStepTest, EveryCellStepsToItsNeighbourWhereOneExists) {
  for (int side : {5, 10, 15, 20, 25}) {
    for (int k = 1; k <= side * side; ++k) {
      const int row = (k - 1) / side, col = (k - 1) % side;
      struct Expect {
        int dir;
        bool exists;
        int target;
        bool highlight;
      };
      const Expect expected[] = {
          {1, row > 0, k - side, true},
          {2, row < side - 1, k + side, true},
          {3, col < side - 1, k + 1, col < side - 1},
          {4, col > 0, k - 1, col > 0},
      };
      for (const Expect& e : expected) {
        tess::DpadStep s = tess::StepDpad(k, side, col, e.dir);
        ASSERT_EQ(s.moved, e.exists) << "side " << side << " cell " << k << " dir " << e.dir;
        ASSERT_EQ(s.target, e.exists ? e.target : k) << "side " << side << " cell " << k << " dir " << e.dir;
        ASSERT_EQ(s.placeHighlight, e.highlight) << "side " << side << " cell " << k << " dir " << e.dir;
      }
    }
  }
}

TEST(DpadStepTest, RepeatWaitsShrinkToFortyMilliseconds) {
  std::vector<float> waits;
  float t = tess::kDpadRepeatStart;
  for (int i = 0; i < 10; ++i) waits.push_back(t = tess::NextDpadRepeatWait(t));
  const float expected[] = {0.18f, 0.16f, 0.14f, 0.12f, 0.10f, 0.08f, 0.06f, 0.04f, 0.04f, 0.04f};
  for (int i = 0; i < 10; ++i) EXPECT_NEAR(waits[i], expected[i], 1e-5f) << "step " << i;
}

}  // namespace
