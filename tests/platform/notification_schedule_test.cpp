// The local-notification stand-in: what is pending survives a restart, ids stay unique, a
// reminder leaves the schedule once it has fired, and each platform's rules hold.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/files.h"
#include "platform/notification_listing.h"
#include "platform/notification_schedule.h"
#include "tests/helpers/temp_dir.h"

namespace plat {
namespace {

namespace fs = std::filesystem;

// These tests run a file-backed schedule under a clock that they move by hand. Open builds a new
// NotificationSchedule over the same path, so a second call stands for a restart, and its clock
// callback reads the fixture's now, so changing that field moves time for schedules already open.
// The listing test needs no fixture: it passes a fixed time and zone offset and compares the whole
// text.
class NotificationScheduleTest : public ::testing::Test {
 protected:
  tess::testing::TempDir temp_;  // removed after TearDown

  void SetUp() override {
    ASSERT_FALSE(temp_.path().empty());
    dir = temp_.path();
    path = LocalNotifications::SchedulePath(dir);
  }

  NotificationSchedule Open(eng::Platform p = eng::Platform::Android) {
    return NotificationSchedule(p, path, [this] { return now; });
  }
  static ScheduledNotification At(const std::string& title, int64_t fireTime, const std::string& channel = "default_channel") {
    ScheduledNotification n;
    n.title = title;
    n.text = title + " text";
    n.smallIcon = n.largeIcon = "icon_0";
    n.channel = channel;
    n.fireTime = fireTime;
    return n;
  }
  static std::vector<std::string> Titles(const LocalNotifications& s) {
    std::vector<std::string> out;
    for (auto& n : s.Pending()) out.push_back(n.title);
    return out;
  }

