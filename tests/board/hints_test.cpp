// Row and column hints: the hint button's price check, hint mode, the strip tap, the walk along
// the line, the cheat, and the end of hint mode with the board.
#include <gtest/gtest.h>

#include "board/button_handler.h"
#include "board/hints_holder_grid_system.h"
#include "board/power_ups_ui.h"
#include "progress/model/coin_manager.h"
#include "services/shop_ui.h"
#include "shell/look.h"
#include "tests/board/board_session.h"
#include "tutorial/tutorial_manager.h"

namespace tess::testing {
namespace {

// Ticking by exactly this much moves a running hint on by one cell, so the tests can count steps.
constexpr int64_t kStep = 20'000'000;  // one hint step, 0.02 s, in engine ticks
const eng::Color kHintGreen{0.68f, 0.98f, 0.81f, 1};

class Hints : public BoardSession {
 protected:
  GridSystem& grid() { return *GridSystem::instance.Get(); }
  CoinManager& wallet() { return *CoinManager::instance.Get(); }
  void SetCoins(int coins) { wallet().UpdateCoins(coins - wallet().coins); }
  // A tap on the strip, as the UI delivers it: the strip is the current selection.
  void TapStrip(eng::Object& strip) {
    engine.currentSelectedObject = &strip;
    grid().OnClick_OutsideGrid_BlueBar();
  }
  std::string Row(int r) {
    std::string out;
    for (int c = 0; c < gm().currPuzzleSize; ++c) out += "WBXR"[static_cast<int>(At(r, c).currentStatus)];
    return out;
  }
  int Marked() {
    int marked = 0;
    for (int r = 0; r < gm().currPuzzleSize; ++r)
      for (int c = 0; c < gm().currPuzzleSize; ++c) marked += At(r, c).currentStatus != CURRENT_STATUS::WHITE;
    return marked;
  }
  static bool Interactable(eng::Object& strip) { return strip.GetComponent<eng::Button>()->interactable; }
  // The strip's colour as the Light palette draws it.
  static eng::Color Frame(eng::Object& strip) { return look::LightPalette().Of(strip.GetComponent<eng::Image>()->color); }
};

// Row 1 and column 4 hold no picture cell. They are the clue-zero lines that the tests below rely
// on.
const std::vector<std::string> k5 = {"11010", "00000", "10010", "11100", "01010"};

// The price of a hint on each board size, as the game sells it; a hint takes exactly that.
TEST_F(Hints, EachBoardSizeSellsItsHintAtItsOwnPrice) {
  struct Case {
    int n, price;
  } cases[] = {{5, 10}, {10, 15}, {15, 20}, {20, 25}, {25, 30}};
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.n) + " x " + std::to_string(k.n));
    std::vector<std::string> rows(static_cast<size_t>(k.n), std::string(static_cast<size_t>(k.n), '0'));
    rows[1][0] = rows[k.n - 1][k.n - 1] = '1';  // a hint on row 1 does not finish the puzzle
    Open(rows);
    if (PowerUps_UI* panel = PowerUps_UI::instance.Get()) panel->OnBackButtonPressed();
    engine.RunSeconds(0.5);
    EXPECT_EQ(grid().hintButtonCost, k.price);
    EXPECT_EQ(grid().hintButtonPriceText->text, std::to_string(k.price));
    SetCoins(100);
    engine.Tick();
    grid().OnClick_HINT_Button();
    TapStrip(RowStrip(1));
    EXPECT_EQ(wallet().coins, 100 - k.price);
  }
}

