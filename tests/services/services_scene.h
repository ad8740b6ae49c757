// The game scene on a pinned wall clock, with a data directory of its own, that can be
// started again on the same store and schedule as a player reopening the app.
#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/memory_store.h"
#include "engine/resources.h"
#include "platform/local_notifications.h"
#include "progress/model/coin_manager.h"
#include "progress/keys/progress_keys.h"
#include "app/game_registry.h"
#include "tests/helpers/temp_dir.h"

namespace tess::testing {

// A memory store that remembers, per key, whether its last write was inside a transaction.
class WatchedStore : public eng::MemoryStore {
 public:
  std::map<std::string, bool> lastWriteInTransaction;
  void SetInt(const std::string& key, int32_t value) override {
    lastWriteInTransaction[key] = InTransaction();
    MemoryStore::SetInt(key, value);
  }
  void SetString(const std::string& key, const std::string& value) override {
    lastWriteInTransaction[key] = InTransaction();
    MemoryStore::SetString(key, value);
  }
};

class ServicesScene : public ::testing::Test {
 protected:
  static constexpr int64_t kStart = 1'798'200'000;  // 2026-12-25 12:00 UTC

  WatchedStore store;
  std::unique_ptr<eng::Resources> resources;  // the shipped assets unless a test sets its own
  std::unique_ptr<eng::Engine> engine;
  eng::Platform platform = eng::Platform::Android;
  std::string dataDir;
  int64_t now = kStart;

  tess::testing::TempDir temp_;  // removed after TearDown


  void SetUp() override {
    ASSERT_FALSE(temp_.path().empty());
    dataDir = temp_.path();
  }
  void TearDown() override {
    engine.reset();
  }

  // Builds the game scene and runs its first two frames: every controller starts, and the
  // first timed calls run.
  void Launch() {
    engine = std::make_unique<eng::Engine>();
    engine->SetStore(&store);
    if (resources) engine->SetResources(resources.get());
    engine->SetDataDirectory(dataDir);
    engine->SetPlatform(platform);
    engine->wallClock().Pin(now);
    RegisterGame(*engine);
    engine->LoadSceneNow("Game");
    engine->RunFrames(2);
  }
  // The app closed and opened again: the store and the pending reminders are what is left.
  void Relaunch() {
    engine.reset();
    Launch();
  }
  // The wall clock moves; no frame runs.
  void Clock(int64_t seconds) {
    now += seconds;
    engine->wallClock().Pin(now);
  }
  CoinManager& wallet() { return *CoinManager::instance.Get(); }
  std::vector<plat::ScheduledNotification> Pending(const std::string& title) {
    std::vector<plat::ScheduledNotification> out;
    for (auto& n : plat::LocalNotifications::Of(*engine).Pending())
      if (n.title == title) out.push_back(n);
    return out;
  }
  std::vector<plat::ScheduledNotification> PendingWithText(const std::string& text) {
    std::vector<plat::ScheduledNotification> out;
    for (auto& n : plat::LocalNotifications::Of(*engine).Pending())
      if (n.text == text) out.push_back(n);
    return out;
  }
};

}  // namespace tess::testing
