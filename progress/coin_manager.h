// The wallet: stars, coins and gems, each stored at once and shown in its counter.
#pragma once
#include <cstdint>

#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/ui_components.h"

namespace tess {

class CoinManager : public eng::Behaviour {
 public:
  static inline eng::Ref<CoinManager> instance;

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

 private:
  void SetStatsAtStart();
};

}  // namespace tess
