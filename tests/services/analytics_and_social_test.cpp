// The analytics catalogue, event by event, and the social start-up.
#include <gtest/gtest.h>

#include "app/game_registry.h"
#include "engine/engine.h"
#include "engine/memory_store.h"
#include "platform/social_sdk.h"
#include "services/analytics_events.h"
#include "services/social_init.h"

namespace tess::testing {
namespace {

using Event = AnalyticsEvents::Event;

// Compares the events the analytics catalogue builds with written-out names and parameters, then
// sends one through an engine, and follows the social SDK from start-up through reload and pause.
// Building an event needs no engine; sending it does, because the receiving sink is a service of
// the engine. The social tests load the game scene with a local SDK that becomes ready only after
// some frames, so they run frames between steps and count the initialise and activation calls.
TEST(AnalyticsCatalogue, EveryEventWithItsNameAndParametersInOrder) {
  struct Case {
    const char* what;
    Event made, want;
  };
  // Revenue depends on the currency as well as the amount: 1000 coins give 0.99 but 1000 gems give
  // 9.99, and an amount that is no pack of its currency leaves the revenue out. Set and puzzle
  // names go in as written, spaces included. Finishing tutorial puzzle 1 and finishing tutorial 1
  // share the name "af_tutorial_1_completion"; only the content text tells them apart.
  const std::vector<Case> cases{
      {"coin pack 1000", AnalyticsEvents::CoinPurchase(1000),
       {"af_purchase", {{"af_currency", "USD"}, {"af_revenue", "0.99"}, {"af_quantity", "1000"}, {"af_content_type", "Coins"}}}},
      {"coin pack 8000", AnalyticsEvents::CoinPurchase(8000),
       {"af_purchase", {{"af_currency", "USD"}, {"af_revenue", "4.99"}, {"af_quantity", "8000"}, {"af_content_type", "Coins"}}}},
      {"coin pack 20000", AnalyticsEvents::CoinPurchase(20000),
       {"af_purchase", {{"af_currency", "USD"}, {"af_revenue", "9.99"}, {"af_quantity", "20000"}, {"af_content_type", "Coins"}}}},
      {"coins of another amount: no revenue", AnalyticsEvents::CoinPurchase(500),
       {"af_purchase", {{"af_currency", "USD"}, {"af_quantity", "500"}, {"af_content_type", "Coins"}}}},
      {"gem pack 200", AnalyticsEvents::GemPurchase(200),
       {"af_purchase", {{"af_currency", "USD"}, {"af_revenue", "2.99"}, {"af_quantity", "200"}, {"af_content_type", "Gems"}}}},
      {"gem pack 400", AnalyticsEvents::GemPurchase(400),
       {"af_purchase", {{"af_currency", "USD"}, {"af_revenue", "4.99"}, {"af_quantity", "400"}, {"af_content_type", "Gems"}}}},
      {"gem pack 1000", AnalyticsEvents::GemPurchase(1000),
       {"af_purchase", {{"af_currency", "USD"}, {"af_revenue", "9.99"}, {"af_quantity", "1000"}, {"af_content_type", "Gems"}}}},
      {"gems of a coin pack's amount: no revenue", AnalyticsEvents::GemPurchase(8000),
       {"af_purchase", {{"af_currency", "USD"}, {"af_quantity", "8000"}, {"af_content_type", "Gems"}}}},
      {"first solve, coins", AnalyticsEvents::LevelAchieved("Animals", "Cat", true, 50),
       {"af_level_Animals_Cat_achieved", {{"af_level", "Animals_Cat"}, {"af_score", "Coins-50"}}}},
      {"first solve, gems", AnalyticsEvents::LevelAchieved("Sea Side", "Big Fish", false, 2),
       {"af_level_Sea Side_Big Fish_achieved", {{"af_level", "Sea Side_Big Fish"}, {"af_score", "Gems-2"}}}},
      {"set solved", AnalyticsEvents::SetCompleted("Animals"), {"af_set_Animals_completed", {{"af_set", "Animals"}}}},
      {"tutorial puzzle 1", AnalyticsEvents::TutorialPuzzleCompleted(1),
       {"af_tutorial_1_completion",
        {{"af_success", "true"}, {"af_tutorial_id", "1"}, {"af_tutorial_content", "Tutorial 1 Completed"}}}},
      {"tutorial puzzle 2", AnalyticsEvents::TutorialPuzzleCompleted(2),
       {"af_tutorial_2_completion",
        {{"af_success", "true"}, {"af_tutorial_id", "2"}, {"af_tutorial_content", "Tutorial 2 Completed"}}}},
      {"tutorial 2, step 0", AnalyticsEvents::TutorialStepCompleted(2, 0),
       {"af_tutorial_2_step_0_completion",
        {{"af_success", "true"}, {"af_tutorial_id", "2"}, {"af_tutorial_content", "Tutorial 2_Step 0Completed"}}}},
      {"tutorial 1, step 11", AnalyticsEvents::TutorialStepCompleted(1, 11),
       {"af_tutorial_1_step_11_completion",
        {{"af_success", "true"}, {"af_tutorial_id", "1"}, {"af_tutorial_content", "Tutorial 1_Step 11Completed"}}}},
      {"tutorial 1 finished", AnalyticsEvents::TutorialCompleted(1),
       {"af_tutorial_1_completion", {{"af_success", "true"}, {"af_tutorial_id", "1"}, {"af_tutorial_content", "Tutorial Completed"}}}},
      {"why? answered", AnalyticsEvents::WhyUsed("Seaside", "Fish", "simple_overlap", 10),
       {"af_why_used", {{"af_level", "Seaside_Fish"}, {"af_technique", "simple_overlap"}, {"af_size", "10"}}}},
  };
  for (const Case& c : cases) {
    // Names the case in a failure message, as the checks below are the same for the whole table.
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.made.name, c.want.name);
    EXPECT_EQ(c.made.params, c.want.params);
  }
}

TEST(AnalyticsCatalogue, SendGoesThroughTheEnginesSink) {
  eng::Engine engine;
  // The engine takes ownership of the sink, so this reference is good only while the engine lives.
  auto& sink = engine.AddService(std::make_unique<plat::RecordingAnalyticsSink>());
  // Send is given no engine, yet the event has to arrive in the sink of the one created above.
  AnalyticsEvents::Send(AnalyticsEvents::SetCompleted("Animals"));
  // Stops the test here if nothing arrived, since reading the first element of an empty vector is
  // undefined.
  ASSERT_EQ(sink.events.size(), 1u);
  EXPECT_EQ(sink.events[0].name, "af_set_Animals_completed");
}

class SocialStart : public ::testing::Test {
 protected:
  // Declared before the engine that points to it, so it is destroyed after it.
  eng::MemoryStore store;
  eng::Engine engine;
  // Owned by the engine; kept here only to read its counters.
  plat::LocalSocialSdk* sdk = nullptr;
  // The order matters: the SDK must be in place and the game registered before the scene loads,
  // because loading the scene already makes the initialise call.
  void SetUp() override {
    engine.SetStore(&store);
    sdk = &engine.AddService(std::make_unique<plat::LocalSocialSdk>(engine));
    RegisterGame(engine);
    engine.LoadSceneNow("Game");
  }
};

TEST_F(SocialStart, InitialisesOnceAndReportsOneActivationWhenReady) {
  ASSERT_NE(SocialInit::Instance.Get(), nullptr);
  // Set as soon as initialisation has been asked for, before the SDK has answered.
  EXPECT_TRUE(SocialInit::Instance->isAlreadyInit);
  EXPECT_EQ(sdk->initializeCalls, 1);
  EXPECT_EQ(sdk->activations, 0);  // the SDK answers a frame later
  // More frames than the answer needs, so a second activation would show up as well.
  engine.RunFrames(3);
  EXPECT_TRUE(sdk->IsInitialized());
  EXPECT_EQ(sdk->activations, 1);
}

TEST_F(SocialStart, AReloadKeepsTheFirstInstanceAndItsCopyGoes) {
  // Lets the first start finish, so the counts below can grow only through the reload.
  engine.RunFrames(3);
  SocialInit* first = SocialInit::Instance.Get();
  engine.LoadSceneNow("Game");
  // Gives the second copy time to be removed before the instances are counted.
  engine.RunFrames(2);
  EXPECT_EQ(SocialInit::Instance.Get(), first);
  EXPECT_EQ(engine.FindComponents<SocialInit>(true).size(), 1u);
  // The copy from the second load must neither initialise the SDK again nor report another
  // activation.
  EXPECT_EQ(sdk->initializeCalls, 1);
  EXPECT_EQ(sdk->activations, 1);
}

TEST_F(SocialStart, ReturningFromTheBackgroundReportsAnActivationOnceInitialised) {
  // A full trip to the background and back before the SDK is ready; it must not be saved up
  // either, as the count after the frames is 1 and not 2.
  engine.SetApplicationPaused(true);
  engine.SetApplicationPaused(false);  // not initialised yet: nothing
  EXPECT_EQ(sdk->activations, 0);
  engine.RunFrames(3);
  EXPECT_EQ(sdk->activations, 1);
  engine.SetApplicationPaused(true);  // going away: nothing
  EXPECT_EQ(sdk->activations, 1);
  // One activation from start-up and one from this return make 2.
  engine.SetApplicationPaused(false);
  EXPECT_EQ(sdk->activations, 2);
  // Repeats the state the engine is already in, so only a real change from paused to running
  // counts as a return.
  engine.SetApplicationPaused(false);  // already back: not told again
  EXPECT_EQ(sdk->activations, 2);
}

}  // namespace
}  // namespace tess::testing
