// Board build and clues, line checks, the win and the restart.
#include <gtest/gtest.h>

#include "board/button_handler.h"
#include "engine/log.h"
#include "progress/model/coin_manager.h"
#include "progress/keys/progress_keys.h"
#include "services/ads_manager.h"
#include "shell/loading_panel_ui.h"
#include "tests/board/board_session.h"

namespace tess::testing {
namespace {

// Row 1 and column 4 are empty, so the picture has a clue-0 line in each direction; several tests
// rely on both.
const std::vector<std::string> kExample = {"11010", "00000", "10010", "11100", "01010"};

TEST_F(BoardSession, ExampleBoardGetsItsCluesAndStrikesItsEmptyLines) {
  Open(kExample);
  ASSERT_EQ(gm().currPuzzleSize, 5);
  const char* rows[] = {"2 1", "0", "1 1", "3", "1 1"};
  // Columns read from the top down: column 0 holds 1 0 1 1 0, which makes "1 2".
  const char* columns[] = {"1 2", "1 2", "1", "1 1 1", "0"};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(Clues(RowStrip(i)), rows[i]) << "row " << i;
    EXPECT_EQ(Clues(ColumnStrip(i)), columns[i]) << "column " << i;
    // A clue of 0 is met before any move, so on a fresh board only the empty row and the empty
    // column are struck and greyed.
    EXPECT_EQ(Struck(RowStrip(i)), i == 1);
    EXPECT_EQ(Greyed(RowStrip(i)), i == 1);
    EXPECT_EQ(Struck(ColumnStrip(i)), i == 4);
    EXPECT_EQ(Greyed(ColumnStrip(i)), i == 4);
  }
  EXPECT_EQ(At(2, 3).cellValue, 1);
  EXPECT_EQ(At(2, 3).rowNum, 2);
  EXPECT_EQ(At(2, 3).colNum, 3);
  // The picture cells, row by row: 3 + 0 + 2 + 3 + 2 = 10.
  EXPECT_EQ(gm().blueBoxes.size(), 10u);
  EXPECT_TRUE(gm().playControls_Panel->activeSelf());
  EXPECT_FALSE(PuzzleStartPopup_UI::instance);
}

TEST_F(BoardSession, FullAlternatingAndEdgeRunsMakeTheirClues) {
  Open({"11111", "10101", "00001", "10000", "00000"});
  EXPECT_EQ(Clues(RowStrip(0)), "5");
  EXPECT_EQ(Clues(RowStrip(1)), "1 1 1");
  EXPECT_EQ(Clues(RowStrip(2)), "1");
  // Column 4 is filled in rows 0 to 2 and empty below, one run of 3 that starts at the edge.
  EXPECT_EQ(Clues(ColumnStrip(4)), "3");
}

// The runs must agree with "2 1" in length, number and order: BWBBW has the right lengths but
// reads "1 2". An R neither counts as a fill nor ends a run, so BRBWB reads "2 1" and matches,
// while BBRBW reads "3" and does not.
TEST_F(BoardSession, TwoOneRowMatchesExactlyTheRunsOfItsClues) {
  Open({"11010", "00000", "00000", "00000", "00000"});
  struct Case {
    const char* cells;
    bool matches;
  } cases[] = {{"BBWBW", true}, {"WBBXB", true}, {"BBBWW", false}, {"BWBBW", false}, {"BBWWW", false},
               {"BBRBW", false}, {"BRBWB", true}};
  for (const Case& k : cases) {
    // All five cells are overwritten for each case, so nothing of the case before is left in the
    // row.
    for (int c = 0; c < 5; ++c) Mark(0, c, k.cells[c]);
    EXPECT_EQ(Struck(RowStrip(0)), k.matches) << k.cells;
    EXPECT_EQ(Greyed(RowStrip(0)), k.matches) << k.cells;
  }
}

TEST_F(BoardSession, CompletionSoundPlaysOncePerCompletion) {
  Open({"11000", "00000", "00000", "00000", "00000"});
  gm().isboxSelected = false;  // the clue-0 columns stay silent
  Fill(0, 0);
  EXPECT_EQ(sound->complete, 1);  // column 0 (clue 1)
  Fill(0, 1);
  EXPECT_EQ(sound->complete, 3);  // column 1 and row 0
  EXPECT_TRUE(Struck(RowStrip(0)));
  // The cross leaves the runs of row 0 as they were, so the line is still complete and must not
  // sound again.
  Mark(0, 3, 'X');  // re-check of a finished row and column 3 (clue 0)
  EXPECT_EQ(sound->complete, 3);
  // Emptying the cell breaks row 0 and column 1 together. The fill below completes both anew,
  // which takes the count from 3 to 5.
  Mark(0, 1, 'W');
  EXPECT_FALSE(Struck(RowStrip(0)));
  EXPECT_FALSE(Greyed(RowStrip(0)));
  Fill(0, 1);
  EXPECT_EQ(sound->complete, 5);
}

TEST_F(BoardSession, ClueZeroLinesStayStruckAndFollowTheirFills) {
  Open({"10000", "00000", "00000", "00000", "00000"});
  gm().isboxSelected = false;
  At(1, 0).OnClick_Cell(nullptr, false);  // cross in clue-0 row 1, clue-1 column 0
  EXPECT_EQ(sound->cross, 1);
  EXPECT_EQ(sound->complete, 0);
  EXPECT_TRUE(Struck(RowStrip(1)));
  EXPECT_TRUE(Greyed(RowStrip(1)));
  // The fill takes the grey off both lines while the strike stays: on a clue-0 line the two marks
  // part ways, where other lines gain and lose them together.
  Fill(2, 3);  // a fill where row and column both have the clue 0
  EXPECT_TRUE(Struck(RowStrip(2)));
  EXPECT_FALSE(Greyed(RowStrip(2)));
  EXPECT_FALSE(Greyed(ColumnStrip(3)));
  Fill(0, 0);
  EXPECT_TRUE(gm().hasGameWon());  // "0" labels stay struck, so the stray fill does not block the win
}

TEST_F(BoardSession, FillInClueZeroRowBreaksItsColumn) {
  Open({"10000", "00000", "00000", "00000", "00000"});
  Fill(0, 0);
  ASSERT_TRUE(gm().hasGameWon());
  // The win is taken back so that the board counts as still in play when the extra fill lands.
  gm().session.SetWon(false);
  Fill(3, 0);  // column 0 now has two fills against its clue 1
  // Unlike a clue-0 line, a line with a real clue loses its strike once its runs, here 1 and 1, no
  // longer match.
  EXPECT_FALSE(Struck(ColumnStrip(0)));
}

TEST_F(BoardSession, AnyMarkingThatSatisfiesTheCluesWinsOnce) {
  // Two diagonal pictures share these clues; filling the other one wins too.
  Open({"10000", "01000", "00000", "00000", "00000"});
  // This finishes row 0 and column 1 but leaves row 1 and column 0 open, so the win has to wait
  // for the second fill.
  Fill(0, 1);
  EXPECT_FALSE(gm().hasGameWon());
  Fill(1, 0);
  EXPECT_TRUE(gm().hasGameWon());
  EXPECT_FALSE(gm().playControls_Panel->activeSelf());
  EXPECT_FALSE(gm().pauseButton->activeSelf());
  EXPECT_FALSE(GridSystem::instance->greyLines->activeSelf());
  EXPECT_FALSE(GridSystem::instance->hintButton->interactable);
}

TEST_F(BoardSession, RestartReturnsTheBoardToItsBuiltState) {
  Open(kExample);
  // These three fills complete row 0 ("2 1"), so the restart has a strike to take away.
  for (int c : {0, 1, 3}) Fill(0, c);
  Mark(1, 1, 'X');
  gm().mistakes = 2;
  gm().RestartGame();
  EXPECT_EQ(gm().mistakes, 0);
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 5; ++c) EXPECT_EQ(At(r, c).currentStatus, CURRENT_STATUS::WHITE);
  EXPECT_FALSE(Struck(RowStrip(0)));
  // Clue-0 lines return struck and greyed, as the build leaves them, and not blank like the other
  // lines.
  EXPECT_TRUE(Struck(RowStrip(1)));
  EXPECT_TRUE(Greyed(RowStrip(1)));
  EXPECT_TRUE(Greyed(ColumnStrip(4)));
  EXPECT_FALSE(Greyed(RowStrip(0)));
}

