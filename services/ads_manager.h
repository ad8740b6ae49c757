// The advertising controller. A stand-in until the ad network is connected: no ads are shown
// and ads count as switched off.
#pragma once
#include "engine/behaviour.h"
#include "engine/ref.h"

namespace tess {

class AdsManager : public eng::Behaviour {
 public:
  static inline eng::Ref<AdsManager> Instance;

  void Awake() override { Instance = this; }
  virtual bool IsAdsEnabled() const { return false; }
  virtual void ShowInterstitialAd() {}
  virtual void ShowBannerAd() {}
  virtual void HideBannerAd() {}
};

}  // namespace tess
