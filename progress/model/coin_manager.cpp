#include "progress/model/coin_manager.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <string>

#include "engine/engine.h"
#include "engine/key_value_store.h"
#include "engine/log.h"
#include "engine/store_transaction.h"
#include "progress/keys/progress_keys.h"

namespace tess {

namespace {

// Sums stop at the bounds: a balance never wraps into its opposite.
int32_t BoundedAdd(int32_t a, int64_t b) {
  return static_cast<int32_t>(std::clamp<int64_t>(static_cast<int64_t>(a) + b, INT32_MIN, CoinManager::kMaxBalance));
}

void Show(const eng::Ref<eng::Text>& text, int32_t value) {
  if (eng::Text* t = text.Get()) t->text = std::to_string(value);
}

}  // namespace

void CoinManager::Awake() { instance = this; }

void CoinManager::Start() { SetStatsAtStart(); }

bool CoinManager::Writable(const char* what) const {
  if (loaded) return true;
  eng::Log::Error(std::string("CoinManager: the wallet is not loaded; ") + what + " not written");
  return false;
}

void CoinManager::UpdateStars(int32_t val) {
  if (!Writable("stars")) return;
  // Stars only grow: a negative amount adds its size too.
  stars = BoundedAdd(stars, std::llabs(static_cast<int64_t>(val)));
  engine().store().SetInt(ProgressKeys::stars_InGame, stars);
  Show(starsText, stars);
}

void CoinManager::UpdateCoins(int32_t val) {
  if (!Writable("coins")) return;
  coins = BoundedAdd(coins, val);
  engine().store().SetInt(ProgressKeys::coins_InGame, coins);
  Show(coinsText, coins);
}

void CoinManager::UpdateGems(int32_t val, bool settingOnStart) {
  if (!Writable("gems")) return;
  int32_t old = gems;
  int32_t now = BoundedAdd(old, val);
  if (gemsChanged) gemsChanged(old, now, settingOnStart);
  gems = now;
  engine().store().SetInt(ProgressKeys::gems_InGame, now);
  Show(gemsText, now);
}

void CoinManager::ShowStoredBalances() {
  eng::KeyValueStore& store = engine().store();
  stars = store.GetInt(ProgressKeys::stars_InGame, stars);
  coins = store.GetInt(ProgressKeys::coins_InGame, coins);
  gems = store.GetInt(ProgressKeys::gems_InGame, gems);
  Show(starsText, stars);
  Show(coinsText, coins);
  Show(gemsText, gems);
}

void CoinManager::SetGems(int32_t val) {
  if (!Writable("gems")) return;
  gems = val;
  engine().store().SetInt(ProgressKeys::gems_InGame, gems);
  Show(gemsText, gems);
}

bool CoinManager::BuyWithGems(int32_t price, const std::function<void()>& purchase) {
  return Buy(true, price, purchase);
}

bool CoinManager::BuyWithCoins(int32_t price, const std::function<void()>& purchase) {
  return Buy(false, price, purchase);
}

bool CoinManager::Buy(bool withGems, int32_t price, const std::function<void()>& purchase) {
  if (!Writable("a purchase")) return false;
  eng::KeyValueStore& store = engine().store();
  // The fields follow the store: whatever undoes the transaction (a failed commit, an
  // exception on the way) puts the counts and their counters back as well.
  struct Undo {
    CoinManager& wallet;
    int32_t coins, gems;
    bool done = false;
    ~Undo() {
      if (done) return;
      wallet.coins = coins;
      wallet.gems = gems;
      Show(wallet.coinsText, coins);
      Show(wallet.gemsText, gems);
    }
  } undo{*this, coins, gems};
  eng::StoreTransaction booking(store);
  if (purchase) purchase();
  if (withGems)
    UpdateGems(-price, false);
  else
    UpdateCoins(-price);
  undo.done = booking.Commit();
  if (!undo.done) eng::Log::Error("CoinManager: the purchase did not commit; nothing was bought or paid");
  return undo.done;
}

bool CoinManager::KeepUnreadableBalance(const char* key) {
  eng::KeyValueStore& store = engine().store();
  if (!store.HasKey(key)) return false;
  // An int the store can read comes back the same whatever default is asked for.
  const int32_t value = store.GetInt(key, 0);
  const bool readable = value == store.GetInt(key, 1);
  if (readable && value >= 0 && value <= kMaxBalance) return false;
  auto stamp = std::chrono::duration_cast<std::chrono::seconds>(
                   std::chrono::system_clock::now().time_since_epoch()).count();
  const std::string aside = std::string(key) + ".unreadable-" + std::to_string(stamp);
  if (store.KeepAside(key, aside)) {
    eng::Log::Error(std::string("CoinManager: the stored ") + key + " is not a number of 0 ... " +
                    std::to_string(kMaxBalance) + "; kept it as " + aside + " and started that balance anew");
  } else {
    eng::Log::Error(std::string("CoinManager: the stored ") + key + " is not a number of 0 ... " +
                    std::to_string(kMaxBalance) + " and cannot be kept aside");
  }
  return true;
}

void CoinManager::SetStatsAtStart() {
  const std::optional<Starting_Currency> starting = startingCurrency ? startingCurrency() : std::nullopt;
  if (!starting) {
    // Without the starting amounts nothing is seeded and the first-start flag stays as it is,
    // so a later start with the constants in place still seeds the wallet. No balance is
    // written in this run: a wallet that was not loaded holds nothing worth storing.
    eng::Log::Error("CoinManager: no starting currency in the reward constants; wallet not loaded");
    // The counters show what the store holds, not a wallet of nothing.
    ShowStoredBalances();
    return;
  }
  const Starting_Currency start = *starting;
  eng::KeyValueStore& store = engine().store();
  eng::StoreTransaction loading(store);
  const bool starsAside = KeepUnreadableBalance(ProgressKeys::stars_InGame);
  const bool coinsAside = KeepUnreadableBalance(ProgressKeys::coins_InGame);
  const bool gemsAside = KeepUnreadableBalance(ProgressKeys::gems_InGame);
  loaded = true;
  if (store.GetInt(ProgressKeys::isGameStartedFirstTime, 1) == 1) {
    store.SetInt(ProgressKeys::isGameStartedFirstTime, 0);
    UpdateStars(start.stars);
    UpdateCoins(start.coin);
    UpdateGems(start.gem, true);
  } else {
    UpdateStars(starsAside ? start.stars : store.GetInt(ProgressKeys::stars_InGame, start.stars));
    UpdateCoins(coinsAside ? start.coin : store.GetInt(ProgressKeys::coins_InGame, start.coin));
    UpdateGems(gemsAside ? start.gem : store.GetInt(ProgressKeys::gems_InGame, start.gem), true);
  }
  loading.Commit();
}

}  // namespace tess
