// The game killed at random instants while a script buys cells on a 15 x 15 board: a bomb, a
// row hint, then (after leaving and coming back) the grid reveal. After every kill the coins
// taken and the cells the kept board says were bought agree: each purchase is paid and owed
// together, or neither. TESS_CELL_KILL_ROUNDS sets the rounds (default 30, so that the suite
// stays quick; the full check is 200).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "board/kept_record.h"
#include "engine/sqlite_store.h"
#include "progress/keys/progress_keys.h"
#include "tests/helpers/killable_process.h"
#include "tests/helpers/temp_dir.h"

namespace tess::testing {
namespace {

constexpr int kSide = 15, kCoins = 1000, kBomb = 40, kHint = 20, kGrid = 60, kHintRow = 10;

std::vector<std::string> Game(const std::string& data, const std::string& script) {
  return {TESS_GAME_EXE, "--headless", "--ads", "nofill", "--data-dir", data, "--fresh-data", "--script", script};
}

// How many of the three purchases the store shows, judged by the coins and, apart, by the
// kept board; -1 when the board says something no purchase order can give.
struct Seen {
  int byCoins = -1, byBoard = -1;
};

Seen Judge(eng::KeyValueStore& store) {
  Seen seen;
  const int coins = store.GetInt(ProgressKeys::coins_InGame, -1);
  const int spent[] = {0, kBomb, kBomb + kHint, kBomb + kHint + kGrid};
  for (int k = 0; k < 4; ++k)
    if (coins == kCoins - spent[k]) seen.byCoins = k;
  const std::string text = store.GetString(ProgressKeys::KeptBoard("Seaside", "Sailboat"), "");
  if (text.empty()) {
    seen.byBoard = 0;
    return seen;
  }
  const auto board = KeptRecord::DecodeBoard(text, kSide, "Sailboat");
  if (!board) return seen;
  auto bought = [&](int r, int c) { return board->paid.at(static_cast<size_t>(r * kSide + c)) != PaidMark::player; };
  const bool anyBought = std::any_of(board->paid.begin(), board->paid.end(), [](PaidMark m) { return m != PaidMark::player; });
  const bool hinted = board->rows.at(kHintRow) == StripMark::hinted;
  bool frame = true;
  for (int i = 0; i < kSide; ++i)
    frame = frame && bought(0, i) && bought(kSide - 1, i) && bought(i, 0) && bought(i, kSide - 1);
  if (frame && hinted) seen.byBoard = 3;
  else if (hinted && !frame) seen.byBoard = 2;
  else if (anyBought && !hinted && !frame) seen.byBoard = 1;
  else if (!anyBought) seen.byBoard = 0;
  return seen;
}

TEST(CellPurchaseKill, EveryPurchaseIsPaidAndOwedTogetherWhereverTheGameIsKilled) {
  const int rounds = KillRounds("TESS_CELL_KILL_ROUNDS", 30);
  TempDir dir;
  const std::string data = dir.File("data"), script = dir.File("buy.script");
  std::ofstream(script) << "frames 3\nset-wallet coins=" << kCoins
                        << "\nopen-puzzle Medium_Levels/01_Seaside Sailboat\n"
                           "tap @PuzzleStartPopup_UI.OnClick_PLAY_Button\nwait 1\n"
                           "tap @PowerUps_UI.OnClick_BOMB_\nwait 2\n"
                           "tap @GridSystem.OnClick_HINT_Button\ntap rowclue "
                        << kHintRow
                        << "\nwait 1\ntap @ButtonHandler.OnClick_PAUSE_Button\ntap @PausePanel_UI.On_HOME_Pressed\nwait 0.5\n"
                           "open-puzzle Medium_Levels/01_Seaside Sailboat\ntap @PuzzleStartPopup_UI.OnClick_PLAY_Button\n"
                           "wait 1\ntap @PowerUps_UI.OnCLick_GRID_PowerUp\nwait 2\n";

  // Unkilled: all three are bought, and how long that takes.
  auto whole = std::chrono::microseconds::zero();
  {
    const auto t0 = std::chrono::steady_clock::now();
    KillableProcess game(Game(data, script));
    ASSERT_EQ(game.RunFor(KillableProcess::kToTheEnd), 0) << game.output();
    whole = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - t0);
    auto store = eng::SqliteStore::Open(data + "/prefs.sqlite");
    ASSERT_NE(store, nullptr);
    const Seen seen = Judge(*store);
    ASSERT_EQ(seen.byCoins, 3);
    ASSERT_EQ(seen.byBoard, 3);
  }

  std::mt19937 rng(20270102);
  int counts[4] = {};
  for (int round = 0; round < rounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    std::filesystem::remove_all(data);
    const auto at = std::chrono::microseconds(std::uniform_int_distribution<long long>(0, whole.count())(rng));
    {
      KillableProcess game(Game(data, script));
      const int code = game.RunFor(at);
      ASSERT_TRUE(code == -1 || code == 0) << "the purchases failed unkilled (" << code << ")";
    }
    if (!std::filesystem::exists(data + "/prefs.sqlite")) continue;  // killed before the store was made
    auto store = eng::SqliteStore::Open(data + "/prefs.sqlite");
    ASSERT_NE(store, nullptr);
    const int coins = store->GetInt(ProgressKeys::coins_InGame, -1);
    const Seen seen = Judge(*store);
    // Killed before the script set the wallet: the seeded coins, nothing bought.
    if (seen.byBoard == 0 && (coins > kCoins || coins < kCoins - kBomb - kHint - kGrid)) continue;
    ASSERT_NE(seen.byCoins, -1) << "coins " << coins << " match no purchases";
    ASSERT_EQ(seen.byBoard, seen.byCoins) << "the coins paid for " << seen.byCoins << " purchases, the board holds "
                                          << seen.byBoard;
    ++counts[seen.byCoins];
  }
  std::printf("cell purchase kill: %d rounds; after 0, 1, 2, 3 purchases: %d, %d, %d, %d\n", rounds, counts[0],
              counts[1], counts[2], counts[3]);
}

}  // namespace
}  // namespace tess::testing
