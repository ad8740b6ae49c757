// The wallet: seeding, loading, the counters and the gem timer hooks.
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/files.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/sqlite_store.h"

#include "progress/model/coin_manager.h"
#include "progress/keys/progress_keys.h"
#include "services/gem_timer.h"
#include "tests/board/board_session.h"
#include "tests/helpers/temp_dir.h"

namespace tess::testing {
namespace {

// Runs the coin, star and gem balances through a live engine and checks them in memory, in the
// store and on the labels. Most cases change a balance directly, or edit the store and reload the
// scene to play a later start; the purchase cases go through the start popup instead, so payment
// and unlock are tested as one step. Gem changes reach the refill timer through virtual hooks, so
// a timer class put into the scene can write the calls down in order, as this one does, or throw
// to break a purchase midway.
class RecordingTimer : public GemTimer {
 public:
  std::vector<std::string> calls;
  // The hook's word and its argument go into one string, so a single vector comparison checks
  // which hooks ran, in what order and with what value.
  void updateGemsUpdateTime(int reduceTime) override { calls.push_back("restart " + std::to_string(reduceTime)); }
  void UpdateNotificationOnTopUp(int gems) override { calls.push_back("remind " + std::to_string(gems)); }
};

class Wallet : public BoardSession {
 protected:
  // Looked up at each call, so no reference is held across a scene reload.
  CoinManager& wallet() { return *CoinManager::instance.Get(); }
  // Stands for a later start of the game: the scene is loaded again over the same store, and one
  // tick runs before a test looks at the result.
  void Reload() {
    engine.LoadSceneNow("Game");
    engine.Tick();
  }
};

TEST_F(Wallet, FirstStartSeedsFromTheConstantsAndLaterStartsLoad) {
  // The fallback of 1 differs from the expected 0, so a key that was never written fails here. The
  // -1 on the next check serves the same purpose.
  EXPECT_EQ(store.GetInt(ProgressKeys::isGameStartedFirstTime, 1), 0);
  EXPECT_EQ(store.GetInt(ProgressKeys::coins_InGame, -1), wallet().coins);
  EXPECT_EQ(wallet().coinsText->text, std::to_string(wallet().coins));
  EXPECT_EQ(wallet().gems, 10);
  store.SetInt(ProgressKeys::coins_InGame, 250);
  store.SetInt(ProgressKeys::gems_InGame, 3);
  store.DeleteKey(ProgressKeys::stars_InGame);
  store.SetInt(ProgressKeys::stars_InGame, 7);
  store.DeleteKey(ProgressKeys::gems_InGame);  // deleted by hand: falls back to the starting gems
  Reload();
  EXPECT_EQ(wallet().coins, 250);
  EXPECT_EQ(wallet().coinsText->text, "250");
  EXPECT_EQ(wallet().stars, 7);
  EXPECT_EQ(wallet().gems, 10);
}

TEST_F(Wallet, StarsOnlyGrowAndCountersShowNegativeValues) {
  int before = wallet().stars;
  // The sign is dropped: -5 adds 5 stars.
  wallet().UpdateStars(-5);
  EXPECT_EQ(wallet().stars, before + 5);
  EXPECT_EQ(store.GetInt(ProgressKeys::stars_InGame), before + 5);
  // Takes away the whole balance and 3 more, which leaves exactly -3 whatever the starting coins
  // were.
  wallet().UpdateCoins(-wallet().coins - 3);
  EXPECT_EQ(wallet().coinsText->text, "-3");
  // The comparison includes equality: a balance of -3 covers a price of -3 but not one of -2.
  EXPECT_TRUE(wallet().CoinsAvailable(-3));
  EXPECT_FALSE(wallet().CoinsAvailable(-2));
}

TEST_F(Wallet, GemChangesDriveTheRefillTimer) {
  auto* timer = engine.CreateRoot("TestTimer")->AddComponent<RecordingTimer>();
  struct Case {
    int start, change;
    std::vector<std::string> calls;
  } cases[] = {{10, -3, {"restart 0", "remind 7"}}, {12, -2, {"remind 10"}}, {5, 20, {"remind 25"}}, {9, -1, {"remind 8"}}};
  for (const Case& k : cases) {
    wallet().SetGems(k.start);
    // Drops anything SetGems may have reported, so that only the change under test is compared.
    timer->calls.clear();
    wallet().UpdateGems(k.change, false);
    EXPECT_EQ(timer->calls, k.calls) << k.start << " " << k.change;
    EXPECT_EQ(wallet().gems, k.start + k.change);
    EXPECT_EQ(store.GetInt(ProgressKeys::gems_InGame), k.start + k.change);
  }
  timer->calls.clear();
  wallet().SetGems(10);
  wallet().UpdateGems(-4, true);  // loading: the interval may restart, the reminder is left alone
  EXPECT_EQ(timer->calls, (std::vector<std::string>{"restart 0"}));
  EXPECT_EQ(wallet().gemsText->text, "6");
}

// No sum wraps: each stops at the balance bound, and a spend past zero stays a plain negative.
TEST_F(Wallet, BalancesStopAtTheirBoundInsteadOfWrapping) {
  constexpr int32_t kMax = CoinManager::kMaxBalance;
  struct Case {
    const char* what;
    int32_t start, change, expected;
  };
  // The sums are chosen to leave the int32 range, not just the bound: the second gem case adds
  // INT32_MAX to nearly kMax, and -3 with INT32_MIN added would fall below the smallest int32, so
  // it stays there. For stars the size of the change is added, and that of INT32_MIN is
  // 2147483648, one more than INT32_MAX.
  const Case cases[] = {
      {"gems", kMax, 1, kMax},          {"gems", kMax - 5, INT32_MAX, kMax}, {"gems", 3, -5, -2},
      {"coins", kMax - 1, 2, kMax},     {"coins", -3, INT32_MIN, INT32_MIN},
      {"stars", kMax, INT32_MIN, kMax},  // its size does not fit an int32; still bounded
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.what) + " " + std::to_string(c.start) + " + " + std::to_string(c.change));
    const std::string w = c.what;
    if (w == "gems") {
      wallet().SetGems(c.start);
      wallet().UpdateGems(c.change, true);
      EXPECT_EQ(wallet().gems, c.expected);
      EXPECT_EQ(store.GetInt(ProgressKeys::gems_InGame), c.expected);
    } else if (w == "coins") {
      // Coins are brought to the start value by adding the difference, and the second call is the
      // one under test.
      wallet().UpdateCoins(c.start - wallet().coins);
      wallet().UpdateCoins(c.change);
      EXPECT_EQ(wallet().coins, c.expected);
    } else {
      // This works only while the start value is not below the current stars: a negative
      // difference would be added by its size and overshoot.
      wallet().UpdateStars(c.start - wallet().stars);
      wallet().UpdateStars(c.change);
      EXPECT_EQ(wallet().stars, c.expected);
    }
  }
}

