#include "progress/coin_manager.h"

#include <cstdlib>
#include <string>

#include "board/game_manager.h"
#include "engine/engine.h"
#include "engine/key_value_store.h"
#include "engine/log.h"
#include "progress/progress_keys.h"
#include "services/gem_timer.h"

namespace tess {

namespace {

// Balances are plain 32-bit values; a sum past the range wraps instead of being undefined.
int32_t WrappingAdd(int32_t a, int64_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(static_cast<uint64_t>(b)));
}

void Show(const eng::Ref<eng::Text>& text, int32_t value) {
  if (eng::Text* t = text.Get()) t->text = std::to_string(value);
}

constexpr int32_t kGemCap = 10;

}  // namespace

void CoinManager::Awake() { instance = this; }

void CoinManager::Start() { SetStatsAtStart(); }

void CoinManager::UpdateStars(int32_t val) {
  // Stars only grow: a negative amount adds its size too.
  stars = WrappingAdd(stars, std::llabs(static_cast<int64_t>(val)));
  engine().store().SetInt(ProgressKeys::stars_InGame, stars);
  Show(starsText, stars);
}

void CoinManager::UpdateCoins(int32_t val) {
  coins = WrappingAdd(coins, val);
  engine().store().SetInt(ProgressKeys::coins_InGame, coins);
  Show(coinsText, coins);
}

void CoinManager::UpdateGems(int32_t val, bool settingOnStart) {
  int32_t old = gems;
  int32_t now = WrappingAdd(old, val);
  GemTimer* timer = GemTimer::instance.Get();
  // Leaving a full purse starts the refill interval at this moment.
  if (old >= kGemCap && now <= kGemCap - 1 && timer) timer->updateGemsUpdateTime(0);
  gems = now;
  if (!settingOnStart && timer) timer->UpdateNotificationOnTopUp(now);
  engine().store().SetInt(ProgressKeys::gems_InGame, now);
  Show(gemsText, now);
}

void CoinManager::SetGems(int32_t val) {
  gems = val;
  engine().store().SetInt(ProgressKeys::gems_InGame, gems);
  Show(gemsText, gems);
}

void CoinManager::SetStatsAtStart() {
  GameManager* gm = GameManager::instance.Get();
  if (!gm || !gm->puzzleRewards || !gm->puzzleRewards->starting_Currency) {
    // Without the starting amounts nothing is seeded and the first-start flag stays as it is,
    // so a later start with the constants in place still seeds the wallet.
    eng::Log::Error("CoinManager: no starting currency in the reward constants; wallet not loaded");
    return;
  }
  const Starting_Currency start = *gm->puzzleRewards->starting_Currency;
  eng::KeyValueStore& store = engine().store();
  if (store.GetInt(ProgressKeys::isGameStartedFirstTime, 1) == 1) {
    store.SetInt(ProgressKeys::isGameStartedFirstTime, 0);
    UpdateStars(start.stars);
    UpdateCoins(start.coin);
    UpdateGems(start.gem, true);
  } else {
    UpdateStars(store.GetInt(ProgressKeys::stars_InGame, start.stars));
    UpdateCoins(store.GetInt(ProgressKeys::coins_InGame, start.coin));
    UpdateGems(store.GetInt(ProgressKeys::gems_InGame, start.gem), true);
  }
}

}  // namespace tess
