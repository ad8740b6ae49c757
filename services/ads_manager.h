// The advertising controller: the only class that talks to the ad SDK. It initialises it,
// keeps one interstitial and one rewarded ad loaded, reloads after every show or failure (a
// failed load waits longer each time, up to a limit), remembers which reward to pay, and honours
// the stored switch that a shop purchase turns off for good. One instance lives through scene
// reloads; later copies remove themselves.
#pragma once
#include <functional>
#include <optional>
#include <string>

#include "engine/behaviour.h"
#include "engine/engine.h"
#include "engine/key_value_store.h"
#include "engine/ref.h"

namespace plat {
class AdsSdk;
struct AdsEvent;
}  // namespace plat

namespace tess {

enum class AdType { Banner = 0, Interstitial = 1, Rewarded = 2 };

// One advertising unit's placement ids.
struct AdID {
  bool isAndroidEnabled = true;
  bool isIOSEnabled = true;
  std::optional<std::string> Android_ID;  // unset differs from empty in the editor's choice
  std::optional<std::string> IOS_ID;
};

class AdsManager : public eng::Behaviour {
 public:
  static inline eng::Ref<AdsManager> Instance;
  static constexpr const char* AdRemovedKey = "IsAdsRemoved";
  // Failed loads retry after 2, 4, 8 ... seconds, at most kMaxLoadRetries times in a row.
  static constexpr float kFirstRetrySeconds = 2;
  static constexpr int kMaxLoadRetries = 6;

  std::function<void()> OnRewardedCallback;
  // Ad App Properties
  std::string _androidGameId = "house-android";
  std::string _iOSGameId = "house-ios";
  bool _testMode = true;
  std::string _gameId;
  // Ad Unit Properties
  AdID _bannerID{true, true, "Banner_Android", "Banner_iOS"};
  AdID _interstitialID{true, true, "Interstitial_Android", "Interstitial_iOS"};
  AdID _rewardedVideoID{true, true, "Rewarded_Android", "Rewarded_iOS"};
  // Ad Enable Properties
  bool enableBannerAds = true;
  bool enableInterstitialAds = true;
  bool enableRewardedVideoAds = true;
  bool isRewardedAdLoaded = false;
  bool isInterstitialAdLoaded = false;

  void Awake() override;

  // true while the stored "IsAdsRemoved" is 0 (or absent).
  virtual bool IsAdsEnabled() const;
  // The stored switch: false stores "IsAdsRemoved" = 1 for good (a shop purchase).
  void SetAdsEnabled(bool enabled);
  // Advertising was switched off: the banner goes.
  virtual void OnAdsRemoved() { HideBannerAd(); }
  // Shows the loaded interstitial; true when one is shown (false: none loaded, ads off, no network).
  virtual bool ShowInterstitialAd();
  virtual void ShowBannerAd();
  // Hides the banner and keeps it loaded.
  virtual void HideBannerAd();
  // True when a rewarded ad can be shown now.
  virtual bool IsRewardedAdLoaded() const;
  // Shows a rewarded ad; onRewarded runs once, only when it was watched to the end.
  virtual void ShowRewardedVideoAd(std::function<void()> onRewarded);

  void InitializeAds();
  void LoadBannerAd();
  void LoadInterstitialAd();
  void LoadRewardedVideoAd();
  std::optional<std::string> getAdID(AdType adType) const;
  // Failed loads in a row of a kind (reset by a load that fills).
  int LoadRetries(AdType adType) const { return retries_[static_cast<int>(adType)]; }

 private:
  plat::AdsSdk* Sdk() const;
  bool Gate(bool kindSwitch) const;
  void OnSdkEvent(const plat::AdsEvent& e);
  // A failed load or show: the unit is asked again later, unless it failed too often.
  void RetryLater(AdType adType);
  bool IsPlacement(const std::string& placement, AdType adType) const;
  int retries_[3] = {0, 0, 0};
  bool rewardedShowOpen_ = false;
  bool bannerWanted_ = false;
};

}  // namespace tess
