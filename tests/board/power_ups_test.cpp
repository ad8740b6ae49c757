// The power-up panel (control scheme, prices, the suggestion box) and the bomb and grid reveal.
#include <gtest/gtest.h>

#include <set>

#include "board/button_handler.h"
#include "board/power_ups_ui.h"
#include "engine/random.h"
#include "progress/model/coin_manager.h"
#include "progress/keys/progress_keys.h"
#include "services/shop_ui.h"
#include "shell/look.h"
#include "tests/board/board_session.h"

namespace tess::testing {
namespace {

// Picture cells spread so that no block or frame finishes the puzzle.
std::vector<std::string> Board(int n) {
  // A cell is in the picture when its row and column leave the same remainder by 3, which gives
  // diagonal stripes. For n = 5 the rows are 10010, 01001, 00100, 10010 and 01001.
  std::vector<std::string> rows(n, std::string(n, '0'));
  for (int r = 0; r < n; ++r)
    for (int c = 0; c < n; ++c)
      if ((r + 2 * c) % 3 == 0) rows[r][c] = '1';
  return rows;
}

// Adds coins and the power-up panel to the board session. The accessors look up the current
// instance on each call, so they still work after a scene reload or a new panel.
class PowerUps : public BoardSession {
 protected:
  CoinManager& wallet() { return *CoinManager::instance.Get(); }
  // UpdateCoins takes a change and not a total, so the difference is passed: from 100 to 60 is
  // -40.
  void SetCoins(int coins) { wallet().UpdateCoins(coins - wallet().coins); }
  // Needs an open panel, because the pointer is dereferenced unchecked. Tests that expect no panel
  // look at PowerUps_UI::instance instead.
  PowerUps_UI& panel() { return *PowerUps_UI::instance.Get(); }
  // Lists every cell that is not WHITE, crosses included, so a solved cell counts whether or not
  // it is in the picture. The order is row by row, which makes the first entry the top left corner
  // of a solved block.
  std::vector<std::pair<int, int>> MarkedCells() {
    std::vector<std::pair<int, int>> out;
    for (int r = 0; r < gm().currPuzzleSize; ++r)
      for (int c = 0; c < gm().currPuzzleSize; ++c)
        if (At(r, c).currentStatus != CURRENT_STATUS::WHITE) out.emplace_back(r, c);
    return out;
  }
};

TEST_F(PowerUps, TheBombSolvesOneBlockInsideTheBoardOnEverySize) {
  struct Case {
    int n, side;
  } cases[] = {{5, 2}, {10, 3}, {15, 4}, {20, 5}, {25, 6}};
  for (const Case& k : cases) {
    Open(Board(k.n));
    ASSERT_EQ(GameManager::BombBlockSide(gm().puzzle_Size), k.side);
    for (uint64_t seed : {1u, 7u, 42u, 1234u}) {
      // Clears the marks of the previous seed, which would otherwise be counted with this block.
      gm().RestartGame();
      eng::Random random(seed);
      engine.SetRandom(&random);
      gm().Bomb_PowerUp();
      EXPECT_TRUE(gm().usingBombPower);
      // One tenth of a second for each cell and a little over: a 6 x 6 block gets 3.8 seconds.
      engine.RunSeconds(k.side * k.side * 0.1 + 0.2);
      EXPECT_FALSE(gm().usingBombPower);
      const auto cells = MarkedCells();
      ASSERT_EQ(cells.size(), static_cast<size_t>(k.side * k.side)) << k.n << " seed " << seed;
      const auto [r0, c0] = cells.front();
      EXPECT_LE(r0 + k.side, k.n);
      EXPECT_LE(c0 + k.side, k.n);
      // Cell i of a full square lies i / side rows down and i % side columns across, so with side
      // 3 cell 5 is at (r0 + 1, c0 + 2). This checks the shape only, as the list is already
      // sorted; the order of solving has its own test.
      for (size_t i = 0; i < cells.size(); ++i)
        EXPECT_EQ(cells[i], std::make_pair(r0 + static_cast<int>(i) / k.side, c0 + static_cast<int>(i) % k.side));
      // The engine holds a pointer to the local generator, so it must be taken back before the
      // generator goes out of scope.
      engine.SetRandom(nullptr);
    }
    // The 5 x 5 board opens no panel, so there may be none to destroy.
    if (PowerUps_UI* p = PowerUps_UI::instance.Get()) engine.Destroy(p->gameObject());
    engine.Destroy(GridSystem::instance->gameObject());
    engine.Tick();
  }
}

TEST_F(PowerUps, TheBombSolvesRowByRowOneCellATenthOfASecond) {
  Open(Board(10));
  eng::Random random(3);
  engine.SetRandom(&random);
  gm().Bomb_PowerUp();
  std::vector<std::pair<int, int>> visited;
  for (int k = 0; k < 9; ++k) {
    // The cursor is read before the tick, as the first cell is selected as soon as the bomb
    // starts. Each tick of 0.1 seconds then moves it on by one cell.
    const Cell* cursor = ButtonHandler::instance->currentSelectedObject->GetComponent<Cell>();
    visited.emplace_back(cursor->rowNum, cursor->colNum);
    engine.Tick(100'000'000);
  }
  const auto [r, c] = visited.front();
  for (int k = 0; k < 9; ++k) EXPECT_EQ(visited[k], std::make_pair(r + k / 3, c + k % 3));
  engine.SetRandom(nullptr);
}

TEST_F(PowerUps, TheGridRevealWalksTheFrameClockwiseFromTheTopLeft) {
  Open(Board(5));
  gm().Use_Grid_PowerUp();
  std::vector<std::pair<int, int>> visited;
  for (int k = 0; k < 16; ++k) {
    const Cell* cursor = ButtonHandler::instance->currentSelectedObject->GetComponent<Cell>();
    visited.emplace_back(cursor->rowNum, cursor->colNum);
    // The frame goes faster than the bomb: 0.02 seconds for each cell.
    engine.Tick(20'000'000);
  }
  const std::vector<std::pair<int, int>> expected = {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {1, 4}, {2, 4}, {3, 4},
                                                     {4, 4}, {4, 3}, {4, 2}, {4, 1}, {4, 0}, {3, 0}, {2, 0}, {1, 0}};
  EXPECT_EQ(visited, expected);
  EXPECT_EQ(MarkedCells().size(), 16u);
  // The frame has 4n - 4 cells, 16 for n = 5. For n = 1 that would give 0, so the single cell is a
  // case of its own. The set would come out smaller if a corner were visited twice.
  for (int n : {1, 2, 10, 25}) {
    const auto order = GameManager::GridRevealOrder(n);
    EXPECT_EQ(order.size(), static_cast<size_t>(n == 1 ? 1 : 4 * n - 4)) << n;
    std::set<std::pair<int, int>> once(order.begin(), order.end());
    EXPECT_EQ(once.size(), order.size()) << n;
  }
}

// The prices as the game sells them, shown on the panel and taken at the purchase; a bomb with
// no block to solve (no board here has none) would not be charged.
TEST_F(PowerUps, TheBombCosts40CoinsAndTheGridReveal60) {
  // Member pointers let one loop run both purchases: buy is the panel's click handler and
  // priceText the label that shows its price.
  struct Case {
    const char* name;
    int price;
    void (PowerUps_UI::*buy)();
    eng::Ref<eng::Text> PowerUps_UI::*priceText;
  } cases[] = {{"bomb", 40, &PowerUps_UI::OnClick_BOMB_, &PowerUps_UI::bombPowerUp_priceText},
               {"grid", 60, &PowerUps_UI::OnCLick_GRID_PowerUp, &PowerUps_UI::gridPowerUp_priceText}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Open(Board(10));
    EXPECT_EQ((panel().*k.priceText)->text, std::to_string(k.price));
    SetCoins(100);
    (panel().*k.buy)();
    EXPECT_EQ(wallet().coins, 100 - k.price);
    // The default of -1 tells a balance that was never stored from a stored 0.
    EXPECT_EQ(engine.store().GetInt(ProgressKeys::coins_InGame, -1), 100 - k.price);
    engine.RunSeconds(0.5);  // the panel's close
  }
}

TEST_F(PowerUps, PricesFollowTheCoinsForOneBothOrNeither) {
  Open(Board(10));
  const int bomb = panel().costOfBomb_powerUp, grid = panel().costOfGrid_powerUp;
  // The table below relies on the bomb being the cheaper one: at one coin less than the grid's
  // price the bomb must still be affordable.
  ASSERT_LT(bomb, grid);
  EXPECT_EQ(panel().bombPowerUp_priceText->text, std::to_string(bomb));
  EXPECT_EQ(panel().gridPowerUp_priceText->text, std::to_string(grid));
  struct Case {
    int coins;
    bool bombOk, gridOk;
  } cases[] = {{grid, true, true}, {grid - 1, true, false}, {bomb, true, false}, {bomb - 1, false, false}, {0, false, false}};
  for (const Case& k : cases) {
    SetCoins(k.coins);
    // The panel is checked one frame after the coins change.
    engine.Tick();
    EXPECT_EQ(panel().bombPowerUp_BUTTON->interactable, k.bombOk) << k.coins;
    EXPECT_EQ(panel().gridPowerUp_BUTTON->interactable, k.gridOk) << k.coins;
    EXPECT_EQ(panel().bombPowerUp_priceText->color, k.bombOk ? look::kSurface : look::kDanger) << k.coins;
    EXPECT_EQ(panel().gridPowerUp_priceText->color, k.gridOk ? look::kSurface : look::kDanger) << k.coins;
    EXPECT_EQ(panel().bomb_GOTO_STORE_btn->gameObject()->activeSelf(), !k.bombOk) << k.coins;
    EXPECT_EQ(panel().grid_GOTO_STORE_btn->gameObject()->activeSelf(), !k.gridOk) << k.coins;
    // Each store button follows its own price, while this notice shows only when neither power-up
    // can be paid for.
    EXPECT_EQ(panel().notEnoughCoins->activeSelf(), !k.bombOk && !k.gridOk) << k.coins;
  }
  panel().grid_GOTO_STORE_btn->onClick.Listeners().at(0).fn();
  EXPECT_TRUE(Shop_UI::instance);
  EXPECT_TRUE(PowerUps_UI::instance);  // the panel stays open beneath the shop
}

TEST_F(PowerUps, TheSuggestionBoxShowsOnBigBoardsPlayedByTouch) {
  struct Case {
    int n, controls;
    bool shown;
  } cases[] = {{15, 0, true}, {25, 0, true}, {10, 0, false}, {15, 1, false}};
  for (const Case& k : cases) {
    // Stored before the board opens, so that the new panel already finds the scheme: 0 is touch
    // and 1 is the D-pad.
    store.SetInt(ProgressKeys::controls, k.controls);
    Open(Board(k.n));
    EXPECT_EQ(panel().suggestionPanel->activeSelf(), k.shown) << k.n << " controls " << k.controls;
    engine.Destroy(panel().gameObject());
    engine.Destroy(GridSystem::instance->gameObject());
    engine.Tick();
  }
}

TEST_F(PowerUps, TheChosenControlSchemeIsRememberedForTheNextBoardAndRun) {
  Open(Board(10));
  EXPECT_TRUE(panel().touchControls_SelectedImage->activeSelf());
  panel().OnClick_DPAD_CONTROLS();
  EXPECT_EQ(store.GetInt(ProgressKeys::controls, 0), 1);
  EXPECT_FALSE(gm().isTouchControlSelected);
  EXPECT_TRUE(gm().dPadControls->activeSelf());
  EXPECT_FALSE(gm().touchControls->activeSelf());
  EXPECT_TRUE(panel().dPadControls_SelectedImage->activeSelf());
  EXPECT_FALSE(panel().touchControls_SelectedImage->activeSelf());

  // The next run: a fresh scene on the same store.
  engine.LoadSceneNow("Game");
  engine.Tick();
  EXPECT_FALSE(gm().isTouchControlSelected);
  // The fresh scene may come up with the main menu open, which is closed before a board is opened.
  if (MainMenu_UI* menu = MainMenu_UI::instance.Get()) menu->OnBackButtonPressed();
  engine.Tick();
  Open(Board(15));
  EXPECT_TRUE(panel().dPadControls_SelectedImage->activeSelf());
  EXPECT_TRUE(gm().dPadControls->activeSelf());
  EXPECT_FALSE(panel().suggestionPanel->activeSelf());
}

TEST_F(PowerUps, BuyingTheBombTakesItsPriceOnceAndClosesThePanel) {
  Open(Board(15));
  SetCoins(100);
  const int price = panel().costOfBomb_powerUp;
  // Keeps hold of the same panel for the taps that follow while it is closing.
  eng::Ref<PowerUps_UI> open(&panel());
  open->OnClick_BOMB_();
  EXPECT_TRUE(gm().usingBombPower);
  open->OnClick_BOMB_();  // a second tap during the close animation
  // The 60 coins left after the bomb would just pay for the grid reveal, so it is the closing
  // panel that refuses this tap, not the balance.
  open->OnCLick_GRID_PowerUp();
  EXPECT_EQ(wallet().coins, 100 - price);
  engine.RunSeconds(0.4);
  EXPECT_FALSE(PowerUps_UI::instance);
  engine.RunSeconds(2);
  // A board of 15 has a block side of 4, and its 16 cells take about 1.6 of the 2.4 seconds run so
  // far.
  EXPECT_EQ(MarkedCells().size(), 16u);
  EXPECT_FALSE(gm().usingBombPower);
}

TEST_F(PowerUps, TheGridRevealTakesItsPriceAndSolvesTheFrame) {
  Open(Board(10));
  SetCoins(100);
  panel().OnCLick_GRID_PowerUp();
  EXPECT_EQ(wallet().coins, 100 - 60);
  engine.RunSeconds(2);
  // The frame of a 10 x 10 board: 4 * 10 - 4 cells.
  EXPECT_EQ(MarkedCells().size(), 36u);
}

TEST_F(PowerUps, ABombWithNoBlockToSolveCostsNothing) {
  Open(Board(10));
  SetCoins(100);
  // A size for which the bomb has no block, while the grid itself stays 10 x 10.
  gm().puzzle_Size = static_cast<PUZZLE_SIZE>(7);
  panel().OnClick_BOMB_();
  // Long enough for a bomb to leave marks, had one started.
  engine.RunSeconds(1);
  EXPECT_EQ(wallet().coins, 100);
  EXPECT_TRUE(MarkedCells().empty());
  EXPECT_FALSE(gm().usingBombPower);
}

TEST_F(PowerUps, APurchaseTheCoinsDoNotCoverBuysNothing) {
  Open(Board(10));
  // One coin short of the cheaper power-up, so both purchases must fail.
  SetCoins(panel().costOfBomb_powerUp - 1);
  panel().OnClick_BOMB_();
  panel().OnCLick_GRID_PowerUp();
  EXPECT_EQ(wallet().coins, panel().costOfBomb_powerUp - 1);
  EXPECT_TRUE(PowerUps_UI::instance);
  EXPECT_FALSE(gm().usingBombPower);
}

TEST_F(PowerUps, ARestartStopsARunningBombAndItsFlag) {
  Open(Board(20));
  SetCoins(100);
  panel().OnClick_BOMB_();
  // The block on this board has 25 cells and needs about 2.5 seconds, so the restart comes while
  // the bomb is still running.
  engine.RunSeconds(0.5);
  ASSERT_FALSE(MarkedCells().empty());
  gm().RestartGame();
  EXPECT_FALSE(gm().usingBombPower);
  // Longer than the rest of the run would take, so a bomb that outlived the restart would show up
  // as marks.
  engine.RunSeconds(3);
  EXPECT_TRUE(MarkedCells().empty());
}

TEST_F(PowerUps, AFiveByFiveBoardOpensNoPanel) {
  Open(Board(5));
  EXPECT_FALSE(PowerUps_UI::instance);
  Open(Board(10));  // the next board is larger
  EXPECT_TRUE(PowerUps_UI::instance);
}

}  // namespace
}  // namespace tess::testing