TEST_F(Hints, PriceBoundaryCoinsEqualToThePriceBuyOneHintAndThenTheButtonLocks) {
  Open(k5);
  const int price = grid().hintButtonCost;
  ASSERT_GT(price, 0);
  EXPECT_EQ(grid().hintButtonPriceText->text, std::to_string(price));
  SetCoins(price);
  // The button's state follows the coins only when a frame runs, so each change of coins needs a
  // tick before the button is read.
  engine.Tick();
  EXPECT_TRUE(grid().hintButton->interactable);
  EXPECT_EQ(grid().hintButtonPriceText->color, look::kSurface);
  EXPECT_FALSE(grid().hintButton_Goto_STORE->gameObject()->activeSelf());

  grid().OnClick_HINT_Button();
  TapStrip(RowStrip(0));
  // The price is taken by the tap itself, before any step of engine time.
  EXPECT_EQ(wallet().coins, 0);
  engine.Tick();
  EXPECT_FALSE(grid().hintButton->interactable);
  EXPECT_EQ(grid().hintButtonPriceText->color, look::kDanger);
  EXPECT_TRUE(grid().hintButton_Goto_STORE->gameObject()->activeSelf());
  grid().hintButton_Goto_STORE->onClick.Listeners().at(0).fn();
  EXPECT_TRUE(Shop_UI::instance);
}

TEST_F(Hints, AStripTapTheCoinsDoNotCoverIsNeitherChargedNorHinted) {
  Open(k5);
  grid().OnClick_HINT_Button();
  SetCoins(grid().hintButtonCost * 2 - 1);
  TapStrip(RowStrip(0));  // covered
  TapStrip(RowStrip(2));  // not covered any more
  EXPECT_EQ(wallet().coins, grid().hintButtonCost - 1);
  EXPECT_FALSE(Interactable(RowStrip(0)));
  EXPECT_TRUE(Interactable(RowStrip(2)));
  EXPECT_EQ(RowStrip(2).GetComponent<eng::Image>()->color, look::kSurfaceAlt);
  engine.RunSeconds(0.5);
  EXPECT_EQ(Row(2), "WWWWW");
  EXPECT_EQ(sound->hint, 1);
}

// Row 0 is 11010, so it must end as BBXBX whatever stood there before: a right fill, a crossed
// picture cell, a filled empty square and a red cross.
TEST_F(Hints, AHintSolvesItsLineOverCorrectAndWrongMarks) {
  Open(k5);
  SetCoins(100);
  Mark(0, 0, 'B');  // right
  Mark(0, 1, 'X');  // a picture cell crossed
  Mark(0, 2, 'B');  // an empty square filled
  Mark(0, 4, 'R');
  grid().OnClick_HINT_Button();
  TapStrip(RowStrip(0));
  engine.RunSeconds(0.5);
  EXPECT_EQ(Row(0), "BBXBX");
  EXPECT_TRUE(Struck(RowStrip(0)));
  // A hinted line keeps its frame colour and no grey overlay once hint mode is over.
  EXPECT_FALSE(gm().usingHints);
  EXPECT_EQ(Frame(RowStrip(0)), kHintGreen);
  EXPECT_FALSE(Greyed(RowStrip(0)));
}

TEST_F(Hints, AColumnHintWalksTopToBottom) {
  Open(k5);
  SetCoins(100);
  grid().OnClick_HINT_Button();
  TapStrip(ColumnStrip(3));
  std::vector<int> rows;
  for (int k = 0; k < 5; ++k) {
    // The row is read before the tick, because the tap already handles the first cell. Each tick
    // then moves the selection down by one.
    rows.push_back(ButtonHandler::instance->currentSelectedObject->GetComponent<Cell>()->rowNum);
    engine.Tick(kStep);
  }
  EXPECT_EQ(rows, (std::vector<int>{0, 1, 2, 3, 4}));
  for (int r = 0; r < 5; ++r) EXPECT_EQ(At(r, 3).currentStatus, k5[r][3] == '1' ? CURRENT_STATUS::BLUE : CURRENT_STATUS::CROSS);
}

// The first cell is solved at the tap, so the count equals step before each tick. All 25 are
// marked at step 25, yet hint mode lasts until one more tick has passed.
TEST_F(Hints, AHintOnA25By25BoardTakes25StepsOf20Milliseconds) {
  std::vector<std::string> rows(25, std::string(25, '0'));
  // A diagonal puts one filled cell in each row and column, so row 7 has a clue and can be hinted.
  for (int r = 0; r < 25; ++r) rows[r][r] = '1';
  Open(rows);
  SetCoins(1000);
  grid().OnClick_HINT_Button();
  TapStrip(RowStrip(7));
  for (int step = 1; step <= 25; ++step) {
    int solved = 0;
    for (int c = 0; c < 25; ++c) solved += At(7, c).currentStatus != CURRENT_STATUS::WHITE;
    EXPECT_EQ(solved, step);
    EXPECT_TRUE(gm().usingHints) << "step " << step;
    engine.Tick(kStep);
  }
  EXPECT_FALSE(gm().usingHints);
  EXPECT_TRUE(Struck(RowStrip(7)));
}

