/*
 * Drives the ad SDK through a loop of load, show and reload, steered by the SDK's events. Waking
 * initialises the SDK; its completion event starts the first loads, and later events set the
 * loaded flags, pay rewards or schedule retries. Loads and shows first pass one common gate, which
 * wants an initialised SDK, ads not removed and the kind switched on. Placement ids tie an event
 * back to its kind of ad. The flags for loaded, wanted and open shows carry the state between a
 * call and the event that answers it.
 */
#include "services/ads_manager.h"

#include <cmath>

#include "engine/engine.h"
#include "engine/key_value_store.h"
#include "engine/log.h"
#include "platform/ads_sdk.h"

namespace tess {

namespace {
const char* KindName(AdType t) {
  switch (t) {
    case AdType::Banner: return "banner";
    case AdType::Interstitial: return "interstitial";
    case AdType::Rewarded: return "rewarded";
  }
  return "?";
}
}  // namespace

void AdsManager::Awake() {
  // A copy from a reloaded scene returns before InitializeAds, so the live instance keeps its
  // flags and retry counts and the SDK gets one listener from here.
  if (AdsManager* live = Instance.Get(); live && live != this) {
    engine().Destroy(gameObject());
    return;
  }
  Instance = this;
  engine().DontDestroyOnLoad(gameObject());
  InitializeAds();
}

bool AdsManager::IsAdsEnabled() const { return engine().store().GetInt(AdRemovedKey, 0) == 0; }

void AdsManager::SetAdsEnabled(bool enabled) { engine().store().SetInt(AdRemovedKey, enabled ? 0 : 1); }

plat::AdsSdk* AdsManager::Sdk() const { return engine().GetService<plat::AdsSdk>(); }

// The SDK pointer is tested first, so callers may use Sdk() without a null check once this
// returned true.
bool AdsManager::Gate(bool kindSwitch) const {
  plat::AdsSdk* sdk = Sdk();
  return sdk && sdk->IsInitialized() && IsAdsEnabled() && kindSwitch;
}

void AdsManager::InitializeAds() {
  if (!IsAdsEnabled()) return;
  // Every platform but iOS takes the Android game id. On the desktop getAdID then yields no unit,
  // so the loads stop there.
  _gameId = engine().platform() == eng::Platform::IOS ? _iOSGameId : _androidGameId;
  // The callback holds a reference and not the bare pointer, because an SDK event can arrive after
  // this object is gone; it is then dropped.
  eng::Ref<AdsManager> self(this);
  plat::AdsSdk::Of(engine()).Initialize(_gameId, _testMode, [self](const plat::AdsEvent& e) {
    if (AdsManager* m = self.Get()) m->OnSdkEvent(e);
  });
}

std::optional<std::string> AdsManager::getAdID(AdType adType) const {
  const AdID* unit = adType == AdType::Banner         ? &_bannerID
                     : adType == AdType::Interstitial ? &_interstitialID
                     : adType == AdType::Rewarded     ? &_rewardedVideoID
                                                      : nullptr;
  if (!unit) return std::nullopt;
  switch (engine().platform()) {
    case eng::Platform::IOS: return unit->isIOSEnabled ? unit->IOS_ID : std::nullopt;
    case eng::Platform::Android: return unit->isAndroidEnabled ? unit->Android_ID : std::nullopt;
    // The editor ignores the enabled flags and prefers the Android id. The test is for presence,
    // so an Android id that is set but empty still wins over the iOS one.
    case eng::Platform::Editor: return unit->Android_ID ? unit->Android_ID : unit->IOS_ID;
    case eng::Platform::Desktop: return std::nullopt;
  }
  return std::nullopt;
}

bool AdsManager::IsPlacement(const std::string& placement, AdType adType) const {
  std::optional<std::string> id = getAdID(adType);
  return id && *id == placement;
}

void AdsManager::LoadBannerAd() {
  if (!Gate(enableBannerAds)) return;
  std::optional<std::string> id = getAdID(AdType::Banner);
  if (!id) {
    eng::Log::Info("Ads Not supported on this platform");
    return;
  }
  plat::AdsSdk* sdk = Sdk();
  // A banner already loaded is hidden with true before the new load, where HideBannerAd passes
  // false to keep it for another show.
  if (sdk->BannerIsLoaded()) sdk->BannerHide(true);
  sdk->BannerLoad(*id);
}

void AdsManager::LoadInterstitialAd() {
  if (!Gate(enableInterstitialAds)) return;
  std::optional<std::string> id = getAdID(AdType::Interstitial);
  if (!id) {
    eng::Log::Info("Ads Not supported on this platform");
    return;
  }
  isInterstitialAdLoaded = false;
  eng::Log::Info("Loading Ad: " + *id);
  Sdk()->Load(*id);
}

void AdsManager::LoadRewardedVideoAd() {
  // Cleared ahead of the gate, unlike the interstitial's flag, so the rewarded ad also counts as
  // not loaded when the load is refused.
  isRewardedAdLoaded = false;
  if (!Gate(enableRewardedVideoAds)) return;
  std::optional<std::string> id = getAdID(AdType::Rewarded);
  if (!id) {
    eng::Log::Info("Ads Not supported on this platform");
    return;
  }
  eng::Log::Info("Loading Ad: " + *id);
  Sdk()->Load(*id);
}

void AdsManager::ShowBannerAd() {
  if (!Gate(enableBannerAds)) return;
  std::optional<std::string> id = getAdID(AdType::Banner);
  if (!id) {
    eng::Log::Info("Ads Not supported on this platform");
    return;
  }
  // A banner still loading (or retrying) shows when it arrives.
  bannerWanted_ = true;
  Sdk()->BannerShow(*id);
}

void AdsManager::HideBannerAd() {
  bannerWanted_ = false;
  if (plat::AdsSdk* sdk = Sdk()) sdk->BannerHide(false);
}

bool AdsManager::ShowInterstitialAd() {
  if (!Gate(enableInterstitialAds)) return false;
  std::optional<std::string> id = getAdID(AdType::Interstitial);
  if (!id) {
    eng::Log::Info("Ads Not supported on this platform");
    return false;
  }
  // Asking for an ad that is not there only earns a show failure and a reload.
  if (!isInterstitialAdLoaded) {
    eng::Log::Info("No interstitial loaded: " + *id);
    return false;
  }
  // The flag drops before the show: one loaded ad serves one show, and a second call returns false
  // until AdLoaded sets it again.
  isInterstitialAdLoaded = false;
  eng::Log::Info("Showing Ad: " + *id);
  Sdk()->Show(*id);
  return true;
}

bool AdsManager::IsRewardedAdLoaded() const { return isRewardedAdLoaded && Gate(enableRewardedVideoAds); }

void AdsManager::ShowRewardedVideoAd(std::function<void()> onRewarded) {
  if (!Gate(enableRewardedVideoAds)) return;
  // The callback waits here until ShowComplete, and a newer call replaces it. When the gate is
  // closed the method has already returned, so the new callback is not kept and never runs.
  OnRewardedCallback = std::move(onRewarded);
  std::optional<std::string> id = getAdID(AdType::Rewarded);
  if (!id) {
    eng::Log::Info("Ads Not supported on this platform");
    return;
  }
  eng::Log::Info("Showing Ad: " + *id);
  // Set before Show, so that an event raised from inside that call would already find the show
  // open.
  rewardedShowOpen_ = true;
  Sdk()->Show(*id);
}

// Counts failures in a row for each kind, load and show failures alike. The waits double from 2
// seconds: the first failure gives 2 * 2^0 = 2, the sixth 2 * 2^5 = 64. The seventh finds the
// count at 6, logs 7 tries and schedules nothing.
void AdsManager::RetryLater(AdType adType) {
  int& n = retries_[static_cast<int>(adType)];
  if (n >= kMaxLoadRetries) {
    eng::Log::Warning(std::string("ads: no ") + KindName(adType) + " after " + std::to_string(n + 1) +
                      " tries; not asking again this run");
    return;
  }
  ++n;
  const float delay = kFirstRetrySeconds * std::ldexp(1.0f, n - 1);
  const std::string name = std::string("retry ") + KindName(adType);
  // The name is fixed for each kind, so a new failure replaces a retry still waiting and two never
  // run side by side.
  CancelInvoke(name);
  // The retry goes through the normal load method and its gate. If ads were removed during the
  // wait, no load starts, so no failure follows and the chain ends.
  Invoke(name, delay, [this, adType] {
    if (adType == AdType::Banner) LoadBannerAd();
    else if (adType == AdType::Interstitial) LoadInterstitialAd();
    else LoadRewardedVideoAd();
  });
}

void AdsManager::OnSdkEvent(const plat::AdsEvent& e) {
  using Kind = plat::AdsEvent::Kind;
  switch (e.kind) {
    case Kind::InitializationComplete:
      eng::Log::Info("Ads initialization complete.");
      LoadBannerAd();
      LoadInterstitialAd();
      LoadRewardedVideoAd();
      break;
    case Kind::InitializationFailed:
      eng::Log::Info("Ads initialization failed: " + e.error + " - " + e.message);
      break;
    case Kind::BannerLoaded:
      eng::Log::Info("Banner loaded");
      retries_[static_cast<int>(AdType::Banner)] = 0;
      // This meets a ShowBannerAd made before the banner was ready. HideBannerAd clears the wish,
      // so a banner arriving after it stays hidden.
      if (bannerWanted_) ShowBannerAd();
      break;
    case Kind::BannerError:
      eng::Log::Info("Banner Error: " + e.message);
      RetryLater(AdType::Banner);
      break;
    case Kind::BannerShown:
    case Kind::BannerHidden:
    case Kind::ShowStart:
      break;
    case Kind::AdLoaded:
      if (IsPlacement(e.placement, AdType::Rewarded)) {
        isRewardedAdLoaded = true;
        retries_[static_cast<int>(AdType::Rewarded)] = 0;
      } else if (IsPlacement(e.placement, AdType::Interstitial)) {
        isInterstitialAdLoaded = true;
        retries_[static_cast<int>(AdType::Interstitial)] = 0;
      }
      break;
    case Kind::AdFailedToLoad:
      eng::Log::Info("Error loading Ad Unit: " + e.placement + " - " + e.error + " - " + e.message);
      if (IsPlacement(e.placement, AdType::Interstitial)) RetryLater(AdType::Interstitial);
      else if (IsPlacement(e.placement, AdType::Rewarded)) RetryLater(AdType::Rewarded);
      break;
    case Kind::ShowFailure:
      eng::Log::Info("Error showing Ad Unit " + e.placement + ": " + e.error + " - " + e.message);
      // The interstitial's loaded flag needs no reset here because ShowInterstitialAd cleared it
      // before showing.
      if (IsPlacement(e.placement, AdType::Interstitial)) {
        RetryLater(AdType::Interstitial);
      } else if (IsPlacement(e.placement, AdType::Rewarded)) {
        rewardedShowOpen_ = false;
        isRewardedAdLoaded = false;
        RetryLater(AdType::Rewarded);
      }
      break;
    case Kind::ShowComplete:
      if (IsPlacement(e.placement, AdType::Rewarded)) {
        // One payment per show: a repeated or stray "completed" finds nothing to pay.
        const bool paying = e.completion == plat::AdsCompletion::Completed && rewardedShowOpen_;
        rewardedShowOpen_ = false;
        // The callback leaves the member before it runs, so a reward that starts another show can
        // store its own without it being wiped afterwards. A moved-from function has no specified
        // content, hence the explicit null.
        std::function<void()> pay = std::move(OnRewardedCallback);
        OnRewardedCallback = nullptr;
        if (paying && pay) pay();
        // The reload follows a skipped show as well as a completed one; only the payment depends
        // on the completion.
        LoadRewardedVideoAd();
      } else if (IsPlacement(e.placement, AdType::Interstitial)) {
        LoadInterstitialAd();
      }
      break;
  }
}

}  // namespace tess
