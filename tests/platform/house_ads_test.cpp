// The local house-ad network: answers on later frames, fill settings, the rewarded countdown
// with its skip and close, and the banner strip.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/object.h"
#include "engine/random.h"
#include "platform/ads_sdk.h"

namespace {

using plat::AdsCompletion;
using plat::AdsEvent;
using plat::HouseAds;
using Kind = AdsEvent::Kind;

// Steps the ad service by hand and records what it reports. Network owns the engine, adds HouseAds
// to it and collects each callback in heard, which Heard counts by kind. The tests call the
// service, advance time with Tick or RunSeconds, and then check the events, the service's state
// and the overlay or banner objects found by path.
struct Network {
  explicit Network(HouseAds::Fill fill, uint64_t seed = 0) : random(seed) {
    engine.SetRandom(&random);
    ads = &engine.AddService(std::make_unique<HouseAds>(engine, fill));
    // The callback captures this, so a Network must stay where it was built.
    ads->Initialize("house", true, [this](const AdsEvent& e) { heard.push_back(e); });
    // This frame delivers the initialization answer, so heard starts with one event.
    engine.Tick();
  }
  int Heard(Kind k) const {
    int n = 0;
    for (auto& e : heard) n += e.kind == k;
    return n;
  }
  eng::Random random;
  eng::Engine engine;
  HouseAds* ads = nullptr;
  std::vector<AdsEvent> heard;
};

TEST(HouseAds, AnswersComeOnALaterFrameNeverInsideTheCall) {
  Network n(HouseAds::Fill::Fill);
  ASSERT_TRUE(n.ads->IsInitialized());
  ASSERT_EQ(n.Heard(Kind::InitializationComplete), 1);
  n.ads->Load("Rewarded_Android");
  n.ads->Show("Interstitial_Android");  // nothing loaded
  // The one event is the initialization; neither Load nor Show has answered inside its call.
  EXPECT_EQ(n.heard.size(), 1u);
  n.engine.Tick();
  ASSERT_EQ(n.Heard(Kind::ShowFailure), 1);
  EXPECT_EQ(n.heard.back().error, "NOT_READY");
  // The extra 0.1 seconds carries the clock safely past the load time.
  n.engine.RunSeconds(HouseAds::kLoadSeconds + 0.1);
  EXPECT_EQ(n.Heard(Kind::AdLoaded), 1);
  EXPECT_TRUE(n.ads->IsLoaded("Rewarded_Android"));
}

TEST(HouseAds, FillSettingsDecideTheLoads) {
  // Builds one letter per load: y for loaded, n for failed, ? for no answer. A string of 30 equal
  // letters therefore also proves that no load went unanswered.
  auto fills = [](HouseAds::Fill fill, uint64_t seed) {
    Network n(fill, seed);
    std::string pattern;
    for (int i = 0; i < 30; ++i) {
      // Without this, an answer from an earlier round would be counted again.
      n.heard.clear();
      n.ads->Load("Interstitial_Android");
      n.engine.RunSeconds(HouseAds::kLoadSeconds + 0.1);
      pattern += n.Heard(Kind::AdLoaded) ? 'y' : (n.Heard(Kind::AdFailedToLoad) ? 'n' : '?');
    }
    return pattern;
  };
  EXPECT_EQ(fills(HouseAds::Fill::Fill, 0), std::string(30, 'y'));
  EXPECT_EQ(fills(HouseAds::Fill::NoFill, 0), std::string(30, 'n'));
  const std::string flaky = fills(HouseAds::Fill::Flaky, 7);
  EXPECT_NE(flaky.find('y'), std::string::npos) << flaky;
  // Both letters must turn up within 30 loads, which depends on the seed; another seed or fewer
  // rounds could break these two checks.
  EXPECT_NE(flaky.find('n'), std::string::npos) << flaky;
  EXPECT_EQ(flaky, fills(HouseAds::Fill::Flaky, 7)) << "seeded: the same run twice";
}

TEST(HouseAds, ARewardedAdCountsDownAndIsSkippedOrWatched) {
  for (bool watch : {false, true}) {
    SCOPED_TRACE(watch ? "watched" : "skipped");
    Network n(HouseAds::Fill::Fill);
    n.ads->Load("Rewarded_Android");
    n.engine.RunSeconds(HouseAds::kLoadSeconds + 0.1);
    n.ads->Show("Rewarded_Android");
    EXPECT_EQ(n.ads->Showing(), "Rewarded_Android");
    EXPECT_EQ(n.ads->SecondsLeft(), HouseAds::kRewardedSeconds);
    // The pointer is used again after the ad ends, so the overlay has to be hidden then, not
    // destroyed.
    eng::Object* overlay = n.engine.Find("HouseAds/houseAdOverlay");
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(overlay->activeInHierarchy());
    n.engine.RunSeconds(2.1);
    // Of N seconds N - 2.1 remain, yet N - 2 is expected: a started second counts as whole.
    EXPECT_EQ(n.ads->SecondsLeft(), HouseAds::kRewardedSeconds - 2);
    n.ads->Close();  // no close before the end
    EXPECT_EQ(n.ads->Showing(), "Rewarded_Android");
    if (watch) {
      // About 2.1 seconds have already run, so another full length goes past the end.
      n.engine.RunSeconds(HouseAds::kRewardedSeconds);
      EXPECT_EQ(n.ads->SecondsLeft(), 0);
      // Skip must do nothing here; if it still worked, the completion below would be Skipped.
      n.ads->Skip();  // gone once it is watched
      n.ads->Close();
    } else {
      n.ads->Skip();
    }
    EXPECT_EQ(n.ads->Showing(), "");
    EXPECT_FALSE(overlay->activeInHierarchy());
    // The completion event, like the other answers, needs a frame to arrive.
    n.engine.Tick();
    ASSERT_EQ(n.Heard(Kind::ShowComplete), 1);
    EXPECT_EQ(n.heard.back().completion, watch ? AdsCompletion::Completed : AdsCompletion::Skipped);
    EXPECT_FALSE(n.ads->IsLoaded("Rewarded_Android")) << "a shown ad is used up";
  }
}

TEST(HouseAds, TheBannerShowsOnlyOnceLoadedAndHidesKeptOrDestroyed) {
  Network n(HouseAds::Fill::Fill);
  n.ads->BannerShow("Banner_Android");
  EXPECT_FALSE(n.ads->BannerShowing());
  n.ads->BannerLoad("Banner_Android");
  n.engine.RunSeconds(HouseAds::kLoadSeconds + 0.1);
  ASSERT_TRUE(n.ads->BannerIsLoaded());
  n.ads->BannerShow("Banner_Android");
  eng::Object* strip = n.engine.Find("HouseAds/safeArea/houseBanner");
  ASSERT_NE(strip, nullptr);
  EXPECT_TRUE(strip->activeInHierarchy());
  // An anchor y of 1 is the lower edge here, so y grows downwards.
  EXPECT_EQ(strip->rect.anchorMin.y, 1.f) << "at the bottom";
  // The argument decides whether the loaded banner is dropped as well: false only hides it, true
  // also unloads it.
  n.ads->BannerHide(false);
  EXPECT_FALSE(strip->activeInHierarchy());
  EXPECT_TRUE(n.ads->BannerIsLoaded());
  n.ads->BannerHide(true);
  EXPECT_FALSE(n.ads->BannerIsLoaded());
}

}  // namespace
