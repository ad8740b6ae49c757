// The rules of play on the session alone: marks and strokes as steps, what coins bought,
// undo and redo, restart, line statuses and the win, the move filter and observers.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "board/line_rule.h"
#include "board/play_session.h"
#include "content/nonogram_clues.h"

namespace {

using tess::CellSpot;
using tess::CURRENT_STATUS;
using tess::Move;
using tess::MoveSource;
using tess::PaidMark;
using tess::PlaySession;
using S = CURRENT_STATUS;

// A session on the picture `rows` ('1' filled), with the clues content makes of it.
PlaySession Session(const std::vector<std::string>& rows) {
  const int n = static_cast<int>(rows.size());
  PlaySession s;
  s.Begin(n);
  tess::Grid<int32_t> grid(n, n);
  for (int r = 0; r < n; ++r)
    for (int c = 0; c < n; ++c) {
      grid.at(r, c) = rows[r][c] == '1';
      s.SetSolution(r, c, grid.at(r, c), "AA");
    }
  s.SetClues(tess::NonogramClues::Rows(grid), tess::NonogramClues::Columns(grid));
  return s;
}

std::string Row(const PlaySession& s, int r) {
  std::string out;
  for (int c = 0; c < s.side(); ++c) out += "WBXR"[static_cast<int>(s.State(r, c))];
  return out;
}

Move Mark(int r, int c, S to, MoveSource source = MoveSource::tap) { return Move{{{r, c}}, to, source}; }
Move Undo() { return Move{{}, S::WHITE, MoveSource::undo}; }
Move Redo() { return Move{{}, S::WHITE, MoveSource::redo}; }

const std::vector<std::string> k5 = {"11010", "00000", "10010", "11100", "01010"};

TEST(PlaySession, TapsAreStepsAndAStrokeIsOneStepFromPressToRelease) {
  PlaySession s = Session(k5);
  s.Apply(Mark(0, 0, S::BLUE));
  s.Apply(Mark(0, 1, S::BLUE));
  EXPECT_EQ(s.undoSteps().size(), 2u);
  s.OpenStroke();
  for (int c = 2; c < 5; ++c) s.Apply(Mark(1, c, S::CROSS, MoveSource::stroke));
  EXPECT_EQ(s.undoSteps().size(), 2u);  // still open
  EXPECT_TRUE(s.CanUndo());             // an open stroke is undone whole
  s.CloseStroke();
  ASSERT_EQ(s.undoSteps().size(), 3u);
  EXPECT_EQ(s.undoSteps().back().size(), 3u);
  s.Apply(Undo());
  EXPECT_EQ(Row(s, 1), "WWWWW");
  EXPECT_EQ(Row(s, 0), "BBWWW");
  s.Apply(Undo());
  s.Apply(Undo());
  EXPECT_EQ(Row(s, 0), "WWWWW");
  EXPECT_FALSE(s.CanUndo());
  s.Apply(Redo());
  EXPECT_EQ(Row(s, 0), "BWWWW");
  // A new mark drops what was undone.
  s.Apply(Mark(4, 4, S::CROSS, MoveSource::dpad));
  EXPECT_FALSE(s.CanRedo());
}

TEST(PlaySession, AStrokeThatReturnsACellLeavesNoChangeForIt) {
  PlaySession s = Session(k5);
  s.OpenStroke();
  s.Apply(Mark(2, 2, S::BLUE, MoveSource::stroke));
  s.Apply(Mark(2, 2, S::WHITE, MoveSource::stroke));
  s.CloseStroke();
  EXPECT_TRUE(s.undoSteps().empty());
  // A stroke whose release never came is closed by the next press.
  s.OpenStroke();
  s.Apply(Mark(2, 3, S::BLUE, MoveSource::stroke));
  s.OpenStroke();
  EXPECT_EQ(s.undoSteps().size(), 1u);
}

TEST(PlaySession, LineStatusesAndTheWinFollowEveryMove) {
  PlaySession s = Session({"10", "01"});
  auto r = s.Apply(Mark(0, 0, S::BLUE));
  EXPECT_FALSE(r.solved);
  EXPECT_EQ(r.lines, (std::vector<tess::LineChange>{{false, 0, true}, {true, 0, true}}));
  r = s.Apply(Mark(1, 1, S::BLUE));
  EXPECT_TRUE(r.solved);
  r = s.Apply(Undo());
  EXPECT_FALSE(r.solved);
  EXPECT_FALSE(s.LineMatched(true, 1));
  EXPECT_TRUE(s.LineMatched(true, 0));
  // Outside the board: no line, nothing matched, no cell changed.
  EXPECT_FALSE(s.LineMatched(true, 2));
  EXPECT_TRUE(s.Apply(Mark(5, -1, S::BLUE)).cells.empty());
}

// A line's fit follows its marks both ways, also through undo, and judges its own clues only:
// row 0 of k5, "11010", has the clues 2 1.
TEST(PlaySession, ALineFitsUntilItsMarksCanNoLongerMatch) {
  PlaySession s = Session(k5);
  EXPECT_TRUE(s.LineFits(true, 0));
  s.Apply(Mark(0, 1, S::BLUE));
  s.Apply(Mark(0, 2, S::BLUE));  // WBBWW still finishes as WBBWB
  EXPECT_TRUE(s.LineFits(true, 0));
  s.Apply(Mark(0, 3, S::BLUE));  // WBBBW: a run of 3 in "2 1"
  EXPECT_FALSE(s.LineFits(true, 0));
  EXPECT_TRUE(s.LineFits(false, 3)) << "the column through it still fits";
  s.Apply(Undo());
  EXPECT_TRUE(s.LineFits(true, 0));
  s.Apply(Mark(1, 0, S::BLUE));  // row 1 has the clue 0
  EXPECT_FALSE(s.LineFits(true, 1));
  s.Apply(Mark(1, 0, S::CROSS));
  EXPECT_TRUE(s.LineFits(true, 1));
  EXPECT_TRUE(s.LineFits(true, 9)) << "outside the board";
}

// The session keeps a line's fit across changes that cannot turn it: its verdicts are those of
// LineRule::Fits on the line as it stands, whether asked after every move or after several.
TEST(PlaySession, ALineKeepsItsFitOnlyWhileItsChangesCannotTurnIt) {
  const std::vector<std::string> picture = {"110110", "011100", "000000", "111111", "100101", "010010"};
  std::mt19937 rng(34);
  for (int game = 0; game < 20; ++game) {
    PlaySession s = Session(picture);
    std::vector<S> line;
    for (int move = 0; move < 300; ++move) {
      const unsigned roll = rng() % 100;
      if (roll < 8) {
        s.Apply(Undo());
      } else {
        // Mostly fills, crosses and clearing; now and then a red cross.
        const S to = roll < 40 ? S::BLUE : roll < 65 ? S::CROSS : roll < 95 ? S::WHITE : S::RED_CROSS;
        s.Apply(Mark(static_cast<int>(rng() % 6), static_cast<int>(rng() % 6), to));
      }
      if (rng() % 3 != 0) continue;
      for (int isRow = 0; isRow < 2; ++isRow)
        for (int i = 0; i < 6; ++i) {
          if (isRow) s.board().ReadRow(i, line);
          else s.board().ReadColumn(i, line);
          ASSERT_EQ(s.LineFits(isRow, i), tess::LineRule::Fits(line, s.Clues(isRow, i)))
              << (isRow ? "row " : "column ") << i << " in game " << game << " after move " << move;
        }
    }
  }
}

TEST(PlaySession, LinesWithTheClueZeroNeverStandInTheWayOfTheWin) {
  // As the labels show it: a 0 clue is struck from the start.
  PlaySession s = Session({"00", "01"});
  EXPECT_TRUE(s.LineMatched(true, 0));
  s.Apply(Mark(0, 0, S::BLUE));
  EXPECT_FALSE(s.LineMatched(true, 0));
  s.Apply(Mark(0, 0, S::CROSS));
  EXPECT_TRUE(s.Apply(Mark(1, 1, S::BLUE)).solved);
  // A board without clues is never won.
  PlaySession blank;
  blank.Begin(2);
  EXPECT_FALSE(blank.Solved());
}

TEST(PlaySession, WhatCoinsBoughtIsNeverUndoneButThePlayersLaterChangesAre) {
  PlaySession s = Session(k5);
  s.Apply(Mark(0, 0, S::CROSS));  // wrong
  s.Apply(Mark(2, 0, S::BLUE));
  s.Owe({{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}});
  EXPECT_EQ(s.Paid(0, 4), PaidMark::owed);
  for (int c = 0; c < 5; ++c) s.Apply(Mark(0, c, s.SolvedState(0, c), MoveSource::hint));
  EXPECT_EQ(Row(s, 0), "BBXBX");
  EXPECT_EQ(s.Paid(0, 4), PaidMark::paid);
  EXPECT_EQ(s.undoSteps().size(), 1u);  // the wrong cross left the history with the hint
  // The player empties a hinted cell: a step, and the latest one undo takes back.
  s.Apply(Mark(0, 1, S::WHITE));
  s.Apply(Undo());
  EXPECT_EQ(Row(s, 0), "BBXBX");
  s.Apply(Undo());
  EXPECT_EQ(s.State(2, 0), S::WHITE);
  EXPECT_FALSE(s.CanUndo());
  EXPECT_EQ(Row(s, 0), "BBXBX");
  s.Apply(Redo());
  s.Apply(Redo());
  EXPECT_EQ(Row(s, 0), "BWXBX");
}

TEST(PlaySession, AutoCrossCrossesAFinishedLinesEmptyCellsInTheSameStep) {
  PlaySession s = Session(k5);
  s.Apply(Mark(0, 0, S::BLUE));
  s.Apply(Mark(0, 1, S::BLUE));
  EXPECT_EQ(Row(s, 0), "BBWWW");  // off at first
  s.SetAutoCross(true);
  s.Apply(Mark(0, 3, S::BLUE));  // row 0 "2 1" matches
  EXPECT_EQ(Row(s, 0), "BBXBX");
  EXPECT_EQ(s.State(1, 3), S::WHITE);  // only the finished row's gaps
  s.Apply(Undo());
  EXPECT_EQ(Row(s, 0), "BBWWW");
  s.Apply(Redo());
  EXPECT_EQ(Row(s, 0), "BBXBX");
  // A stroke that finishes a line crosses it within the stroke's one step.
  s.OpenStroke();
  s.Apply(Mark(3, 0, S::BLUE, MoveSource::stroke));
  s.Apply(Mark(3, 1, S::BLUE, MoveSource::stroke));
  s.Apply(Mark(3, 2, S::BLUE, MoveSource::stroke));
  s.CloseStroke();
  EXPECT_EQ(Row(s, 3), "BBBXX");
  EXPECT_EQ(Row(s, 1), "WWXWW");  // column 2 "1" finished with (3, 2) too
  EXPECT_EQ(s.undoSteps().back().size(), 8u);
  // Paid walks cross nothing of their own accord.
  s.Apply(Mark(2, 3, S::BLUE, MoveSource::hint));
  s.Apply(Mark(4, 3, S::BLUE, MoveSource::hint));
  ASSERT_TRUE(s.LineMatched(false, 3));  // column 3 "1 1 1"
  EXPECT_EQ(s.State(1, 3), S::WHITE);
}

TEST(PlaySession, EveryPaidWalkMarksItsCellsPaid) {
  for (MoveSource source : {MoveSource::hint, MoveSource::bomb, MoveSource::frame}) {
    PlaySession s = Session(k5);
    s.Apply(Mark(1, 1, S::CROSS, source));
    EXPECT_EQ(s.Paid(1, 1), PaidMark::paid);
    EXPECT_FALSE(s.CanUndo());
  }
}

TEST(PlaySession, RestartIsOneStepThatUndoTakesBackWhole) {
  PlaySession s = Session(k5);
  s.Apply(Mark(0, 0, S::BLUE));
  s.Apply(Mark(0, 1, S::CROSS));
  s.SetStrip(true, 2, tess::StripMark::hinted);
  s.Apply(Mark(2, 0, S::BLUE, MoveSource::hint));
  auto r = s.Apply(Move{{}, S::WHITE, MoveSource::restart});
  EXPECT_EQ(r.cells.size(), 3u);
  EXPECT_EQ(Row(s, 0), "WWWWW");
  EXPECT_EQ(Row(s, 2), "WWWWW");
  EXPECT_EQ(s.Paid(2, 0), PaidMark::player);
  EXPECT_EQ(s.Strip(true, 2), tess::StripMark::coloured);
  EXPECT_FALSE(s.CanRedo());
  // One undo brings every mark back, the bought one as the player's; the earlier steps stay.
  s.Apply(Undo());
  EXPECT_EQ(Row(s, 0), "BXWWW");
  EXPECT_EQ(Row(s, 2), "BWWWW");
  EXPECT_EQ(s.Paid(2, 0), PaidMark::player);
  EXPECT_EQ(s.undoSteps().size(), 2u);
  s.Apply(Move{{}, S::WHITE, MoveSource::redo});
  EXPECT_EQ(Row(s, 0), "WWWWW");
  EXPECT_EQ(Row(s, 2), "WWWWW");
  // A restart of a clean board is no step.
  const size_t steps = s.undoSteps().size();
  s.Apply(Move{{}, S::WHITE, MoveSource::restart});
  EXPECT_EQ(s.undoSteps().size(), steps);
  // A restart naming cells clears only those, with their part of the history.
  s.Apply(Mark(1, 1, S::CROSS));
  s.Apply(Mark(1, 2, S::CROSS));
  s.Apply(Move{{{1, 1}}, S::WHITE, MoveSource::restart});
  EXPECT_EQ(Row(s, 1), "WWXWW");
  EXPECT_EQ(s.undoSteps().size(), steps + 1);
}

TEST(PlaySession, TheFilterAnswersForMarksAndRefusesUndoesThatWouldChangeACellItKeeps) {
  PlaySession s = Session(k5);
  EXPECT_TRUE(s.Allows(Mark(3, 0, S::CROSS), 3, 0, S::WHITE, S::CROSS));
  s.SetMoveFilter([](const Move&, int r, int, S, S) { return r != 3; });
  EXPECT_FALSE(s.Allows(Mark(3, 0, S::CROSS), 3, 0, S::WHITE, S::CROSS));
  EXPECT_TRUE(s.Allows(Mark(4, 0, S::CROSS), 4, 0, S::WHITE, S::CROSS));
  s.SetMoveFilter(nullptr);
  s.Apply(Mark(3, 1, S::BLUE));
  s.SetMoveFilter([](const Move& m, int r, int, S, S) { return m.source != MoveSource::undo || r != 3; });
  EXPECT_FALSE(s.CanUndo());
  s.Apply(Undo());
  EXPECT_EQ(s.State(3, 1), S::BLUE);
}

TEST(PlaySession, ObserversHearEveryMoveWithWhatChanged) {
  PlaySession s = Session(k5);
  std::vector<std::pair<MoveSource, size_t>> heard;
  const int id = s.AddObserver([&](const Move& m, const tess::MoveResult& r) { heard.push_back({m.source, r.cells.size()}); });
  s.Apply(Mark(0, 0, S::BLUE));
  s.Apply(Mark(0, 0, S::BLUE));  // no change, still heard
  s.Apply(Undo());
  s.RemoveObserver(id);
  s.Apply(Redo());
  EXPECT_EQ(heard, (std::vector<std::pair<MoveSource, size_t>>{{MoveSource::tap, 1}, {MoveSource::tap, 0}, {MoveSource::undo, 1}}));
  // An observer that applies a move, removes itself and adds another while it is told.
  int inner = 0, added = 0;
  int self = 0;
  self = s.AddObserver([&](const Move& m, const tess::MoveResult&) {
    if (m.source != MoveSource::tap) return;
    s.RemoveObserver(self);
    s.AddObserver([&](const Move&, const tess::MoveResult&) { ++added; });
    s.Apply(Mark(4, 4, S::CROSS, MoveSource::stroke));
  });
  s.AddObserver([&](const Move& m, const tess::MoveResult&) { inner += m.source == MoveSource::stroke; });
  const tess::MoveResult& outer = s.Apply(Mark(3, 3, S::BLUE));
  EXPECT_EQ(outer.cells.size(), 1u);  // the nested move kept its own result
  EXPECT_EQ(s.State(4, 4), S::CROSS);
  EXPECT_EQ(inner, 1);
  EXPECT_EQ(added, 0);
  s.Apply(Mark(3, 3, S::WHITE));
  EXPECT_EQ(added, 1);
  EXPECT_EQ(s.State(4, 4), S::CROSS);  // the first observer is gone
}

TEST(PlaySession, TheHistoryKeepsItsLatestStepsAndLoadsOnlyStepsOnTheBoard) {
  PlaySession s = Session(k5);
  for (size_t k = 0; k < PlaySession::kMaxSteps + 5; ++k) s.Apply(Mark(0, 0, k % 2 ? S::WHITE : S::BLUE));
  EXPECT_EQ(s.undoSteps().size(), PlaySession::kMaxSteps);
  s.LoadHistory({{{24, S::WHITE, S::BLUE}}, {{25, S::WHITE, S::BLUE}}, {}}, {{{-1, S::WHITE, S::BLUE}}});
  EXPECT_EQ(s.undoSteps().size(), 1u);
  EXPECT_TRUE(s.redoSteps().empty());
}

}  // namespace
