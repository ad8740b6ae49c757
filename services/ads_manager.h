// The advertising controller. A stand-in until the ad network is connected: no ads are shown
// and ads count as switched off.
#pragma once
#include <functional>

#include "engine/behaviour.h"
#include "engine/ref.h"

namespace tess {

class AdsManager : public eng::Behaviour {
 public:
  static inline eng::Ref<AdsManager> Instance;

  void Awake() override { Instance = this; }
  virtual bool IsAdsEnabled() const { return false; }
  // Requests an interstitial; true when one is shown (fire and forget otherwise: no fill, ads
  // off, or no network).
  virtual bool ShowInterstitialAd() { return false; }
  virtual void ShowBannerAd() {}
  virtual void HideBannerAd() {}
  // True when a rewarded ad can be shown now.
  virtual bool IsRewardedAdLoaded() const { return false; }
  // Shows a rewarded ad; onRewarded runs only when it was watched to the end.
  virtual void ShowRewardedVideoAd(std::function<void()> onRewarded) { (void)onRewarded; }
};

}  // namespace tess
