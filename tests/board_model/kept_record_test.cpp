// The kept board's texts: written from a session and read back into one; records kept before
// paid cells counted in the history still resume; malformed texts are refused.
#include <gtest/gtest.h>

#include <string>

#include "board/kept_record.h"

namespace {

using tess::CURRENT_STATUS;
using tess::KeptRecord;
using tess::Move;
using tess::MoveSource;
using tess::PaidMark;
using tess::PlaySession;
using tess::StripMark;
using S = CURRENT_STATUS;

TEST(KeptRecord, ABoardAndItsHistoryReadBackAsTheyWere) {
  PlaySession s;
  s.Begin(5);
  s.SetSolution(0, 1, 1, "AA");
  s.Apply(Move{{{0, 0}}, S::CROSS, MoveSource::tap});
  s.Apply(Move{{{4, 4}}, S::RED_CROSS, MoveSource::tap});
  // Cells (0, 1) and (0, 2) become owed. The hint below then fills (0, 1), which turns it to paid,
  // while (0, 2) stays owed: the marks "012" at the start of the record's last line.
  s.Owe({{0, 1}, {0, 2}});
  s.Apply(Move{{{0, 1}}, S::BLUE, MoveSource::hint});
  s.Apply(Move{{{0, 1}}, S::WHITE, MoveSource::tap});  // the player empties a paid cell
  s.SetStrip(true, 0, StripMark::hinted);
  s.SetStrip(false, 3, StripMark::coloured);
  // An undo names no cells, and its state is not what gets written: it takes back the latest step,
  // so (0, 1) returns to BLUE and the emptying moves to the redo steps.
  s.Apply(Move{{}, S::WHITE, MoveSource::undo});
  const std::string board = KeptRecord::EncodeBoard(s, "Pic");
  // The lines are a header, the side, the puzzle's name, the cell states row by row, the row
  // strips, the column strips and the paid marks. Here the states begin with 2 (the cross) and 1
  // (the hinted fill) and end with 3, the red cross at 4 * 5 + 4 = 24.
  EXPECT_EQ(board, "kept 1\n5\nPic\n2100000000000000000000003\n10000\n00020\n0120000000000000000000000");
  const auto back = KeptRecord::DecodeBoard(board, 5, "Pic");
  ASSERT_TRUE(back);
  EXPECT_EQ(back->states[24], S::RED_CROSS);
  EXPECT_EQ(back->paid[2], PaidMark::owed);
  EXPECT_EQ(back->rows[0], StripMark::hinted);
  EXPECT_EQ(back->columns[3], StripMark::coloured);
  // The paid marks come from the decoded board, so the board has to be read before its history.
  const auto history = KeptRecord::DecodeHistory(KeptRecord::EncodeHistory(s), 5, back->paid);
  EXPECT_EQ(history.undo, s.undoSteps());
  EXPECT_EQ(history.redo, s.redoSteps());
  // The paid cell's change stays in the history that counts it.
  ASSERT_EQ(history.redo.size(), 1u);
  EXPECT_EQ(history.redo[0][0].index, 1);
}

TEST(KeptRecord, AnOlderHistoryDropsTheCellsCoinsPaidFor) {
  // Two bare lines, as kept before: undo passed over paid cells, so they leave its steps.
  std::vector<PaidMark> paid(25, PaidMark::player);
  paid[1] = PaidMark::paid;
  // Undo steps stand on the first line and redo steps on the second; ';' parts steps, ',' parts
  // changes, and a change is cell.from.to. Cell 1 is paid, so the first step keeps only cell 0,
  // and the second step, left with nothing, is dropped whole. That makes one undo step out of two.
  // The redo of cell 2 is untouched.
  const auto history = KeptRecord::DecodeHistory("1.0.2,0.0.1;1.0.1\n2.0.1", 5, paid);
  ASSERT_EQ(history.undo.size(), 1u);
  EXPECT_EQ(history.undo[0], (tess::HistoryStep{{0, S::WHITE, S::BLUE}}));
  ASSERT_EQ(history.redo.size(), 1u);
  for (const char* bad : {"", "one line", "steps 2\n1.0.1", "a\nb\nc\nd"})
    EXPECT_TRUE(KeptRecord::DecodeHistory(bad, 5, paid).undo.empty()) << bad;
}

TEST(KeptRecord, BoardsThatDoNotFitAreRefused) {
  const std::string good = "kept 1\n5\nPic\n1000000000000000000000000\n00000\n00000\n0000000000000000000000000";
  EXPECT_TRUE(KeptRecord::DecodeBoard(good, 5, "Pic"));
  // Apart from the first, each text spoils one thing in the good record: the side, the name, a
  // state line one cell short, a state of 9, a strip mark of 3, a paid mark of 3, a missing last
  // line and a negative side.
  const std::string bad[] = {
      "garbage",
      "kept 1\n10\nPic\n1000000000000000000000000\n00000\n00000\n0000000000000000000000000",
      "kept 1\n5\nCat\n1000000000000000000000000\n00000\n00000\n0000000000000000000000000",
      "kept 1\n5\nPic\n100000000000000000000000\n00000\n00000\n0000000000000000000000000",
      "kept 1\n5\nPic\n1000000000000000000000009\n00000\n00000\n0000000000000000000000000",
      "kept 1\n5\nPic\n1000000000000000000000000\n00300\n00000\n0000000000000000000000000",
      "kept 1\n5\nPic\n1000000000000000000000000\n00000\n00000\n0000000000000000000000003",
      "kept 1\n5\nPic\n1000000000000000000000000\n00000\n00000",
      "kept 1\n-5\nPic\n1000000000000000000000000\n00000\n00000\n0000000000000000000000000",
  };
  for (const std::string& text : bad) EXPECT_FALSE(KeptRecord::DecodeBoard(text, 5, "Pic")) << text;
  // The text is the good one; it is the side asked for that does not fit.
  EXPECT_FALSE(KeptRecord::DecodeBoard(good, 0, "Pic"));
}

TEST(KeptRecord, StepsReadBackAsTheyWereWritten) {
  std::deque<tess::HistoryStep> steps = {{{0, S::WHITE, S::BLUE}}, {{24, S::CROSS, S::WHITE}, {3, S::RED_CROSS, S::BLUE}}};
  const std::string text = KeptRecord::EncodeSteps(steps);
  std::deque<tess::HistoryStep> back;
  ASSERT_TRUE(KeptRecord::DecodeSteps(text, 25, back));
  EXPECT_EQ(back, steps);
  // With 25 cells the last index is 24, so 25 is refused, as is state 4, one past RED_CROSS. The
  // others are malformed: a missing or empty part, a stray separator that leaves an empty step or
  // change, and a negative index.
  for (const char* bad : {"25.0.1", "1.0.4", "1.0", "1..0.1", ";", "1.0.1;", "-1.0.1", "1.0.1,,2.0.1"})
    EXPECT_FALSE(KeptRecord::DecodeSteps(bad, 25, back)) << bad;
}

}  // namespace