// The restart empties the board but not the memory that row 0 and column 0 were completed, so
// completing them again is silent. Clearing the cell by a mark does let the sound play again, as
// CompletionSoundPlaysOncePerCompletion shows.
TEST_F(BoardSession, FlagSurvivingRestartSilencesTheNextCompletion) {
  Open({"10000", "00000", "00000", "00000", "00000"});
  Fill(0, 0);
  // Taken after the first completion, so only sounds made after the restart could change the
  // count.
  int before = sound->complete;
  gm().session.SetWon(false);
  gm().RestartGame();
  Fill(0, 0);
  EXPECT_EQ(sound->complete, before);
}

// The puzzle costs 3 gems: the first Play takes 5 down to 2 and stores the unlock under the set's
// and the puzzle's names. The second Play finds the unlock and leaves the 2 gems alone.
TEST_F(BoardSession, FirstPlayChargesOnceAndUnlocksForGood) {
  LoadSet(kExample, 3);
  CoinManager& wallet = *CoinManager::instance.Get();
  wallet.SetGems(5);
  PuzzleStartPopup_UI::OpenFor(0)->OnClick_PLAY_Button();
  engine.RunFrames(2);
  EXPECT_EQ(wallet.gems, 2);
  EXPECT_EQ(store.GetInt(ProgressKeys::IsUnlocked("Test Set", "Pic")), 1);
  PuzzleStartPopup_UI::OpenFor(0)->OnClick_PLAY_Button();
  engine.RunFrames(2);
  EXPECT_EQ(wallet.gems, 2);
}

