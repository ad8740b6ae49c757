// The advertising controller over the scripted ad SDK: the stored switch and the per-kind
// switches, rewarded ads paying once and only when watched, interstitials shown only when loaded,
// reloads after shows and failures (later each time, up to a limit), one manager per run.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/key_value_store.h"
#include "engine/log.h"
#include "platform/ads_sdk.h"
#include "services/ads_manager.h"

namespace tess::testing {
namespace {

using plat::AdsCompletion;

// Drives AdsManager one SDK answer at a time: a test tells the scripted SDK how an initialisation,
// load or show ended, then advances the engine, because answers arrive on a later frame. The
// checks compare the SDK's lists of requested loads and shows with what the manager reports.
// Create() stops before the SDK has answered, while Ready() goes on until the three units are
// loaded. Tests that build another manager clear AdsManager::Instance first, since a manager that
// finds one in place removes itself.
const std::string kBanner = "Banner_Android", kInter = "Interstitial_Android", kRewarded = "Rewarded_Android";

class AdsTest : public ::testing::Test {
 protected:
  eng::Engine engine;
  // The engine owns the SDK and this pointer only borrows it. The initialiser uses engine, so
  // engine has to stay declared above it.
  plat::ScriptedAdsSdk* sdk = &engine.AddService(std::make_unique<plat::ScriptedAdsSdk>(engine));
  AdsManager* ads = nullptr;

