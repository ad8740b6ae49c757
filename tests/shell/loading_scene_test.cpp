// The loading scene: the screen kept awake, the version label, and the game scene exactly two
// seconds after the loading scene starts, on the virtual clock.
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "app/game_registry.h"
#include "engine/engine.h"
#include "engine/memory_store.h"
#include "shell/app_options.h"
#include "shell/loading_scene.h"

namespace tess::testing {
namespace {

TEST(LoadingScene, ShowsTheVersionAndMovesOnToTheGameAfterTwoSeconds) {
  eng::MemoryStore store;
  eng::Engine engine;
  engine.SetStore(&store);
  RegisterGame(engine);
  engine.LoadSceneNow(LoadingScene::kName);
  EXPECT_TRUE(engine.screen().neverSleep);
  engine.Tick();  // the start: the version and the two-second call
  LoadingScene* scene = engine.FindComponents<LoadingScene>().at(0);
  EXPECT_EQ(scene->versionText->text, "v" + engine.appVersion());
  EXPECT_EQ(scene->versionText->text, std::string("v") + TESS_VERSION);
  const double started = engine.Time();
  while (engine.ActiveSceneName() == LoadingScene::kName && engine.Time() < 10) engine.Tick();
  EXPECT_EQ(engine.ActiveSceneName(), "Game");
  // The switch happens at the end of the first frame at or past the two seconds.
  EXPECT_GE(engine.Time() - started, 2.0 - 1e-9);
  EXPECT_LT(engine.Time() - started, 2.0 + 1.0 / 60);
  EXPECT_TRUE(engine.FindComponents<LoadingScene>().empty());
}

// A host that showed its own splash first (the web page's cover) makes the two seconds one splash:
// the loading scene shows only what is left, and nothing when the cover took longer.
TEST(LoadingScene, AHostsSplashCountsTowardsTheTwoSeconds) {
  for (const auto& [shown, left] : std::vector<std::pair<double, double>>{{0.5, 1.5}, {2.0, 0.0}, {7.0, 0.0}}) {
    eng::MemoryStore store;
    eng::Engine engine;
    engine.SetStore(&store);
    auto options = std::make_unique<AppOptions>();
    options->splashShownSeconds = shown;
    engine.AddService(std::move(options));
    RegisterGame(engine);
    engine.LoadSceneNow(LoadingScene::kName);
    engine.Tick();
    const double started = engine.Time();
    while (engine.ActiveSceneName() == LoadingScene::kName && engine.Time() < 10) engine.Tick();
    EXPECT_EQ(engine.ActiveSceneName(), "Game") << shown;
    EXPECT_GE(engine.Time() - started, left - 1e-9) << shown;
    EXPECT_LE(engine.Time() - started, left + 1.0 / 60 + 1e-9) << shown;
  }
}

}  // namespace
}  // namespace tess::testing
