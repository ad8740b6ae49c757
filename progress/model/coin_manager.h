// The wallet: stars, coins and gems, each stored at once and shown in its counter.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>

#include "content/starting_currency.h"
#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/ui_components.h"

namespace tess {

class CoinManager : public eng::Behaviour {
 public:
  static inline eng::Ref<CoinManager> instance;
  // The purse is full at this many gems; the refill stops there.
  static constexpr int32_t kGemCap = 10;
  // No balance goes past this: sums stop there instead of wrapping, and a stored balance
  // outside 0 ... kMaxBalance is no balance the game made, so it is kept aside unread.
  static constexpr int32_t kMaxBalance = 1'000'000'000;
  // The starting amounts of the reward constants; none when they did not load. The session
  // controller, which loads the constants, wires it.
  static inline std::function<std::optional<Starting_Currency>()> startingCurrency;
  // Told of every change of the gem balance (before, after, whether it is the start's load):
  // the gem refill follows the purse through it.
  static inline std::function<void(int32_t before, int32_t now, bool settingOnStart)> gemsChanged;

  int32_t stars = 0;
  int32_t coins = 0;
  int32_t gems = 0;
  eng::Ref<eng::Text> starsText;
  eng::Ref<eng::Text> coinsText;
  eng::Ref<eng::Text> gemsText;

  void Awake() override;
  void Start() override;

  bool CoinsAvailable(int32_t valToCheck) const { return coins >= valToCheck; }
  bool GemsAvailable(int32_t valToCheck) const { return gems >= valToCheck; }
  int32_t GetGemsCount() const { return gems; }
  void UpdateStars(int32_t val);
  void UpdateCoins(int32_t val);
  void UpdateGems(int32_t val, bool settingOnStart);
  void SetGems(int32_t val);

  // Pays `price` gems and runs `purchase` (the writes of what they buy) in one store
  // transaction, so a kill or a failed write never leaves one without the other. False, with
  // nothing changed, when the wallet is not loaded or the transaction does not commit.
  bool BuyWithGems(int32_t price, const std::function<void()>& purchase);
  // The same with coins: the hints and power-ups that buy cells.
  bool BuyWithCoins(int32_t price, const std::function<void()>& purchase);
  // The balances and their counters as the store holds them (after a transaction that did
  // not commit).
  void ShowStoredBalances();
  // True once the balances were seeded or loaded; until then nothing writes a balance.
  bool IsLoaded() const { return loaded; }

 private:
  void SetStatsAtStart();
  bool Buy(bool withGems, int32_t price, const std::function<void()>& purchase);
  bool Writable(const char* what) const;
  // A stored balance the wallet cannot read (another type, outside 32 bits, outside 0 ...
  // kMaxBalance) is kept aside under another key and reported, never written over in
  // silence. True when it was: the balance then starts anew.
  bool KeepUnreadableBalance(const char* key);

  bool loaded = false;
};

}  // namespace tess