TEST_F(Hints, AClueZeroStripCannotBeHintedAndHintModeStaysOn) {
  Open(k5);
  SetCoins(100);
  ASSERT_TRUE(Greyed(RowStrip(1)));
  grid().OnClick_HINT_Button();
  TapStrip(RowStrip(1));
  TapStrip(ColumnStrip(4));
  EXPECT_EQ(wallet().coins, 100);
  EXPECT_TRUE(gm().usingHints);
  EXPECT_TRUE(gm().hintsUsageDescription->activeSelf());
  // The strip still accepts taps. It is the tap's handling that turns a clue-zero line away,
  // without a charge and without ending hint mode.
  EXPECT_TRUE(Interactable(RowStrip(1)));
  EXPECT_EQ(Marked(), 0);
}

// The first hint is finished before hint mode is entered again, so row 0 is already used and must
// stay still while row 2 pulses.
TEST_F(Hints, HintModePulsesTheStripsThatCanStillBeHintedForAMoment) {
  Open(k5);
  SetCoins(100);
  grid().OnClick_HINT_Button();
  TapStrip(RowStrip(0));
  engine.RunSeconds(0.5);
  grid().OnClick_HINT_Button();
  EXPECT_TRUE(gm().hintsUsageDescription->activeSelf());
  auto* hinted = RowStrip(0).GetComponent<eng::Animator>();
  auto* other = RowStrip(2).GetComponent<eng::Animator>();
  EXPECT_FALSE(hinted->enabled);
  EXPECT_TRUE(other->enabled);
  EXPECT_EQ(other->current, GridSystem::kPulseState);
  engine.RunSeconds(0.8);
  EXPECT_FALSE(other->enabled);
  EXPECT_EQ(other->Sample().scale, (eng::Vec2{1, 1}));  // at rest, not frozen mid-beat
}

// Row 3 is tapped one step after row 0. Three more ticks make four for row 0, and the next is its
// fifth, which ends hint mode while row 3 still has a step to go.
TEST_F(Hints, EveryStripTappedInHintModeIsHintedAndChargedAndTheFirstToFinishEndsIt) {
  Open(k5);
  SetCoins(100);
  const int price = grid().hintButtonCost;
  grid().OnClick_HINT_Button();
  TapStrip(RowStrip(0));
  engine.Tick(kStep);
  TapStrip(RowStrip(3));
  EXPECT_EQ(wallet().coins, 100 - 2 * price);
  for (int k = 0; k < 3; ++k) engine.Tick(kStep);
  EXPECT_TRUE(gm().usingHints);
  engine.Tick(kStep);
  EXPECT_FALSE(gm().usingHints);  // row 0's walk is over, row 3's is one step behind
  // The second walk outlives hint mode and must still finish its row, since it has been paid for.
  EXPECT_TRUE(engine.HasRoutineNamed(gm(), "waitAndUseHint"));
  engine.RunSeconds(0.2);
  EXPECT_EQ(Row(0), "BBXBX");
  EXPECT_EQ(Row(3), "BBBXX");
  // Tapping a strip after hint mode ended does nothing.
  TapStrip(RowStrip(2));
  EXPECT_EQ(Row(2), "WWWWW");
}

TEST_F(Hints, AHintThatCompletesThePuzzleWinsIt) {
  Open({"00000", "00000", "01110", "00000", "00000"});
  SetCoins(100);
  grid().OnClick_HINT_Button();
  TapStrip(RowStrip(2));
  engine.RunSeconds(0.5);
  EXPECT_TRUE(gm().hasGameWon());
  EXPECT_FALSE(gm().usingHints);
  // The win's lock on the hint button holds through the per-frame price check.
  engine.Tick();
  EXPECT_FALSE(grid().hintButton->interactable);
}

