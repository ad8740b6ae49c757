// The advertising controller. A stand-in until the ad network is connected: no ads are shown
// and ads count as switched off. The stored switch that a shop purchase turns off is real.
#pragma once
#include <functional>

#include "engine/behaviour.h"
#include "engine/engine.h"
#include "engine/key_value_store.h"
#include "engine/ref.h"

namespace tess {

class AdsManager : public eng::Behaviour {
 public:
  static inline eng::Ref<AdsManager> Instance;

  static constexpr const char* AdRemovedKey = "IsAdsRemoved";

  void Awake() override { Instance = this; }
  virtual bool IsAdsEnabled() const { return false; }
  // The stored switch: false stores "IsAdsRemoved" = 1 for good (a shop purchase).
  void SetAdsEnabled(bool enabled) { engine().store().SetInt(AdRemovedKey, enabled ? 0 : 1); }
  // Advertising was switched off: the banner goes.
  virtual void OnAdsRemoved() { HideBannerAd(); }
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