// Plays the single puzzle of a set through the start popup, at price `cost`.
class Purchase : public Wallet {
 protected:
  // The failed assertion for a missing popup leaves only this helper, not the calling test, which
  // goes on to its own checks.
  void Play(const std::vector<std::string>& rows, int cost) {
    LoadSet(rows, cost);
    PuzzleStartPopup_UI* popup = PuzzleStartPopup_UI::OpenFor(0);
    ASSERT_NE(popup, nullptr);
    popup->OnClick_PLAY_Button();
    engine.RunFrames(3);
  }
  // A flag that was never written reads as 0, which means locked. The set and puzzle names must
  // match those of the loaded set.
  int Unlocked() { return store.GetInt(ProgressKeys::IsUnlocked("Test Set", "Pic"), 0); }
  // Builds n rows of n cells with only the first column filled: Square(5) is five times "10000".
  static std::vector<std::string> Square(int n) {
    std::vector<std::string> rows(static_cast<size_t>(n), std::string(static_cast<size_t>(n), '0'));
    for (auto& r : rows) r[0] = '1';
    return rows;
  }
};

TEST_F(Purchase, UnlockingChargesOnceAndBothLand) {
  wallet().SetGems(10);
  Play(Square(5), 4);
  EXPECT_EQ(Unlocked(), 1);
  // 10 gems less the price of 4 leaves 6, checked in the store and then on the label.
  EXPECT_EQ(store.GetInt(ProgressKeys::gems_InGame), 6);
  EXPECT_EQ(wallet().gemsText->text, "6");
}

// A failure between the payment and the unlock (here the refill timer's hook throws while the
// purchase is being written) undoes both: neither an unlocked unpaid puzzle nor gems paid for
// nothing.
class ThrowingTimer : public GemTimer {
 public:
  // Going from 10 to 6 gems calls this hook first, so it must pass quietly for the throw to come
  // from the reminder.
  void updateGemsUpdateTime(int) override {}
  void UpdateNotificationOnTopUp(int) override { throw std::runtime_error("reminder service gone"); }
};

TEST_F(Purchase, AFailureInThePurchaseUndoesTheUnlockAndThePayment) {
  wallet().SetGems(10);
  // Added after the balance is set, so SetGems cannot run into the throw.
  engine.CreateRoot("TestTimer")->AddComponent<ThrowingTimer>();
  Play(Square(5), 4);
  EXPECT_EQ(Unlocked(), 0);
  EXPECT_EQ(store.GetInt(ProgressKeys::gems_InGame), 10);
  // Undoing the store's writes is not enough: the balance in memory has to return to 10 too, or
  // the next change would save a sum based on the lost payment.
  EXPECT_EQ(wallet().gems, 10);
  // The failure path must also close the transaction, or later writes would fall into it.
  EXPECT_FALSE(store.InTransaction());
}