// The restart clears the marks and lets the strip be tapped again, but the frame colour from the
// earlier hint stays.
TEST_F(Hints, AfterARestartAHintedStripIsTappableAgainAndStillLightGreen) {
  Open(k5);
  SetCoins(100);
  grid().OnClick_HINT_Button();
  TapStrip(RowStrip(0));
  engine.RunSeconds(0.5);
  gm().RestartGame();
  EXPECT_TRUE(Interactable(RowStrip(0)));
  EXPECT_EQ(Frame(RowStrip(0)), kHintGreen);
  EXPECT_EQ(Row(0), "WWWWW");
}

// A row walk and a column walk are both under way at the restart. The 0.5 s wait is longer than
// either needs, so a walk that survived would leave marks on the cleared board.
TEST_F(Hints, ARestartDuringAHintStopsItAndEndsHintMode) {
  Open(k5);
  SetCoins(100);
  grid().OnClick_HINT_Button();
  TapStrip(RowStrip(0));
  TapStrip(ColumnStrip(0));
  engine.Tick(kStep);
  gm().RestartGame();
  EXPECT_FALSE(gm().usingHints);
  EXPECT_FALSE(gm().hintsUsageDescription->activeSelf());
  engine.RunSeconds(0.5);
  EXPECT_EQ(Marked(), 0);
  EXPECT_FALSE(gm().usingHints);
}

// No walk exists to end the mode here, so the restart has to do it by itself.
TEST_F(Hints, HintModeEnteredWithoutATapEndsWithTheRestart) {
  Open(k5);
  grid().OnClick_HINT_Button();
  gm().RestartGame();
  EXPECT_FALSE(gm().usingHints);
  EXPECT_FALSE(gm().hintsUsageDescription->activeSelf());
}

TEST_F(Hints, LeavingTheBoardStopsItsHintsAndEndsHintMode) {
  Open(k5);
  SetCoins(100);
  grid().OnClick_HINT_Button();
  TapStrip(RowStrip(0));
  // The reference turns false once the object is destroyed, which lets the test ask about the
  // board without touching it.
  eng::Ref<eng::Object> board(grid().gameObject());
  engine.Destroy(board.Get());
  engine.Tick(kStep);  // the walk is due in the frame the board goes: it must not step
  EXPECT_FALSE(board);
  EXPECT_FALSE(gm().usingHints);
  EXPECT_FALSE(gm().hintsUsageDescription->activeSelf());
  // Taken after the board has gone, so any error counted later comes from something still running
  // without it.
  const uint64_t errors = engine.ErrorCount();
  engine.RunSeconds(0.5);
  EXPECT_EQ(engine.ErrorCount(), errors);
}

TEST_F(Hints, TheHintButtonIsHiddenInTutorials) {
  // Set before the board opens. With 0 coins the store button would otherwise appear, as the price
  // test shows.
  TutorialManager::instance->isTutorial = true;
  Open(k5);
  SetCoins(0);
  engine.Tick();
  EXPECT_FALSE(grid().hintActivatorButton->activeSelf());
  EXPECT_FALSE(grid().hintButton_Goto_STORE->gameObject()->activeSelf());
}

TEST_F(Hints, TheCheatSolvesTheBoardColumnByColumnWithoutCoins) {
  gm().isDebugBuild = true;
  Open(k5);
  SetCoins(0);
  EXPECT_TRUE(gm().cheatButton->activeSelf());
  gm().cheatButton->GetComponent<eng::Button>()->onClick.Listeners().at(0).fn();
  // Up to the win: the completion panel pays its reward after the reveal.
  for (int frame = 0; frame < 60 && !gm().hasGameWon(); ++frame) engine.Tick();
  EXPECT_TRUE(gm().hasGameWon());
  EXPECT_FALSE(gm().usingHints);
  EXPECT_EQ(wallet().coins, 0);
  for (int c = 0; c < 5; ++c) EXPECT_EQ(Frame(ColumnStrip(c)), kHintGreen);
}

}  // namespace
}  // namespace tess::testing
