// The wallet: seeding, loading, the counters and the gem timer hooks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "progress/coin_manager.h"
#include "progress/progress_keys.h"
#include "services/gem_timer.h"
#include "tests/board/board_session.h"

namespace tess::testing {
namespace {

class RecordingTimer : public GemTimer {
 public:
  std::vector<std::string> calls;
  void updateGemsUpdateTime(int reduceTime) override { calls.push_back("restart " + std::to_string(reduceTime)); }
  void UpdateNotificationOnTopUp(int gems) override { calls.push_back("remind " + std::to_string(gems)); }
};

class Wallet : public BoardSession {
 protected:
  CoinManager& wallet() { return *CoinManager::instance.Get(); }
  void Reload() {
    engine.LoadSceneNow("Game");
    engine.Tick();
  }
};

TEST_F(Wallet, FirstStartSeedsFromTheConstantsAndLaterStartsLoad) {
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
  wallet().UpdateStars(-5);
  EXPECT_EQ(wallet().stars, before + 5);
  EXPECT_EQ(store.GetInt(ProgressKeys::stars_InGame), before + 5);
  wallet().UpdateCoins(-wallet().coins - 3);
  EXPECT_EQ(wallet().coinsText->text, "-3");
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

TEST_F(Wallet, BalancesWrapInsteadOfOverflowing) {
  wallet().SetGems(INT32_MAX);
  wallet().UpdateGems(1, true);
  EXPECT_EQ(wallet().gems, INT32_MIN);
  wallet().UpdateStars(INT32_MIN);  // its size does not fit an int32; still defined
  SUCCEED();
}

TEST(ProgressKeys, ComposedKeysKeepNamesAsWrittenAndCanMeet) {
  EXPECT_EQ(ProgressKeys::IsComplete("Sea Side", "Boat #1"), "Sea Side_Boat #1_IsComplete");
  EXPECT_EQ(ProgressKeys::IsComplete("A_B", "C"), ProgressKeys::IsComplete("A", "B_C"));
  EXPECT_EQ(ProgressKeys::IsSavedInFile("Easy", "S", "P"), "Easy_S_P_isSavedInFile");
  EXPECT_NE(ProgressKeys::IsSavedInFile("Easy", "S", "P"), ProgressKeys::IsSavedInFile("Hard", "S", "P"));
  EXPECT_EQ(ProgressKeys::ContainerSolvedDisplayed("Medium"), ProgressKeys::Medium_isContainerSolved_Displayed);
}

}  // namespace
}  // namespace tess::testing
