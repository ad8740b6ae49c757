// The gem refill on a pinned wall clock: one gem per 180 s up to 10, time away granted with
// its remainder kept, the countdown, the gems-full reminder, and the clock tricks that must
// not pay.
#include <algorithm>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>

#include "engine/key_value_store.h"
#include "services/gem_timer.h"
#include "tests/services/services_scene.h"

namespace tess::testing {
namespace {

constexpr const char* kGemText = GemTimer::kReminderText;

class GemTimerTest : public ServicesScene {
 protected:
  // A returning player holding `gems`, whose refill interval began `ago` seconds before now.
  void Returning(int gems, std::optional<int> ago) {
    store.SetInt(ProgressKeys::isGameStartedFirstTime, 0);
    store.SetInt(ProgressKeys::gems_InGame, gems);
    if (ago) store.SetInt(ProgressKeys::LastTimeCollected, static_cast<int32_t>(now - *ago));
  }
  // Runs the next periodic check.
  void Check() { engine->RunSeconds(1); }
  GemTimer& timer() { return *GemTimer::instance.Get(); }
  // The countdown beside the gem counter, or "hidden".
  std::string Countdown() {
    eng::Text* t = timer().gemTimerText.Get();
    return t && t->gameObject()->activeInHierarchy() ? t->text.get() : std::string("hidden");
  }
  // Stored as 64-bit text; older stores hold a 32-bit int.
  int64_t IntervalStart() {
    const std::string text = store.GetString(ProgressKeys::LastTimeCollected, "");
    return text.empty() ? store.GetInt(ProgressKeys::LastTimeCollected, -1) : std::stoll(text);
  }
  // Seconds until the pending gems-full reminder fires, or -1.
  int64_t GemReminderIn() {
    auto pending = PendingWithText(kGemText);
    EXPECT_LE(pending.size(), 1u);
    return pending.empty() ? -1 : pending[0].fireTime - now;
  }
};

TEST_F(GemTimerTest, TimeAwayIsGrantedInWholeIntervalsUpToTenWithTheRemainderKept) {
  const struct {
    int gems;
    std::optional<int> ago;
    int gemsAfter;
    std::optional<int> startAgo;  // the interval start afterwards; none: never written
    const char* countdown;
    int64_t reminderIn;
  } cases[] = {
      {9, 179, 9, 179, "(0:01)", -1},
      {5, 400, 7, 40, "(2:20)", 500},        // 3 × 180 − 40
      {3, 1500, 10, 60, "hidden", -1},       // 8 intervals, but the timer stops at 10
      {12, 1000, 12, 1000, "hidden", -1},    // over the cap: nothing granted, nothing moved
      {4, 0, 4, 0, "(3:00)", -1},
      {4, std::nullopt, 4, std::nullopt, "(3:00)", -1},  // first launch: no time has passed
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.gems << " gems, " << (c.ago ? *c.ago : -1) << " s ago");
    store = WatchedStore{};
    std::filesystem::remove(plat::LocalNotifications::SchedulePath(dataDir));
    Returning(c.gems, c.ago);
    Launch();
    EXPECT_EQ(wallet().gems, c.gemsAfter);
    EXPECT_EQ(store.GetInt(ProgressKeys::gems_InGame), c.gemsAfter);
    if (c.gemsAfter != c.gems) {  // the grant and the new interval start were one booking
      EXPECT_TRUE(store.lastWriteInTransaction[ProgressKeys::gems_InGame]);
      EXPECT_TRUE(store.lastWriteInTransaction[ProgressKeys::LastTimeCollected]);
    }
    if (c.startAgo) EXPECT_EQ(IntervalStart(), now - *c.startAgo);
    else EXPECT_FALSE(store.HasKey(ProgressKeys::LastTimeCollected));
    EXPECT_EQ(Countdown(), c.countdown);
    EXPECT_EQ(GemReminderIn(), c.reminderIn);
    engine.reset();
  }
}

TEST_F(GemTimerTest, OneGemEvery180SecondsAndNonePastTen) {
  Returning(8, 0);
  Launch();
  const struct {
    int64_t move;
    int gems;
    const char* countdown;
  } steps[] = {
      {1, 8, "(2:59)"}, {120, 8, "(0:59)"}, {58, 8, "(0:01)"}, {1, 9, "(3:00)"}, {179, 9, "(0:01)"},
      {1, 10, "hidden"}, {180 * 5, 10, "hidden"},
  };
  for (const auto& s : steps) {
    Clock(s.move);
    Check();
    EXPECT_EQ(wallet().gems, s.gems) << "after +" << s.move;
    EXPECT_EQ(Countdown(), s.countdown) << "after +" << s.move;
  }
  // At the cap the interval stood still; spending restarts it at that moment.
  wallet().UpdateGems(-1, false);
  EXPECT_EQ(IntervalStart(), now);
  Check();
  EXPECT_EQ(Countdown(), "(3:00)");
}

TEST_F(GemTimerTest, TheGemsFullReminderIsScheduledReplacedAndCancelled) {
  Launch();  // first start: 10 gems from the constants, no reminder
  ASSERT_EQ(wallet().gems, 10);
  EXPECT_EQ(GemReminderIn(), -1);
  wallet().UpdateGems(-3, false);
  EXPECT_EQ(GemReminderIn(), 3 * 180);
  EXPECT_EQ(Pending("Tessellane").size(), 2u);  // with the come-back reminder
  Clock(100);
  Check();
  wallet().UpdateGems(-2, false);  // replaced: 5 intervals less the 100 s already run
  EXPECT_EQ(GemReminderIn(), 5 * 180 - 100);
  const int32_t id = store.GetInt(ProgressKeys::gemTimer_NotificationId);
  EXPECT_EQ(id, PendingWithText(kGemText).at(0).id);
  // Coming back to the app withdraws it: the player is here.
  Relaunch();
  EXPECT_EQ(GemReminderIn(), -1);
  wallet().UpdateGems(5, false);  // full again: cancelled, nothing new
  EXPECT_EQ(GemReminderIn(), -1);
  EXPECT_EQ(wallet().gems, 10);
}

TEST_F(GemTimerTest, SettingTheClockBackNeitherPaysNorStretchesTheCountdown) {
  Returning(5, 100);
  Launch();
  EXPECT_EQ(Countdown(), "(1:20)");
  const int64_t start = IntervalStart();
  // Set back, played on for a while (still behind the last time seen) and put right again:
  // time stands still, the interval start is never moved, and the time back pays no gem.
  for (int64_t back : {-3600, -10, -86400, -86400 * 30}) {
    SCOPED_TRACE(back);
    Clock(back);
    Check();
    const int64_t played = std::min<int64_t>(600, -back / 2);
    Clock(played);
    Check();
    EXPECT_EQ(wallet().gems, 5);
    EXPECT_EQ(Countdown(), "(1:20)") << "time stands still while the clock is back";
    EXPECT_EQ(IntervalStart(), start);
    Clock(-back - played);  // restored
    Check();
    EXPECT_EQ(wallet().gems, 5) << "the time the clock was back paid";
  }
  // The interval ends 180 s after its start on the restored clock.
  Clock(start + 179 - now);
  Check();
  EXPECT_EQ(wallet().gems, 5);
  Clock(2);
  Check();
  EXPECT_EQ(wallet().gems, 6);
}

// The refill runs on past 2038: its times are 64-bit, and a start stored as a 32-bit int by an
// older game still reads.
TEST_F(GemTimerTest, TimesPast2038AreKeptWhole) {
  constexpr int64_t k2038 = 2147483647;
  now = k2038 - 100;
  Returning(5, 100);  // stored as the old 32-bit int
  Launch();
  EXPECT_EQ(Countdown(), "(1:20)");
  Clock(80 + 180);  // this interval and the next, both ending after 2038-01-19 03:14:07
  Check();
  EXPECT_EQ(wallet().gems, 7);
  EXPECT_GT(IntervalStart(), k2038);
  Clock(180);
  Check();
  EXPECT_EQ(wallet().gems, 8) << "the refill stopped at 2038";
}

TEST_F(GemTimerTest, ATimeZoneOrDaylightSavingChangeMovesNoRefillTime) {
  Returning(5, 100);
  Launch();
  for (int64_t offset : {14 * 3600, -12 * 3600, 3600, 0}) {
    engine->wallClock().SetLocalOffsetSeconds(offset);
    Check();
    EXPECT_EQ(wallet().gems, 5) << "offset " << offset;
    EXPECT_EQ(IntervalStart(), now - 100);
  }
}

}  // namespace
}  // namespace tess::testing
