// The reminder scheduler and the come-back reminder of each start of the game scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "services/notification_manager.h"
#include "tests/services/services_scene.h"

namespace tess::testing {
namespace {

// Starts the game scene with an engine of its own for each platform setting and reads the results
// back from the engine's notification schedule and from the ids kept in the store. A launch has to
// come before the manager is used, since the tests reach it through the running scene. The wall
// clock stays pinned, so fire times are compared as exact distances from now.
constexpr const char* kComeBack = "Come and solve some Tessellane!";

class NotificationManagerTest : public ServicesScene {
 protected:
  NotificationManager& notifications() { return *NotificationManager::instance.Get(); }
};

TEST_F(NotificationManagerTest, ADelayInMinutesAndSecondsSetsTheFireTime) {
  Launch();
  // The largest case comes to 61 × INT32_MAX seconds, far past 32 bits, so the delay must be
  // summed in 64 bits. Seconds above 59 simply add up: 0 min 90 s is 90.
  const struct {
    int32_t minutes, seconds;
    int64_t fireIn;
  } cases[] = {{3, 30, 210}, {0, 90, 90}, {79200, 0, 79200LL * 60}, {INT32_MAX, INT32_MAX, INT32_MAX * 61LL}};
  for (const auto& c : cases) {
    int32_t id = notifications().SetNotification(c.minutes, c.seconds, "t", "x");
    auto pending = plat::LocalNotifications::Of(*engine).Pending();
    // Looked up by id because the launch has already scheduled the come-back reminder, and earlier
    // cases are still pending.
    auto it = std::find_if(pending.begin(), pending.end(), [&](auto& n) { return n.id == id; });
    ASSERT_NE(it, pending.end());
    EXPECT_EQ(it->fireTime - now, c.fireIn) << c.minutes << " min " << c.seconds << " s";
    EXPECT_EQ(it->channel, "default_channel");
    EXPECT_EQ(it->smallIcon, "icon_0");
    EXPECT_EQ(it->largeIcon, "icon_0");
  }
  auto channels = plat::LocalNotifications::Of(*engine).Channels();
  ASSERT_EQ(channels.size(), 1u);
  EXPECT_EQ(channels[0].name, "Default Channel");
  EXPECT_EQ(channels[0].description, "Generic notifications");
  EXPECT_EQ(channels[0].importance, 4);
  notifications().CancelALLNotifications();
  EXPECT_TRUE(plat::LocalNotifications::Of(*engine).Pending().empty());
}

TEST_F(NotificationManagerTest, EachStartReplacesTheComeBackReminderDueInTwentyTwoHours) {
  Launch();
  ASSERT_EQ(PendingWithText(kComeBack).size(), 1u);
  EXPECT_EQ(PendingWithText(kComeBack)[0].title, "Tessellane");
  EXPECT_EQ(PendingWithText(kComeBack)[0].fireTime - now, 22 * 3600);
  const int32_t first = store.GetInt(ProgressKeys::Notification_Daily_Local);
  EXPECT_EQ(first, PendingWithText(kComeBack)[0].id);
  // With an hour gone, a reminder left from the first start would be due in 21 hours, not 22.
  Clock(3600);
  Relaunch();
  ASSERT_EQ(PendingWithText(kComeBack).size(), 1u) << "the first one was cancelled by its stored id";
  EXPECT_NE(store.GetInt(ProgressKeys::Notification_Daily_Local), first);
  EXPECT_EQ(PendingWithText(kComeBack)[0].fireTime - now, 22 * 3600);
}

TEST_F(NotificationManagerTest, OffAndroidNothingIsScheduledAndMinusOneIsKept) {
  for (eng::Platform p : {eng::Platform::IOS, eng::Platform::Desktop, eng::Platform::Editor}) {
    platform = p;
    Launch();
    EXPECT_EQ(notifications().SetNotification(1, 0, "t", "x"), -1);
    // The fallback is 0, so reading -1 proves the key was really written.
    EXPECT_EQ(store.GetInt(ProgressKeys::Notification_Daily_Local, 0), -1);
    wallet().UpdateGems(-2, false);
    EXPECT_EQ(store.GetInt(ProgressKeys::gemTimer_NotificationId, 0), -1);
    EXPECT_TRUE(plat::LocalNotifications::Of(*engine).Pending().empty());
    EXPECT_TRUE(plat::LocalNotifications::Of(*engine).Channels().empty());
    Relaunch();  // cancels nothing, stores -1 again
    EXPECT_EQ(store.GetInt(ProgressKeys::Notification_Daily_Local, 0), -1);
    // Launch() builds its new engine before the old one is released, so dropping it here keeps two
    // from sharing the store.
    engine.reset();
  }
}

}  // namespace
}  // namespace tess::testing
