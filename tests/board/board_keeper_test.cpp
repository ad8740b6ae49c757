// The kept board (resume) and the undo and redo history.
#include <gtest/gtest.h>

#include "board/board_keeper.h"
#include "board/button_handler.h"
#include "progress/model/coin_manager.h"
#include "progress/keys/progress_keys.h"
#include "tests/board/board_session.h"
#include "tutorial/tutorial_manager.h"

namespace tess::testing {
namespace {

const std::vector<std::string> k5 = {"11010", "00000", "10010", "11100", "01010"};

class Keeper : public BoardSession {
 protected:
  BoardKeeper& keeper() { return *BoardKeeper::Live(); }
  std::string Kept() { return store.GetString(ProgressKeys::KeptBoard("Test Set", "Pic"), ""); }
  std::string Row(int r) {
    std::string out;
    for (int c = 0; c < gm().currPuzzleSize; ++c) out += "WBXR"[static_cast<int>(At(r, c).currentStatus)];
    return out;
  }
  // One move: marks made in one stroke, then the frame ends.
  void Move(std::initializer_list<std::tuple<int, int, char>> marks) {
    gm().session.OpenStroke();
    for (auto [r, c, how] : marks) Mark(r, c, how);
    gm().session.CloseStroke();
    engine.Tick();
  }
  // A stroke: the marks land in successive frames while the D-pad fill button is held.
  void Stroke(std::initializer_list<std::pair<int, int>> cells) {
    ButtonHandler::instance->On_BOX_DOWN_DPAD();
    for (auto [r, c] : cells) {
      Fill(r, c);
      engine.Tick();
    }
    ButtonHandler::instance->On_BOX_UP_DPAD();
    engine.Tick();
  }
  // Leaves the board and builds the same puzzle again, as playing it from the list does.
  void Reopen(const std::vector<std::string>& rows) {
    engine.Destroy(GridSystem::instance->gameObject());
    engine.Tick();
    Open(rows);
  }
};

TEST_F(Keeper, UndoAndRedoWalkTheMovesBackAndForthWithTheirStrikes) {
  Open(k5);
  // Row 0 is "2 1": cells 0, 1 and 3.
  struct Op {
    char what;  // t = tap (0, col), s = stroke over (0,0)..(0,1), u = undo, r = redo
    int col;
    const char* row0;
    bool struck;
  } ops[] = {
      {'s', 0, "BBWWW", false}, {'t', 3, "BBWBW", true},  {'u', 0, "BBWWW", false}, {'u', 0, "WWWWW", false},
      {'u', 0, "WWWWW", false}, {'r', 0, "BBWWW", false}, {'r', 0, "BBWBW", true},  {'r', 0, "BBWBW", true},
      {'u', 0, "BBWWW", false}, {'t', 4, "BBWWB", true}, {'r', 0, "BBWWB", true},  // a new move drops the redo
      {'u', 0, "BBWWW", false},
  };
  for (const Op& op : ops) {
    switch (op.what) {
      case 's': Stroke({{0, 0}, {0, 1}}); break;
      case 't': Move({{0, op.col, 'B'}}); break;
      case 'u': keeper().Undo(); engine.Tick(); break;
      case 'r': keeper().Redo(); engine.Tick(); break;
    }
    EXPECT_EQ(Row(0), op.row0) << op.what << op.col;
    EXPECT_EQ(Struck(RowStrip(0)), op.struck) << op.what << op.col << " " << op.row0;
  }
  EXPECT_EQ(keeper().undoSteps().size(), 1u);
  EXPECT_EQ(keeper().redoSteps().size(), 1u);
}

TEST_F(Keeper, ACrossAndAClearAreStepsToo) {
  Open(k5);
  Move({{2, 1, 'X'}});
  Move({{2, 1, 'W'}});
  keeper().Undo();
  EXPECT_EQ(At(2, 1).currentStatus, CURRENT_STATUS::CROSS);
  keeper().Undo();
  EXPECT_EQ(At(2, 1).currentStatus, CURRENT_STATUS::WHITE);
  EXPECT_FALSE(keeper().CanUndo());
}

TEST_F(Keeper, UndoLeavesWhatCoinsPaidFor) {
  Open(k5);
  Move({{0, 0, 'X'}});  // wrong: a picture cell crossed
  Move({{2, 0, 'B'}});
  GridSystem::instance->OnClick_HINT_Button();
  engine.currentSelectedObject = &RowStrip(0);
  GridSystem::instance->OnClick_OutsideGrid_BlueBar();
  engine.RunSeconds(0.5);
  ASSERT_EQ(Row(0), "BBXBX");
  keeper().Undo();  // the fill of (2, 0)
  EXPECT_EQ(At(2, 0).currentStatus, CURRENT_STATUS::WHITE);
  keeper().Undo();  // the cross of (0, 0): that cell was hinted since
  EXPECT_EQ(Row(0), "BBXBX");
  EXPECT_TRUE(Struck(RowStrip(0)));
  EXPECT_FALSE(keeper().CanUndo());
}

TEST_F(Keeper, NoUndoAfterTheWin) {
  Open({"10000", "00000", "00000", "00000", "00000"});
  Move({{0, 0, 'B'}});
  ASSERT_TRUE(gm().hasGameWon());
  EXPECT_FALSE(keeper().CanUndo());
  keeper().Undo();
  EXPECT_EQ(At(0, 0).currentStatus, CURRENT_STATUS::BLUE);
  // The solved board stays kept, without its history, until the completion books it.
  EXPECT_NE(Kept().find("\n1000000000000000000000000\n"), std::string::npos) << Kept();
  EXPECT_EQ(store.GetString(ProgressKeys::KeptBoardHistory("Test Set", "Pic"), ""), "steps 2\n\n");
}

TEST_F(Keeper, EveryKindOfMoveIsKeptAtTheEndOfItsFrameAndComesBack) {
  Open(k5);
  EXPECT_EQ(Kept(), "");
  Move({{0, 0, 'B'}});
  EXPECT_NE(Kept(), "");
  Stroke({{2, 0}, {2, 1}});  // (2, 1) is a wrong fill
  Move({{4, 0, 'X'}, {4, 4, 'R'}});
  CoinManager::instance->UpdateCoins(100);
  GridSystem::instance->OnClick_HINT_Button();
  engine.currentSelectedObject = &ColumnStrip(3);
  GridSystem::instance->OnClick_OutsideGrid_BlueBar();
  engine.Tick();
  // The hint was cut short by leaving the board: it comes back whole (column 3 is 1 0 1 0 1).
  Reopen(k5);
  EXPECT_EQ(Row(0), "BWWBW");
  EXPECT_EQ(Row(1), "WWWXW");
  EXPECT_EQ(Row(2), "BBWBW");
  EXPECT_EQ(Row(4), "XWWBR");
  EXPECT_TRUE(RowStrip(0).GetComponent<eng::Button>()->interactable);
  EXPECT_FALSE(ColumnStrip(3).GetComponent<eng::Button>()->interactable);
  EXPECT_EQ(ColumnStrip(3).GetComponent<eng::Image>()->color, gm().hintBorderColor);
  // The history came back with the board: the red-cross move is the last step; the hinted
  // cells stay through every undo.
  keeper().Undo();
  EXPECT_EQ(Row(4), "WWWBW");
  keeper().Undo();
  EXPECT_EQ(Row(2), "WWWBW");
  keeper().Redo();
  EXPECT_EQ(Row(2), "BBWBW");
}

TEST_F(Keeper, AHintIsStoredWithItsPriceAndABoardCutShortGetsTheRestOfItsLine) {
  Open(k5);
  CoinManager::instance->UpdateCoins(100 - CoinManager::instance->coins);
  GridSystem::instance->OnClick_HINT_Button();
  engine.currentSelectedObject = &RowStrip(2);
  GridSystem::instance->OnClick_OutsideGrid_BlueBar();
  // Before the frame ends the price and the bought line are both in the store.
  EXPECT_EQ(store.GetInt(ProgressKeys::coins_InGame, -1), 100 - GridSystem::instance->hintButtonCost);
  const std::string kept = Kept();
  ASSERT_NE(kept, "");
  EXPECT_NE(kept.find("\n00100\n"), std::string::npos) << kept;  // row strip 2 locked
  engine.Tick(20'000'000);
  Reopen(k5);  // the walk had solved two cells when the board went
  EXPECT_EQ(Row(2), "BXXBX");
  EXPECT_FALSE(RowStrip(2).GetComponent<eng::Button>()->interactable);
  keeper().Undo();
  EXPECT_EQ(Row(2), "BXXBX");
}

TEST_F(Keeper, ABombCutShortComesBackWithItsWholeBlock) {
  std::vector<std::string> rows(10, "1010101010");
  Open(rows);
  CoinManager::instance->UpdateCoins(100 - CoinManager::instance->coins);
  PowerUps_UI::instance->OnClick_BOMB_();
  engine.Tick(100'000'000);
  int marked = 0;
  for (int r = 0; r < 10; ++r)
    for (int c = 0; c < 10; ++c) marked += At(r, c).currentStatus != CURRENT_STATUS::WHITE;
  ASSERT_EQ(marked, 2);
  Reopen(rows);
  marked = 0;
  for (int r = 0; r < 10; ++r)
    for (int c = 0; c < 10; ++c) marked += At(r, c).currentStatus != CURRENT_STATUS::WHITE;
  EXPECT_EQ(marked, 9);
  EXPECT_EQ(CoinManager::instance->coins, 60);
}

TEST_F(Keeper, AChangeToABombedCellIsAStepUndoTakesBack) {
  std::vector<std::string> rows(10, "1010101010");
  Open(rows);
  CoinManager::instance->UpdateCoins(100 - CoinManager::instance->coins);
  PowerUps_UI::instance->OnClick_BOMB_();
  engine.RunSeconds(2);
  Cell* bombed = nullptr;
  for (int r = 0; r < 10 && !bombed; ++r)
    for (int c = 0; c < 10 && !bombed; ++c)
      if (At(r, c).currentStatus == CURRENT_STATUS::BLUE) bombed = &At(r, c);
  ASSERT_TRUE(bombed);
  EXPECT_FALSE(keeper().CanUndo());
  bombed->OnClick_Cell(nullptr, false);  // the fill tool empties it
  engine.Tick();
  EXPECT_EQ(bombed->currentStatus, CURRENT_STATUS::WHITE);
  ASSERT_TRUE(keeper().CanUndo());
  keeper().Undo();
  EXPECT_EQ(bombed->currentStatus, CURRENT_STATUS::BLUE);
  EXPECT_FALSE(keeper().CanUndo());
}

TEST_F(Keeper, AResumedBoardShowsItsFinishedLinesWithoutTheirSounds) {
  Open(k5);
  Move({{0, 0, 'B'}, {0, 1, 'B'}, {0, 3, 'B'}});
  ASSERT_TRUE(Struck(RowStrip(0)));
  const int sounds = sound->complete;
  Reopen(k5);
  EXPECT_TRUE(Struck(RowStrip(0)));
  EXPECT_TRUE(Greyed(RowStrip(0)));
  EXPECT_EQ(sound->complete, sounds);
}

TEST_F(Keeper, TheRestartClearsTheKeptBoardAndOneUndoBringsItBack) {
  Open(k5);
  Move({{0, 0, 'B'}});
  Move({{0, 1, 'B'}});
  gm().RestartGame();
  engine.Tick();
  EXPECT_EQ(Kept(), "");
  Move({{1, 1, 'X'}});
  keeper().Undo();
  EXPECT_EQ(At(1, 1).currentStatus, CURRENT_STATUS::WHITE);
  EXPECT_EQ(Row(0), "WWWWW");
  keeper().Undo();  // the restart, whole
  EXPECT_EQ(Row(0), "BBWWW");
  engine.Tick();
  EXPECT_NE(Kept(), "");
  keeper().Undo();
  EXPECT_EQ(Row(0), "BWWWW");
}

TEST_F(Keeper, StartingOverForgetsTheKeptBoard) {
  Open(k5);
  Move({{0, 0, 'B'}});
  EXPECT_TRUE(BoardKeeper::HasKept("Test Set", "Pic"));
  engine.Destroy(GridSystem::instance->gameObject());
  engine.Tick();
  PuzzleStartPopup_UI* popup = PuzzleStartPopup_UI::OpenFor(0);
  engine.Tick();
  EXPECT_TRUE(popup->inProgressText->activeSelf());
  EXPECT_TRUE(popup->startOverButton->gameObject()->activeSelf());
  popup->OnClick_StartOver_Button();
  engine.RunFrames(2);
  EXPECT_EQ(Row(0), "WWWWW");
  EXPECT_FALSE(BoardKeeper::HasKept("Test Set", "Pic"));
  EXPECT_FALSE(keeper().CanUndo());
}

TEST_F(Keeper, AKeptBoardThatDoesNotFitIsIgnored) {
  const std::string key = ProgressKeys::KeptBoard("Test Set", "Pic");
  const std::string history = BoardKeeper::HistoryKeyOf("Test Set", "Pic");
  const std::string good = "kept 1\n5\nPic\n1000000000000000000000000\n00000\n00000\n0000000000000000000000000";
  const std::string bad[] = {
      "garbage",
      "kept 1\n10\nPic\n1000000000000000000000000\n00000\n00000\n0000000000000000000000000",   // other side
      "kept 1\n5\nCat\n1000000000000000000000000\n00000\n00000\n0000000000000000000000000",    // other puzzle
      "kept 1\n5\nPic\n100000000000000000000000\n00000\n00000\n0000000000000000000000000",     // short
      "kept 1\n5\nPic\n1000000000000000000000009\n00000\n00000\n0000000000000000000000000",    // no such state
      "kept 1\n5\nPic\n1000000000000000000000000\n00000\n00000",                              // a line missing
      "kept 1\n-5\nPic\n1000000000000000000000000\n00000\n00000\n0000000000000000000000000",
  };
  for (const std::string& text : bad) {
    store.SetString(key, text);
    store.SetString(history, "0.0.1;99999.0.1\n");
    Open(k5);
    EXPECT_EQ(Row(0), "WWWWW") << text;
    engine.Destroy(GridSystem::instance->gameObject());
    engine.Tick();
  }
  store.SetString(key, good);
  store.SetString(history, "0.0.1;x\n");  // a history that does not read is dropped, the board kept
  Open(k5);
  EXPECT_EQ(Row(0), "BWWWW");
  EXPECT_FALSE(keeper().CanUndo());
}

TEST_F(Keeper, TutorialBoardsAreNotKeptButHaveAHistory) {
  TutorialManager::instance->isTutorial = true;
  Open(k5);
  Move({{0, 0, 'B'}});
  EXPECT_EQ(Kept(), "");
  EXPECT_EQ(store.GetString(BoardKeeper::HistoryKeyOf("Test Set", "Pic"), ""), "");
  EXPECT_EQ(keeper().undoSteps().size(), 1u);
  EXPECT_TRUE(keeper().historyButtons->activeSelf());
}

}  // namespace
}  // namespace tess::testing