// A board that cannot be built takes no price, even where the constants have a row for it.
TEST_F(Purchase, APuzzleThatCannotBeBuiltTakesNoGems) {
  for (int side : {26, 4, 30}) {
    SCOPED_TRACE(side);
    PuzzleConstants row;
    row.size = side;
    row.difficulty = 1;
    row.unlock_cost = 4;
    row.first_reward = row.second_reward = "coin";
    gm().puzzleRewards()->puzzleConstants.push_back(row);
    // Ten gems cover the price of 4, so a puzzle that stays locked was not refused for lack of
    // gems. They are set again for each side.
    wallet().SetGems(10);
    Play(Square(side), 4);
    EXPECT_EQ(Unlocked(), 0);
    EXPECT_EQ(store.GetInt(ProgressKeys::gems_InGame), 10);
  }
}

// Without its constants (none, or one value that does not convert) the wallet is not loaded,
// and nothing writes a balance: the saved gems survive opening a locked puzzle.
TEST(WalletWithoutConstants, WritesNoBalance) {
  namespace fs = std::filesystem;
  // Only the gem value is not a number; the other amounts and the puzzle row convert, so this one
  // value has to keep the whole wallet from loading.
  const char* kBadValue =
      "<default_puzzle_rewards><starting_currency stars=\"0\" coin=\"100\" gem=\"ten\"/>"
      "<constantsArray><puzzle size=\"5\" difficulty=\"1\" unlock_cost=\"2\"/></constantsArray></default_puzzle_rewards>";
  for (const char* constants : {static_cast<const char*>(nullptr), kBadValue}) {
    SCOPED_TRACE(constants ? "a value that does not convert" : "no constants file");
    tess::testing::TempDir tmpl_dir;
    ASSERT_FALSE(tmpl_dir.path().empty());
    const std::string tmpl = tmpl_dir.path();
    if (constants) {
      ASSERT_TRUE(eng::files::WriteFileAtomic(tmpl + "/constants.xml", constants));
    }
    eng::Resources resources(tmpl);
    eng::MemoryStore store;
    // Marks the game as started before, so the balances below count as saved ones and not as a
    // first start to be seeded.
    store.SetInt(ProgressKeys::isGameStartedFirstTime, 0);
    store.SetInt(ProgressKeys::gems_InGame, 55);
    store.SetInt(ProgressKeys::coins_InGame, 900);
    // Declared after the store and the resources it points to, so it is destroyed before them.
    eng::Engine engine;
    engine.SetStore(&store);
    engine.SetResources(&resources);
    RegisterGame(engine);
    engine.LoadSceneNow("Game");
    engine.Tick();
    CoinManager& wallet = *CoinManager::instance.Get();
    EXPECT_FALSE(wallet.IsLoaded());
    PuzzleContainer set = PuzzleContainer::FromText(SetXml({"10000", "00000", "00000", "00000", "00000"}, 3), "test");
    set.ParsePuzzles();
    GameManager::instance->puzzleContainer() = std::make_shared<PuzzleContainer>(std::move(set));
    // The popup may or may not open here; either way the balances and the unlock flag must stay as
    // they were.
    if (PuzzleStartPopup_UI* popup = PuzzleStartPopup_UI::OpenFor(0)) popup->OnClick_PLAY_Button();
    engine.RunFrames(3);
    // A direct change must be held back as well: written, it would replace the saved 900 with a
    // sum based on a balance that was never loaded.
    wallet.UpdateCoins(-10);
    EXPECT_EQ(store.GetInt(ProgressKeys::gems_InGame), 55);
    EXPECT_EQ(store.GetInt(ProgressKeys::coins_InGame), 900);
    EXPECT_EQ(store.GetInt(ProgressKeys::IsUnlocked("Test Set", "Pic")), 0);
    EXPECT_TRUE(eng::Log::Contains("wallet not loaded"));
  }
}

// A stored balance outside 0 ... the bound is none the game made: kept aside under its own key
// and started anew, never shown or added to as it is.
TEST_F(Wallet, StoredBalancesOutOfBoundsAreKeptAsideAndStartAnew) {
  // Read before the store is edited, since these are the amounts the reload must fall back to.
  const int32_t startCoins = wallet().coins, startGems = wallet().gems;
  store.SetInt(ProgressKeys::coins_InGame, -500);
  store.SetInt(ProgressKeys::gems_InGame, INT32_MAX);
  store.SetInt(ProgressKeys::stars_InGame, CoinManager::kMaxBalance);  // at the bound: kept
  eng::Log::Clear();
  Reload();
  EXPECT_EQ(wallet().coins, startCoins);
  EXPECT_EQ(wallet().gems, startGems);
  EXPECT_EQ(wallet().stars, CoinManager::kMaxBalance);
  EXPECT_EQ(wallet().coinsText->text, std::to_string(startCoins));
  for (const char* key : {ProgressKeys::coins_InGame, ProgressKeys::gems_InGame})
    EXPECT_TRUE(eng::Log::Contains(std::string("the stored ") + key + " is not a number of 0 ... 1000000000")) << key;
  EXPECT_FALSE(eng::Log::Contains("the stored stars_InGame"));
}