  // Unless ads are stored as removed, the manager has asked the SDK to initialise by the end of
  // this tick, and then waits for the test's answer.
  void Create() {
    ads = engine.CreateRoot("AdsManager")->AddComponent<AdsManager>();
    engine.Tick();
  }
  // Initialised, with every unit loaded.
  void Ready() {
    Create();
    sdk->CompleteInitialization(true);
    // This tick delivers the initialisation answer, which makes the manager request its loads.
    // Without it there would be no request for the lines below to answer.
    engine.Tick();
    sdk->FinishBannerLoad(true);
    sdk->FinishLoad(kInter, true);
    sdk->FinishLoad(kRewarded, true);
    engine.Tick();
  }
  int Count(const std::vector<std::string>& v, const std::string& s) {
    int n = 0;
    for (auto& x : v) n += x == s;
    return n;
  }
};

TEST_F(AdsTest, InitialisationLoadsTheThreeKindsAndAFailedOneLoadsNothing) {
  Create();
  ASSERT_EQ(sdk->initializations, std::vector<std::string>{"house-android"});
  EXPECT_TRUE(sdk->loads.empty());
  sdk->CompleteInitialization(true);
  EXPECT_TRUE(sdk->loads.empty()) << "answers arrive on a later frame";
  engine.Tick();
  EXPECT_EQ(sdk->bannerLoads, std::vector<std::string>{kBanner});
  EXPECT_EQ(sdk->loads, (std::vector<std::string>{kInter, kRewarded}));
  EXPECT_FALSE(ads->IsRewardedAdLoaded());
  sdk->FinishLoad(kRewarded, true);
  engine.Tick();
  EXPECT_TRUE(ads->IsRewardedAdLoaded());

  eng::Engine other;
  auto& failing = other.AddService(std::make_unique<plat::ScriptedAdsSdk>(other));
  // Empties the single-instance slot, so the manager in the second engine is not taken for a copy
  // of the first.
  AdsManager::Instance = nullptr;
  AdsManager* m = other.CreateRoot("AdsManager")->AddComponent<AdsManager>();
  failing.CompleteInitialization(false);
  // Longer than all retry delays together, 2 + 4 + 8 + 16 + 32 + 64 = 126 s, so a retry chain
  // would have shown itself.
  other.RunSeconds(300);
  EXPECT_TRUE(failing.loads.empty());
  EXPECT_FALSE(m->IsRewardedAdLoaded());
}

TEST_F(AdsTest, AdsRemovedAtLaunchInitialiseNothingAndShowNothing) {
  // Stored before Create(), because the switch has to be found at launch to prevent the
  // initialisation.
  engine.store().SetInt(AdsManager::AdRemovedKey, 1);
  Create();
  EXPECT_TRUE(sdk->initializations.empty());
  EXPECT_FALSE(ads->IsAdsEnabled());
  int paid = 0;
  ads->ShowBannerAd();
  EXPECT_FALSE(ads->ShowInterstitialAd());
  ads->ShowRewardedVideoAd([&] { ++paid; });
  engine.RunFrames(3);
  EXPECT_FALSE(ads->IsRewardedAdLoaded());
  EXPECT_TRUE(sdk->shows.empty());
  EXPECT_EQ(sdk->bannerShows, 0);
  EXPECT_EQ(paid, 0);
  // A refused show must not leave its callback behind, where a later completion could pay it.
  EXPECT_FALSE(ads->OnRewardedCallback);
}

TEST_F(AdsTest, APurchaseSwitchesEveryKindOffAndHidesTheBanner) {
  Ready();
  ads->ShowBannerAd();
  EXPECT_TRUE(sdk->BannerShowing());
  // Between them the two calls store the switch and take down the banner that is already on
  // screen.
  ads->SetAdsEnabled(false);
  ads->OnAdsRemoved();
  EXPECT_EQ(engine.store().GetInt(AdsManager::AdRemovedKey), 1);
  EXPECT_FALSE(sdk->BannerShowing());
  // Ready() had loaded this ad and the interstitial, so the refusals come from the switch and not
  // from an empty slot.
  EXPECT_FALSE(ads->IsRewardedAdLoaded());
  EXPECT_FALSE(ads->ShowInterstitialAd());
  ads->ShowRewardedVideoAd([] {});
  ads->ShowBannerAd();
  EXPECT_TRUE(sdk->shows.empty());
  EXPECT_FALSE(sdk->BannerShowing());
}

TEST_F(AdsTest, EachKindsSwitchStopsOnlyThatKind) {
  struct Case {
    // A pointer to member lets one loop turn off a different switch in each round, through
    // m->*c.off.
    bool AdsManager::*off;
    const char* name;
  };
  for (Case c : {Case{&AdsManager::enableBannerAds, "banner"}, Case{&AdsManager::enableInterstitialAds, "interstitial"},
                 Case{&AdsManager::enableRewardedVideoAds, "rewarded"}}) {
    SCOPED_TRACE(c.name);
    eng::Engine e;
    auto& s = e.AddService(std::make_unique<plat::ScriptedAdsSdk>(e));
    AdsManager::Instance = nullptr;
    AdsManager* m = e.CreateRoot("AdsManager")->AddComponent<AdsManager>();
    // Set before the initialisation answer, so the switch has to prevent the load as well as the
    // show.
    m->*c.off = false;
    s.CompleteInitialization(true);
    e.Tick();
    // All three units are answered, even the one that requested nothing; that answer must not make
    // its kind showable.
    s.FinishBannerLoad(true);
    s.FinishLoad(kInter, true);
    s.FinishLoad(kRewarded, true);
    e.Tick();
    m->ShowBannerAd();
    const bool interShown = m->ShowInterstitialAd();
    m->ShowRewardedVideoAd([] {});
    // True for the kinds whose switch is not the one under test, so each round expects two kinds
    // on and one off.
    const bool bannerOn = c.off != &AdsManager::enableBannerAds;
    const bool interOn = c.off != &AdsManager::enableInterstitialAds;
    const bool rewardedOn = c.off != &AdsManager::enableRewardedVideoAds;
    EXPECT_EQ(s.bannerLoads.size(), bannerOn ? 1u : 0u);
    EXPECT_EQ(s.bannerShows, bannerOn ? 1 : 0);
    EXPECT_EQ(interShown, interOn);
    // No show has ended yet, so an enabled kind has made only its first request.
    EXPECT_EQ(Count(s.loads, kInter), interOn ? 1 : 0);
    EXPECT_EQ(Count(s.loads, kRewarded), rewardedOn ? 1 : 0);
    EXPECT_EQ(Count(s.shows, kInter), interOn ? 1 : 0);
    EXPECT_EQ(Count(s.shows, kRewarded), rewardedOn ? 1 : 0);
  }
}

TEST_F(AdsTest, ARewardedAdWatchedToTheEndPaysOnceAndLoadsTheNext) {
  Ready();
  int paid = 0;
  ads->ShowRewardedVideoAd([&] { ++paid; });
  ASSERT_EQ(sdk->shows, std::vector<std::string>{kRewarded});
  sdk->CompleteShow(kRewarded, AdsCompletion::Completed);
  EXPECT_EQ(paid, 0) << "paid on the callback's frame, not inside the call";
  engine.Tick();
  EXPECT_EQ(paid, 1);
  // The load from Ready() plus the one requested after the show.
  EXPECT_EQ(Count(sdk->loads, kRewarded), 2);
  EXPECT_FALSE(ads->IsRewardedAdLoaded()) << "the watch buttons wait for the next ad";
  // The SDK repeating its "completed" pays nothing more.
  sdk->CompleteShow(kRewarded, AdsCompletion::Completed);
  engine.Tick();
  EXPECT_EQ(paid, 1);
  sdk->FinishLoad(kRewarded, true);
  engine.Tick();
  EXPECT_TRUE(ads->IsRewardedAdLoaded());
}

TEST_F(AdsTest, SkippedUnknownAndFailedRewardedAdsPayNothingAndReload) {
  struct Case {
    const char* name;
    std::optional<AdsCompletion> completion;  // none: the show fails
  };
  for (Case c : {Case{"skipped", AdsCompletion::Skipped}, Case{"unknown", AdsCompletion::Unknown},
                 Case{"show failure", std::nullopt}}) {
    SCOPED_TRACE(c.name);
    eng::Engine e;
    auto& s = e.AddService(std::make_unique<plat::ScriptedAdsSdk>(e));
    AdsManager::Instance = nullptr;
    AdsManager* m = e.CreateRoot("AdsManager")->AddComponent<AdsManager>();
    s.CompleteInitialization(true);
    e.Tick();
    s.FinishLoad(kRewarded, true);
    e.Tick();
    int paid = 0;
    m->ShowRewardedVideoAd([&] { ++paid; });
    if (c.completion) s.CompleteShow(kRewarded, *c.completion);
    else s.FailShow(kRewarded);
    // Leaves room for a reload that waits out the first retry delay of 2 s.
    e.RunSeconds(3);
    EXPECT_EQ(paid, 0);
    // The next ad has been requested but not delivered, so nothing can be shown yet.
    EXPECT_FALSE(m->IsRewardedAdLoaded());
    EXPECT_EQ(Count(s.loads, kRewarded), 2) << "asked for again";
    // A "completed" that arrives later, for no show of ours, pays nothing either.
    s.CompleteShow(kRewarded, AdsCompletion::Completed);
    e.Tick();
    EXPECT_EQ(paid, 0);
  }
}

TEST_F(AdsTest, AnInterstitialIsShownOnlyWhenOneIsLoaded) {
  Create();
  sdk->CompleteInitialization(true);
  engine.Tick();
  // The load has been requested but not answered, which does not count as loaded.
  EXPECT_FALSE(ads->ShowInterstitialAd());
  EXPECT_TRUE(sdk->shows.empty());
  sdk->FinishLoad(kInter, true);
  engine.Tick();
  EXPECT_TRUE(ads->ShowInterstitialAd());
  EXPECT_FALSE(ads->ShowInterstitialAd()) << "the one loaded is used up";
  EXPECT_EQ(sdk->shows, std::vector<std::string>{kInter});
  sdk->CompleteShow(kInter, AdsCompletion::Completed);
  engine.Tick();
  EXPECT_EQ(Count(sdk->loads, kInter), 2);
}

// No fill: each unit asks again after 2, 4, 8, 16, 32 and 64 s, then stops; a fill starts afresh.
TEST_F(AdsTest, FailedLoadsRetryLaterEachTimeUpToALimit) {
  Create();
  sdk->CompleteInitialization(true);
  engine.Tick();
  int retries = 0;
  // Each round fails the pending load and waits 200 s, well past the longest delay of 64 s. A
  // round that brings no new request ends the loop; the bound of ten only stops it if the limit
  // does not hold.
  for (int i = 0; i < 10; ++i) {
    const size_t before = sdk->loads.size();
    sdk->FinishLoad(kInter, false);
    engine.RunSeconds(200);
    if (sdk->loads.size() == before) break;
    ++retries;
  }
  EXPECT_EQ(retries, AdsManager::kMaxLoadRetries);
  EXPECT_EQ(ads->LoadRetries(AdType::Interstitial), AdsManager::kMaxLoadRetries);
  EXPECT_TRUE(eng::Log::Contains("not asking again this run"));

  // The delays themselves, on a fresh manager: a retry comes no sooner than its delay.
  eng::Engine e;
  auto& s = e.AddService(std::make_unique<plat::ScriptedAdsSdk>(e));
  AdsManager::Instance = nullptr;
  AdsManager* m = e.CreateRoot("AdsManager")->AddComponent<AdsManager>();
  s.CompleteInitialization(true);
  e.Tick();
  for (float delay : {2.f, 4.f, 8.f}) {
    SCOPED_TRACE(delay);
    const size_t before = s.loads.size();
    s.FinishLoad(kRewarded, false);
    // Looks 0.1 s to either side of the delay: for 2 s there is no request after 1.9 s and exactly
    // one after 2.1 s.
    e.RunSeconds(delay - 0.1);
    EXPECT_EQ(s.loads.size(), before);
    e.RunSeconds(0.2);
    EXPECT_EQ(s.loads.size(), before + 1);
  }
  s.FinishLoad(kRewarded, true);
  e.Tick();
  // Three failures had raised the count; the fill sets it back to zero, so a later failure starts
  // with the short delay again.
  EXPECT_EQ(m->LoadRetries(AdType::Rewarded), 0);
  EXPECT_TRUE(m->IsRewardedAdLoaded());
}

TEST_F(AdsTest, ABannerErrorRetriesLaterAndAWantedBannerShowsWhenItArrives) {
  Create();
  sdk->CompleteInitialization(true);
  engine.Tick();
  ads->ShowBannerAd();  // the player started a puzzle before the banner loaded
  sdk->FinishBannerLoad(false);
  engine.RunSeconds(1);
  EXPECT_EQ(sdk->bannerLoads.size(), 1u) << "not at once";
  // Makes 2.2 s since the failure, just past the first delay.
  engine.RunSeconds(1.2);
  EXPECT_EQ(sdk->bannerLoads.size(), 2u);
  // ShowBannerAd() is not called again: the manager has to remember the request across the failed
  // load.
  sdk->FinishBannerLoad(true);
  engine.Tick();
  EXPECT_TRUE(sdk->BannerShowing());
  ads->HideBannerAd();
  EXPECT_FALSE(sdk->BannerShowing());
  EXPECT_TRUE(sdk->BannerIsLoaded()) << "hidden, kept loaded";
}

TEST_F(AdsTest, OneManagerPerRunSurvivingSceneReloads) {
  int builds = 0;
  // The scene creates a manager itself, so each load puts a new copy beside the survivor.
  engine.RegisterScene("Game", [&](eng::Engine& e) {
    ++builds;
    e.CreateRoot("AdsManager")->AddComponent<AdsManager>();
  });
  engine.LoadSceneNow("Game");
  engine.Tick();
  AdsManager* first = AdsManager::Instance.Get();
  ASSERT_NE(first, nullptr);
  eng::Ref<AdsManager> kept(first);
  engine.LoadSceneNow("Game");
  // Gives the copy time to find the first manager and remove itself before the count.
  engine.RunFrames(2);
  EXPECT_EQ(builds, 2);
  EXPECT_TRUE(kept);
  EXPECT_EQ(AdsManager::Instance.Get(), first);
  EXPECT_EQ(engine.FindComponents<AdsManager>().size(), 1u) << "the reload's copy removed itself";
  EXPECT_EQ(sdk->initializations.size(), 1u);
}

TEST_F(AdsTest, PlacementIdsFollowThePlatform) {
  Create();
  sdk->CompleteInitialization(true);
  engine.Tick();
  struct Case {
    eng::Platform platform;
    AdID unit;
    std::optional<std::string> expected;
  };
  // The first flag of a unit gates Android and the second iOS. The Editor ignores both flags and
  // takes the Android id if one is set, otherwise the iOS id. Desktop gets none, even with
  // everything switched on.
  const Case cases[] = {
      {eng::Platform::Android, {true, true, "A", "I"}, "A"},
      {eng::Platform::Android, {false, true, "A", "I"}, std::nullopt},
      {eng::Platform::IOS, {true, true, "A", "I"}, "I"},
      {eng::Platform::IOS, {true, false, "A", "I"}, std::nullopt},
      {eng::Platform::Editor, {false, false, "A", "I"}, "A"},
      {eng::Platform::Editor, {true, true, std::nullopt, "I"}, "I"},
      {eng::Platform::Editor, {true, true, "", "I"}, ""},  // empty is set
      {eng::Platform::Desktop, {true, true, "A", "I"}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(eng::PlatformName(c.platform));
    // The id is worked out from the current platform on each call, so one manager can serve all
    // the cases.
    engine.SetPlatform(c.platform);
    ads->_interstitialID = c.unit;
    EXPECT_EQ(ads->getAdID(AdType::Interstitial), c.expected);
  }
  engine.SetPlatform(eng::Platform::Desktop);
  eng::Log::Clear();
  // Both ids are set and enabled, which leaves the platform as the only reason for the refusal.
  ads->_interstitialID = {true, true, "Interstitial_Android", "Interstitial_iOS"};
  ads->LoadInterstitialAd();
  EXPECT_TRUE(eng::Log::Contains("Ads Not supported on this platform"));
}

}  // namespace
}  // namespace tess::testing
