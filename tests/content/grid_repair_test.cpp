// The automatic mend of imported grids: it must end line-solvable with few flips, leave a
// sound grid alone, and leave the grid untouched when it gives up.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/grid_repair.h"
#include "content/line_logic_trace.h"
#include "tests/helpers/grid_rows.h"

namespace tess {
namespace {

using testing::FromRows;

int Differences(const Grid<int32_t>& a, const Grid<int32_t>& b) {
  int d = 0;
  for (int r = 0; r < a.rows(); ++r)
    for (int c = 0; c < a.cols(); ++c) d += a.at(r, c) != b.at(r, c);
  return d;
}

TEST(GridRepair, MendsGridsLineLogicCannotFinish) {
  struct Case {
    const char* what;
    std::vector<std::string> rows;
  };
  const Case cases[] = {
      // Two pictures fit: the lone cells of rows 1 and 3 can swap columns.
      {"two solutions", {"00000", "01000", "00000", "00010", "00000"}},
      // Unique, but only a guess settles it.
      {"needs a guess", {"10000", "10001", "00011", "00111", "01000"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Grid<int32_t> original = FromRows(c.rows);
    ASSERT_FALSE(LineLogicTrace::Of(original).Solved());
    Grid<int32_t> grid = original;
    auto changes = GridRepair::Repair(grid);
    ASSERT_TRUE(changes.has_value());
    EXPECT_TRUE(LineLogicTrace::Of(grid).Solved());
    // Every reported change is a flipped cell, and nothing else moved.
    EXPECT_EQ(static_cast<int>(changes->size()), Differences(original, grid));
    EXPECT_FALSE(changes->empty());
    EXPECT_LE(changes->size(), 8u);
    for (auto [r, col] : *changes) EXPECT_NE(grid.at(r, col), original.at(r, col));
  }
}

TEST(GridRepair, LeavesSoundGridsAndHopelessLimitsAlone) {
  Grid<int32_t> sound = FromRows({"01110", "11111", "11111", "01110", "00100"});
  Grid<int32_t> copy = sound;
  auto none = GridRepair::Repair(copy);
  ASSERT_TRUE(none.has_value());
  EXPECT_TRUE(none->empty());
  EXPECT_EQ(copy, sound);

  // With no flips allowed a broken grid cannot be mended; it must come back as it was.
  Grid<int32_t> broken = FromRows({"10000", "10001", "00011", "00111", "01000"});
  Grid<int32_t> before = broken;
  EXPECT_FALSE(GridRepair::Repair(broken, 0).has_value());
  EXPECT_EQ(broken, before);
}

}  // namespace
}  // namespace tess