// A stored balance of the wrong type, or outside 32 bits, is reported and kept aside under
// another key, not silently replaced by the starting amount.
TEST_F(Wallet, UnreadableStoredBalancesAreKeptAsideAndReported) {
  namespace fs = std::filesystem;
  tess::testing::TempDir tmpl_dir;
  ASSERT_FALSE(tmpl_dir.path().empty());
  const std::string tmpl = tmpl_dir.path();
  const std::string path = tmpl + "/prefs.sqlite";
  {
    auto disk = eng::SqliteStore::Open(path);
    disk->SetInt(ProgressKeys::isGameStartedFirstTime, 0);
    // Text that looks like a number still has the wrong type for a balance.
    disk->SetString(ProgressKeys::gems_InGame, "12");
    disk->SetInt(ProgressKeys::stars_InGame, 4);
  }
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    // Written by SQL because the value does not fit in 32 bits. The scope above has already closed
    // the store's own connection.
    ASSERT_EQ(sqlite3_exec(db, "INSERT INTO prefs VALUES('coins_InGame', 99999999999, NULL)", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
  }
  auto disk = eng::SqliteStore::Open(path);
  engine.SetStore(disk.get());
  eng::Log::Clear();
  Reload();
  for (const char* key : {ProgressKeys::gems_InGame, ProgressKeys::coins_InGame}) {
    SCOPED_TRACE(key);
    EXPECT_TRUE(eng::Log::Contains(std::string("the stored ") + key + " is not a number of 0 ... 1000000000; kept it as " +
                                   key + ".unreadable-"));
  }
  EXPECT_FALSE(eng::Log::Contains("the stored stars_InGame"));
  EXPECT_EQ(wallet().stars, 4);
  // The kept values are the stored ones, type and all.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  sqlite3_stmt* st = nullptr;
  // quote() keeps the type visible: text comes back in quotes, an integer bare and a null as the
  // word NULL, so the column pointers read below are not null. Sorting by key fixes the order for
  // the comparison.
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT key, quote(ival), quote(sval) FROM prefs WHERE key LIKE '%.unreadable-%' ORDER BY key",
                               -1, &st, nullptr),
            SQLITE_OK);
  std::vector<std::string> kept;
  while (sqlite3_step(st) == SQLITE_ROW) {
    std::string key = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    // Cuts the key at its first dot, because the ending after ".unreadable-" is not fixed by this
    // test.
    kept.push_back(key.substr(0, key.find('.')) + " " + reinterpret_cast<const char*>(sqlite3_column_text(st, 1)) + " " +
                   reinterpret_cast<const char*>(sqlite3_column_text(st, 2)));
  }
  // The statement must be finalized first; sqlite3_close refuses to close a connection that still
  // has one.
  sqlite3_finalize(st);
  sqlite3_close(db);
  EXPECT_EQ(kept, (std::vector<std::string>{"coins_InGame 99999999999 NULL", "gems_InGame NULL '12'"}));
  // The disk store dies with this test while the engine lives on in the fixture, so the engine
  // gets its old store back.
  engine.SetStore(&store);
}

TEST(ProgressKeys, ComposedKeysKeepNamesAsWrittenAndCanMeet) {
  EXPECT_EQ(ProgressKeys::IsComplete("Sea Side", "Boat #1"), "Sea Side_Boat #1_IsComplete");
  // Names are joined with "_" and not escaped, so both calls give "A_B_C_IsComplete" and such
  // puzzles share one flag.
  EXPECT_EQ(ProgressKeys::IsComplete("A_B", "C"), ProgressKeys::IsComplete("A", "B_C"));
  EXPECT_EQ(ProgressKeys::IsSavedInFile("Easy", "S", "P"), "Easy_S_P_isSavedInFile");
  EXPECT_NE(ProgressKeys::IsSavedInFile("Easy", "S", "P"), ProgressKeys::IsSavedInFile("Hard", "S", "P"));
  EXPECT_EQ(ProgressKeys::ContainerSolvedDisplayed("Medium"), ProgressKeys::Medium_isContainerSolved_Displayed);
}

}  // namespace
}  // namespace tess::testing