  std::string dir, path;
  // The JSON cases below write fire times as literals just above this value (1800000100 is now +
  // 100), so raising it could make them due.
  int64_t now = 1'800'000'000;
};

TEST_F(NotificationScheduleTest, PendingRemindersAndChannelsOutliveTheRunThatScheduledThem) {
  int32_t keep = 0, drop = 0;
  {
    // The inner block destroys this schedule before the next one opens, so what the second finds
    // has to come from the file.
    NotificationSchedule s = Open();
    s.RegisterChannel({"default_channel", "Default Channel", "Generic notifications", 4});
    drop = s.Send(At("drop", now + 60));
    keep = s.Send(At("keep", now + 600));
    s.Cancel(drop);
  }
  NotificationSchedule again = Open();
  ASSERT_EQ(again.Pending().size(), 1u);
  const ScheduledNotification n = again.Pending()[0];
  EXPECT_EQ(n.id, keep);
  EXPECT_EQ(n.title, "keep");
  EXPECT_EQ(n.text, "keep text");
  EXPECT_EQ(n.largeIcon, "icon_0");
  EXPECT_EQ(n.fireTime, now + 600);
  ASSERT_EQ(again.Channels().size(), 1u);
  EXPECT_EQ(again.Channels()[0].importance, 4);
  // Ids are never handed out twice, also across runs: the cancelled id is not reused.
  int32_t next = again.Send(At("next", now + 10));
  EXPECT_NE(next, keep);
  EXPECT_NE(next, drop);
  again.CancelAll();
  EXPECT_TRUE(Open().Pending().empty());
}

TEST_F(NotificationScheduleTest, AReminderLeavesTheScheduleWhenItFires) {
  // On iOS a reminder needs no registered channel; on Android these sends would return -1.
  NotificationSchedule s = Open(eng::Platform::IOS);
  int32_t soon = s.Send(At("soon", now + 60));
  s.Send(At("later", now + 120));
  s.Send(At("already due", now));  // shown at once, never pending
  EXPECT_EQ(Titles(s), (std::vector<std::string>{"soon", "later"}));
  // This lands exactly on the fire time of "soon", so a reminder counts as fired at that second,
  // not one later.
  now += 60;
  EXPECT_EQ(Titles(s), (std::vector<std::string>{"later"}));
  s.Cancel(soon);  // already shown: nothing to withdraw, nothing else touched
  // A schedule read afresh from the file must not bring the fired reminder back.
  EXPECT_EQ(Titles(Open(eng::Platform::IOS)), (std::vector<std::string>{"later"}));
  // Shown keeps the order of showing: "already due" appeared during Send, "soon" only once the
  // clock had moved.
  ASSERT_EQ(s.Shown().size(), 2u);
  EXPECT_EQ(s.Shown()[0].title, "already due");
  EXPECT_EQ(s.Shown()[1].title, "soon");
}

TEST_F(NotificationScheduleTest, AndroidNeedsTheChannelAndIosHasNone) {
  NotificationSchedule android = Open(eng::Platform::Android);
  EXPECT_EQ(android.Send(At("no channel yet", now + 60)), -1);
  EXPECT_TRUE(android.Pending().empty());
  android.RegisterChannel({"default_channel", "Default Channel", "", 4});
  EXPECT_GT(android.Send(At("now it has one", now + 60)), 0);
  EXPECT_EQ(android.Send(At("other channel", now + 60, "elsewhere")), -1);

  // Without the Android schedule's file there is no stored channel to load, so the empty list
  // below tests RegisterChannel on iOS alone.
  fs::remove(path);
  NotificationSchedule ios = Open(eng::Platform::IOS);
  ios.RegisterChannel({"default_channel", "Default Channel", "", 4});
  EXPECT_TRUE(ios.Channels().empty());
  EXPECT_GT(ios.Send(At("no channels on iOS", now + 60, "anything")), 0);
}

TEST_F(NotificationScheduleTest, AnUnreadableFileStartsEmptyAndBadEntriesAreDropped) {
  // In the last case ids 4 and 7 survive. The others fall to an id given as a string, a fractional
  // fire time, a negative id and an id too large for int32_t. Id 7 stays although its title is a
  // number.
  const struct {
    const char* content;
    size_t pending;
  } cases[] = {
      {"not json at all", 0},
      {"[1, 2, 3]", 0},
      {R"({"nextId": "x", "pending": "none"})", 0},
      {R"({"pending": [{"id": 4, "fireTime": 1800000100, "title": "ok"},
                       {"id": "5", "fireTime": 1800000100},
                       {"id": 6, "fireTime": 1.5},
                       {"id": -2, "fireTime": 1800000100},
                       {"id": 99999999999, "fireTime": 1800000100},
                       {"id": 7, "fireTime": 1800000200, "title": 3}]})",
       2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.content);
    // The temporary stream closes at the end of this statement, so the content is written before
    // Open reads it. Opening it also truncates what the previous case left behind.
    std::ofstream(path) << c.content;
    NotificationSchedule s = Open(eng::Platform::IOS);
    EXPECT_EQ(s.Pending().size(), c.pending);
    // A new reminder never takes the id of one still pending.
    int32_t id = s.Send(At("new", now + 50));
    // The title singles out the reminder just sent, which rightly carries this id. Only the last
    // case has others left to compare.
    for (auto& n : s.Pending())
      if (n.title != "new") {
        EXPECT_NE(n.id, id);
      }
  }
}

TEST(NotificationListing, EachPendingReminderWithItsLocalFireTimeAndHowFarOff) {
  const int64_t now = 1'798'200'000;  // 2026-12-25 12:00:00 UTC
  EXPECT_EQ(NotificationListing({}, now, 0), "No reminders pending.\n");
  ScheduledNotification n;
  n.id = 7;
  n.title = "Tessellane";
  n.text = "Come and solve some Tessellane!";
  n.channel = "default_channel";
  // 79200 seconds are 22 hours, so with the 5 added the listing says "in 22h 0m 5s".
  n.fireTime = now + 79200 + 5;
  // The offset is -19800 seconds, or -0530: the half hour has to carry the same sign as the hours.
  // 10:00:05 UTC on the 26th becomes 04:30:05.
  EXPECT_EQ(NotificationListing({n}, now, -5 * 3600 - 1800),
            "1 reminder pending (now 2026-12-25 06:30:00 -0530):\n"
            "  #7  2026-12-26 04:30:05 -0530  (in 22h 0m 5s)  [default_channel]\n"
            "      \"Tessellane\": \"Come and solve some Tessellane!\"\n");
}

}  // namespace
}  // namespace plat