TEST_F(BoardSession, TwoPlayPressesInOneFrameBuildOneBoard) {
  LoadSet(kExample, 3);
  CoinManager& wallet = *CoinManager::instance.Get();
  wallet.SetGems(5);
  PuzzleStartPopup_UI* popup = PuzzleStartPopup_UI::OpenFor(0);
  popup->OnClick_PLAY_Button();
  // No frame runs between the presses, so the second arrives before the first has built anything.
  // If it counted, there would be two grids, doubled labels and a second charge.
  popup->OnClick_PLAY_Button();
  engine.RunFrames(3);
  EXPECT_EQ(engine.FindComponents<GridSystem>().size(), 1u);
  EXPECT_EQ(wallet.gems, 2);
  EXPECT_EQ(Clues(RowStrip(0)), "2 1");  // one set of labels, not two
  EXPECT_FALSE(LoadingPanel_UI::instance);
}

// A 10 x 10 Play asks for an interstitial; the log claims one was shown only when it was.
TEST_F(BoardSession, TheLogClaimsAnInterstitialOnlyWhenOneWasShown) {
  class Ads : public AdsManager {
   public:
    void Awake() override { Instance = this; }  // stands in for the scene's manager
    // The answer ShowInterstitialAd gives, set anew for each round.
    bool fill = false;
    int requests = 0;
    bool ShowInterstitialAd() override {
      ++requests;
      return fill;
    }
  };
  Ads* ads = engine.CreateRoot("TestAds")->AddComponent<Ads>();
  const std::vector<std::string> ten(10, "1111111111");
  for (bool fill : {false, true}) {
    ads->fill = fill;
    // The log is emptied so that each round is judged by its own lines alone.
    eng::Log::Clear();
    LoadSet(ten);
    PuzzleStartPopup_UI::OpenFor(0)->OnClick_PLAY_Button();
    engine.RunFrames(3);
    EXPECT_EQ(eng::Log::Contains("Interstitial Displayed"), fill);
  }
  // One request for each round: an ad is asked for even when none comes back.
  EXPECT_EQ(ads->requests, 2);
}

TEST_F(BoardSession, LockedPuzzleBeyondTheGemsCannotBePlayedUntilUnlocked) {
  LoadSet(kExample, 30);
  PuzzleStartPopup_UI* popup = PuzzleStartPopup_UI::OpenFor(0);
  // The popup's buttons are read only after a frame has passed, here and again after the unlock.
  engine.Tick();
  EXPECT_FALSE(popup->playButton->interactable);
  EXPECT_TRUE(popup->play_Goto_STORE_Btn->gameObject()->activeSelf());
  EXPECT_TRUE(popup->notEnoughGemsText->activeSelf());
  store.SetInt(ProgressKeys::IsUnlocked("Test Set", "Pic"), 1);
  // With no gems left, only the stored unlock can be what enables Play.
  CoinManager::instance->SetGems(0);
  engine.Tick();
  EXPECT_TRUE(popup->playButton->interactable);
  EXPECT_FALSE(popup->notEnoughGemsText->activeSelf());
}

TEST_F(BoardSession, GridSizeFollowsTheScreenShape) {
  Open({"111111111111111", "000000000000000", "000000000000000", "000000000000000", "000000000000000",
        "000000000000000", "000000000000000", "000000000000000", "000000000000000", "000000000000000",
        "000000000000000", "000000000000000", "000000000000000", "000000000000000", "000000000000000"});
  // Opening the board closed its popup, so a new one is shown just to call SetGridSize on the
  // board that stands.
  PuzzleStartPopup_UI& popupMath = *PuzzleStartPopup_UI::Show();
  eng::Object& board = *GridSystem::instance->gameObject();
  engine.screen().width = 1080;
  engine.screen().height = 1920;
  popupMath.SetGridSize();
  // On a tall screen the scale follows width over height: 1080 / 1920 = 0.5625, and 2.48 times
  // that is about 1.395.
  EXPECT_FLOAT_EQ(board.rect.localScale.x, 2.48f * 0.5625f);
  EXPECT_EQ(board.rect.anchoredPosition, (eng::Vec2{-0.07f, -0.8f}));
  engine.screen().width = 1536;
  engine.screen().height = 2048;
  popupMath.SetGridSize();
  // At 1536 / 2048 = 0.75 the product would be 1.86, but this wider shape gets a fixed scale of
  // 1.5 and its own positions.
  EXPECT_FLOAT_EQ(board.rect.localScale.x, 1.5f);
  EXPECT_EQ(board.rect.anchoredPosition, (eng::Vec2{0, -0.9f}));
  EXPECT_EQ(gm().touchControls->rect.anchoredPosition, (eng::Vec2{1, 0}));
}

TEST_F(BoardSession, CreateGridOutOfRangePlacesNothing) {
  eng::Log::Clear();
  // The argument picks one of five board sizes and is not a side length; 5 gives the 25 x 25 board
  // with its 625 cells.
  ButtonHandler::instance->Create_Grid(6);
  EXPECT_TRUE(eng::Log::Contains("Select a grid number from 1 to 5"));
  EXPECT_FALSE(gm().currentActiveGrid);
  ButtonHandler::instance->Create_Grid(5);
  EXPECT_EQ(gm().currentActiveGrid->ChildCount(), 625u);
  EXPECT_EQ(gm().puzzle_Size, PUZZLE_SIZE::TWENTYFIVE_TWENTYFIVE);
}

TEST(ExtractNumber, ReadsDigitsFromTheFirstParenthesisOn) {
  EXPECT_EQ(GameManager::ExtractNumber("Cell (12)"), 12);
  EXPECT_EQ(GameManager::ExtractNumber("Row (3)"), 3);
  // Without a parenthesis there is no number to read, and -10000 is the answer that says so.
  EXPECT_EQ(GameManager::ExtractNumber("Cell"), -10000);
  EXPECT_EQ(GameManager::ExtractNumber("A1 (2)"), 2);
  // Digits before the parenthesis are skipped, as in "A1 (2)", but all those after it are joined,
  // even past the closing one: 1 and 2 give 12.
  EXPECT_EQ(GameManager::ExtractNumber("X (1) 2"), 12);
}

}  // namespace
}  // namespace tess::testing

namespace tess::testing {
namespace {

TEST_F(BoardSession, ABuildStoppedByBadContentTakesTheCoverAway) {
  // Six squares a side: no board template has that size.
  LoadSet({"111111", "000000", "111111", "000000", "111111", "000000"});
  // The constants price it, so the popup opens and Play gets as far as the build.
  gm().puzzleRewards()->puzzleConstants.push_back({6, 1, 0, "coin", 10, "coin", 5, 1});
  PuzzleStartPopup_UI::OpenFor(0)->OnClick_PLAY_Button();
  engine.RunFrames(3);
  EXPECT_FALSE(LoadingPanel_UI::instance);
  // A build that succeeds removes the popup; one that stops leaves it open and the play controls
  // hidden.
  EXPECT_TRUE(PuzzleStartPopup_UI::instance);  // still there, with its back button
  EXPECT_FALSE(gm().playControls_Panel->activeSelf());
}

}  // namespace
}  // namespace tess::testing
