// The daily reward calendar on a pinned wall clock: what is claimable, the claim and its
// payout, ticks and countdown across restarts, the wrap after day 7, the automatic check from
// the main menu, the reminder, and a clock set back.
#include <gtest/gtest.h>

#include "content/content_error.h"
#include "services/daily_rewards_xml_reader.h"

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>

#include "board/game_manager.h"
#include "engine/key_value_store.h"
#include "progress/main_menu_ui.h"
#include "services/daily_reward_manager.h"
#include "services/reward_ui.h"
#include "tests/services/services_scene.h"

namespace tess::testing {
namespace {

// Plays the reward calendar the way a player would, on a clock that tests move by hand. A test
// launches the game, opens the panel, claims, and reads the state back in compact form: a letter
// per day from Days(), the text from Countdown(), the seconds left from DailyReminderIn(). The
// calendar rests on two stored values, the index of the next day and the time of the last claim,
// and ClaimedBefore() writes both to start in mid-week. The store outlives the engine, so a
// relaunch carries on from what was saved.
constexpr int64_t kDay = 24 * 60 * 60;
constexpr const char* kDailyText = DailyRewardManager::kReminderText;

// Turns seconds since 1970 into 100-nanosecond ticks since the start of year 1, ten million to the
// second. Epoch second 0 gives 621355968000000000.
uint64_t TicksAt(int64_t epochSeconds) { return (static_cast<uint64_t>(epochSeconds) + 62'135'596'800ULL) * 10'000'000ULL; }

class DailyRewardTest : public ServicesScene {
 protected:
  DailyRewardManager& manager() { return *DailyRewardManager::instance.Get(); }
  Reward_UI* panel() { return Reward_UI::instance.Get(); }
  // The main menu's reward button.
  void OpenByPlayer() {
    // Marks the opening as the player's own; the automatic check leaves this at 1.
    manager().selfCalled = 0;
    Reward_UI::Show();
    engine->RunFrames(2);
  }
  void Close() {
    panel()->OnBackButtonPressed(true);
    engine->RunSeconds(0.4);
  }
  // The panel may not exist at all, and one that exists but has not reached full alpha does not
  // count as visible.
  bool Visible() { return panel() && panel()->cg->alpha == 1; }
  // Which days can be claimed and which show their tick: "c" claimable, "t" ticked, "-".
  std::string Days() {
    std::string out;
    for (auto& b : panel()->rewardButtons) {
      bool tick = b->gameObject()->GetChild(DailyRewardManager::kTickChild)->activeSelf();
      // "?" stands for a day both claimable and ticked. No expected string contains it, so that
      // state fails wherever it appears.
      out += b->interactable ? (tick ? "?" : "c") : (tick ? "t" : "-");
    }
    return out;
  }
  std::string Countdown() {
    eng::Text* t = panel()->timeLeftText.Get();
    return t->gameObject()->activeInHierarchy() ? t->text.get() : std::string("hidden");
  }
  void Claim(int day) {
    // The handler takes the zero-based day: Claim(6) claims day 7.
    panel()->OnCLick_RewardButton_Day_1(day);
    engine->RunFrames(1);
  }
  // A player who claimed day `claimedIndex + 1` `ago` seconds before now.
  void ClaimedBefore(int claimedIndex, int64_t ago) {
    // The stored index names the next day to claim: after index 2 it is 3, and after index 6 it
    // wraps to 0.
    store.SetInt(ProgressKeys::last_btn_index, (claimedIndex + 1) % 7);
    store.SetString(ProgressKeys::LastPlayClick, std::to_string(TicksAt(now - ago)));
  }
  int64_t DailyReminderIn() {
    auto pending = PendingWithText(kDailyText);
    // A second pending reminder means an old one was not cancelled. The result is -1 when there is
    // none.
    EXPECT_LE(pending.size(), 1u);
    return pending.empty() ? -1 : pending[0].fireTime - now;
  }
};

// Amounts out of the content bounds close the calendar (one bad day would take from the player
// or wrap the purse); those at the bounds load.
TEST(DailyRewardsFile, AmountsOutsideTheContentBoundsAreRefused) {
  struct Case {
    const char* coin;
    const char* gem;
    bool loads;
  };
  const Case cases[] = {{"-1000", "0", false}, {"20", "2147483647", false}, {"100001", "0", false},
                        {"0", "-1", false},    {"100000", "100000", true},  {"0", "0", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.coin) + " " + c.gem);
    std::string xml = "<daily_rewards><dailyRewardsArray>";
    for (int d = 1; d <= 7; ++d)
      xml += "<reward day=\"" + std::to_string(d) + "\" coin=\"" + (d == 3 ? c.coin : "20") + "\" gem=\"" +
             (d == 3 ? c.gem : "1") + "\"/>";
    xml += "</dailyRewardsArray></daily_rewards>";
    if (c.loads) EXPECT_EQ(DailyRewardsXMLReader::FromText(xml, "rewards").dailyRewards.size(), 7u);
    else EXPECT_THROW(DailyRewardsXMLReader::FromText(xml, "rewards"), ContentError);
  }
}

TEST_F(DailyRewardTest, AFirstRunOffersDayOneAlone) {
  Launch();
  OpenByPlayer();
  EXPECT_TRUE(Visible());
  EXPECT_EQ(Days(), "c------");
  EXPECT_EQ(Countdown(), "hidden");
  // No gems, no "0 Gems"; one gem is "1 Gem".
  EXPECT_EQ(panel()->coinsAndGemsTexts[0]->text, "20 Coins");
  EXPECT_EQ(panel()->coinsAndGemsTexts[2]->text, "40 Coins\n1 Gem");
  EXPECT_EQ(panel()->coinsTextDay7->text, "100\nCoins");
  EXPECT_EQ(panel()->gemsTextDay7->text, "3\nGems");
}

TEST_F(DailyRewardTest, AClaimPaysIsStoredAndTheNextDayWaitsADayAcrossRestarts) {
  Launch();
  OpenByPlayer();
  // Read before the claim, so the check holds for any starting balance.
  const int coins = wallet().coins;
  Claim(0);
  EXPECT_EQ(wallet().coins, coins + 20);
  EXPECT_EQ(store.GetInt(ProgressKeys::coins_InGame), coins + 20);
  EXPECT_EQ(store.GetInt(ProgressKeys::last_btn_index), 1);
  EXPECT_EQ(store.GetString(ProgressKeys::LastPlayClick), std::to_string(TicksAt(now)));
  EXPECT_EQ(Days(), "t------");
  EXPECT_EQ(Countdown(), "Next reward in: 24:00:00");
  EXPECT_EQ(DailyReminderIn(), kDay);
  EXPECT_EQ(PendingWithText(kDailyText).at(0).title, "Tessellane");
  // The stored id must be that of the pending reminder, because a later launch needs it to replace
  // the reminder.
  EXPECT_EQ(store.GetInt(ProgressKeys::notification_id), PendingWithText(kDailyText).at(0).id);
  // The claim and its payout were one booking.
  for (const char* key : {ProgressKeys::last_btn_index, ProgressKeys::LastPlayClick, ProgressKeys::coins_InGame,
                          ProgressKeys::gems_InGame, ProgressKeys::notification_id})
    EXPECT_TRUE(store.lastWriteInTransaction[key]) << key;

  Relaunch();
  Clock(3600);
  OpenByPlayer();
  EXPECT_EQ(Days(), "t------");
  EXPECT_EQ(Countdown(), "Next reward in: 23:00:00");
  EXPECT_EQ(DailyReminderIn(), kDay - 3600);  // replaced, not added to
  // With the hour above, this makes exactly one day since the claim; the single second added
  // further down is what opens day 2.
  Clock(kDay - 3600);
  engine->RunFrames(2);
  EXPECT_EQ(Days(), "t------") << "exactly the wait is not yet past it";
  Clock(1);
  engine->RunFrames(2);  // opens while the panel is open, then the countdown goes
  EXPECT_EQ(Days(), "tc-----");
  EXPECT_EQ(Countdown(), "hidden");
  const int gems = wallet().gems;
  Claim(1);
  EXPECT_EQ(wallet().gems, gems);  // day 2 gives no gems
  EXPECT_EQ(Days(), "tt-----");
}

TEST_F(DailyRewardTest, DaySevenWrapsToDayOneAndMissedDaysDoNotReset) {
  // Index 5 stores 6: six ticks and day 7 open. Index 2, five days later, offers day 4, so missed
  // days are neither skipped nor punished. Index 6 stores 0, which clears the ticks and offers day
  // 1.
  const struct {
    int claimedIndex;
    int64_t ago;
    const char* days;
  } cases[] = {
      {5, kDay + 1, "tttttt c"},
      {2, 5 * kDay, "tttc---"},
      {6, 40 * kDay, "c------"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.days);
    store = WatchedStore{};
    ClaimedBefore(c.claimedIndex, c.ago);
    Launch();
    OpenByPlayer();
    std::string want = c.days;
    want.erase(std::remove(want.begin(), want.end(), ' '), want.end());
    EXPECT_EQ(Days(), want);
    // Ends the game before the next round replaces the store it works on.
    engine.reset();
  }
  // Claiming day 7 clears every tick and starts the calendar again.
  store = WatchedStore{};
  ClaimedBefore(5, kDay + 1);
  Launch();
  OpenByPlayer();
  const int coins = wallet().coins, gems = wallet().gems;
  Claim(6);
  EXPECT_EQ(wallet().coins, coins + 100);
  EXPECT_EQ(wallet().gems, gems + 3);
  EXPECT_EQ(store.GetInt(ProgressKeys::last_btn_index), 0);
  // Index 0 leaves no ticks, and the wait that began with this claim keeps day 1 closed.
  EXPECT_EQ(Days(), "-------");
  Clock(kDay + 1);
  engine->RunFrames(2);
  EXPECT_EQ(Days(), "c------");
}

TEST_F(DailyRewardTest, TheAutomaticCheckShowsThePanelOnlyWhenARewardIsReady) {
  Launch();
  // Ready (first run): a second later the panel shows itself.
  manager().CheckIfRewardIsReady();
  // The two runs look at 0.9 s and 1.1 s, on either side of the one-second delay.
  engine->RunSeconds(0.9);
  EXPECT_FALSE(panel() && Visible());
  engine->RunSeconds(0.2);
  ASSERT_TRUE(panel());
  EXPECT_TRUE(Visible());
  EXPECT_EQ(Days(), "c------");
  Claim(0);
  Close();
  EXPECT_EQ(manager().selfCalled, 1);
  const int32_t firstReminder = store.GetInt(ProgressKeys::notification_id);

  // Not ready: the reminder is replaced and no panel is ever seen.
  Clock(600);
  manager().CheckIfRewardIsReady();
  bool seen = false;
  // Sampled frame by frame for two seconds or so, since a panel that flashed up and vanished would
  // escape a single look at the end.
  for (int frame = 0; frame < 120; ++frame) {
    engine->RunFrames(1);
    seen = seen || (panel() && Visible());
  }
  EXPECT_FALSE(seen);
  EXPECT_FALSE(panel());
  // Counted from the claim and not from this check, so the 600 s already waited are taken off.
  EXPECT_EQ(DailyReminderIn(), kDay - 600);
  EXPECT_NE(store.GetInt(ProgressKeys::notification_id), firstReminder);
}

TEST_F(DailyRewardTest, TheMainMenuOffersAReadyRewardButNotToAPlayerWhoHasLeftIt) {
  Launch();  // the scene opens the main menu, whose start runs the check
  engine->RunSeconds(1.1);
  ASSERT_TRUE(panel());
  EXPECT_TRUE(Visible());
  EXPECT_EQ(Days(), "c------");
  Close();

  MainMenu_UI::instance->OnBackButtonPressed();
  // Showing the menu again starts a new check. The player leaves it half a second later, before
  // the delay is over, so the check has to notice at its end that the menu is gone.
  MainMenu_UI::Show();
  engine->RunSeconds(0.5);
  MainMenu_UI::instance->OnClick_EASY_Button();  // gone on within the second
  engine->RunSeconds(1.5);
  EXPECT_FALSE(panel());
}

TEST_F(DailyRewardTest, SettingTheClockBackNeverOpensTheNextDayEarly) {
  Launch();
  OpenByPlayer();
  Claim(0);
  Close();
  const int64_t claimed = now;
  const std::string click = store.GetString(ProgressKeys::LastPlayClick);
  // Set back, played on for a while (still behind the last time seen) and put right again:
  // each time, nothing opens, the claim is not moved, and the time back counts for nothing.
  for (int64_t back : {-kDay, -2 * kDay, int64_t{-60}, -365 * kDay}) {
    SCOPED_TRACE(back);
    Clock(back);
    OpenByPlayer();
    EXPECT_EQ(Days(), "t------");
    EXPECT_EQ(Countdown(), "Next reward in: 24:00:00") << "time stands still while the clock is back";
    Close();
    const int64_t played = std::min<int64_t>(600, -back / 2);
    Clock(played);
    OpenByPlayer();
    EXPECT_EQ(Days(), "t------");
    EXPECT_EQ(Countdown(), "Next reward in: 24:00:00");
    Close();
    EXPECT_EQ(store.GetString(ProgressKeys::LastPlayClick), click) << "the claim moved";
    Clock(-back - played);  // restored
    OpenByPlayer();
    EXPECT_EQ(Days(), "t------") << "the time the clock was back paid";
    Close();
  }
  // A day after the claim on the restored clock, and not before.
  Clock(claimed + kDay - 2 - now);
  OpenByPlayer();
  EXPECT_EQ(Days(), "t------");
  Close();
  Clock(3);
  OpenByPlayer();
  EXPECT_EQ(Days(), "tc-----");
}

TEST_F(DailyRewardTest, CountdownAndReminderDelayAtTheirBoundaries) {
  // Fractions are cut off, so 59.9 shows 59 seconds, and a negative rest shows zero. Hours run on
  // past a day: 90061 = 25 * 3600 + 60 + 1.
  const struct {
    float remaining;
    const char* text;
  } countdowns[] = {
      {-5, "Next reward in: 00:00:00"},    {0.4f, "Next reward in: 00:00:00"}, {59.9f, "Next reward in: 00:00:59"},
      {3600, "Next reward in: 01:00:00"},  {86399, "Next reward in: 23:59:59"}, {86400, "Next reward in: 24:00:00"},
      {90061, "Next reward in: 25:01:01"}, {10 * 86400, "Next reward in: 240:00:00"},
  };
  for (const auto& c : countdowns) EXPECT_EQ(DailyRewardManager::CountdownText(c.remaining), c.text) << c.remaining;

  // The reminder fires on the whole second at or after the reward is ready.
  const struct {
    float remaining;
    int32_t minutes, seconds;
  } delays[] = {{9000.7f, 150, 1}, {9045.2f, 150, 46}, {60, 1, 0}, {0.2f, 0, 1}, {86400, 1440, 0}};
  for (const auto& d : delays) {
    // No expected value is -1, so an output left unwritten is noticed.
    int32_t m = -1, s = -1;
    DailyRewardManager::ReminderDelay(d.remaining, m, s);
    EXPECT_EQ(m, d.minutes) << d.remaining;
    EXPECT_EQ(s, d.seconds) << d.remaining;
  }
}

TEST_F(DailyRewardTest, OddStoredValuesStillNameADay) {
  // C++ remainders keep the sign, so negative indexes need 7 added: INT_MIN gives -2, then 5,
  // hence five ticks and day 6 open. A claim time that is no number, negative or too large does
  // not hold the day back.
  const struct {
    int32_t index;
    const char* click;
    const char* days;
  } cases[] = {
      {-8, "0", "tttttt" "c"},  // -8 mod 7 = 6
      {INT_MIN, "0", "tttttc-"},  // -2147483648 mod 7 = -2
      {700, "0", "c------"},
      {3, "not a number", "tttc---"},
      {3, "-5", "tttc---"},
      {3, "99999999999999999999999", "tttc---"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.click);
    store = WatchedStore{};
    store.SetInt(ProgressKeys::last_btn_index, c.index);
    store.SetString(ProgressKeys::LastPlayClick, c.click);
    Launch();
    OpenByPlayer();
    EXPECT_EQ(Days(), c.days);
    engine.reset();
  }
}

class DailyRewardFileTest : public DailyRewardTest {
 protected:
  // A null text means no rewards file at all. The constants are copied unchanged, so the rewards
  // file is the only thing that varies.
  void WithRewards(const std::string* text) {
    const std::string assets = dataDir + "/assets";
    std::filesystem::create_directories(assets);
    std::filesystem::copy_file(std::string(TESS_SOURCE_ASSETS) + "/constants.xml", assets + "/constants.xml",
                               std::filesystem::copy_options::overwrite_existing);
    // Clears the file of an earlier call, which would otherwise still be there in the case without
    // one.
    std::filesystem::remove(assets + "/rewards.xml");
    // The temporary stream closes at the end of this statement, so the file is complete before
    // anything reads it.
    if (text) std::ofstream(assets + "/rewards.xml") << *text;
    resources = std::make_unique<eng::Resources>(assets);
  }
};

TEST_F(DailyRewardFileTest, AMissingShortOrBrokenRewardsFileLeavesTheCalendarClosed) {
  // Well-formed, but one day short of the seven the calendar needs.
  const std::string six =
      "<daily_rewards><dailyRewardsArray>" + std::string(6 * 1, ' ') +
      "<reward day=\"1\" coin=\"1\" gem=\"0\"/><reward day=\"2\" coin=\"1\" gem=\"0\"/><reward day=\"3\" coin=\"1\" gem=\"0\"/>"
      "<reward day=\"4\" coin=\"1\" gem=\"0\"/><reward day=\"5\" coin=\"1\" gem=\"0\"/><reward day=\"6\" coin=\"1\" gem=\"0\"/>"
      "</dailyRewardsArray></daily_rewards>";
  // Broken twice over: "many" is no number, and the outer elements are never closed.
  const std::string broken = "<daily_rewards><dailyRewardsArray><reward coin=\"many\"/>";
  const std::string wrongRoot = "<rewards/>";
  const std::string* files[] = {nullptr, &six, &broken, &wrongRoot};
  for (const std::string* f : files) {
    SCOPED_TRACE(f ? *f : "no file");
    WithRewards(f);
    Launch();
    ASSERT_TRUE(GameManager::instance.Get()) << "the game starts";
    EXPECT_FALSE(manager().HasCalendar());
    manager().CheckIfRewardIsReady();
    // Runs past the one-second delay, after which a ready reward would have opened the panel.
    engine->RunSeconds(1.5);
    EXPECT_FALSE(panel());
    Reward_UI::Show();  // the main menu's button
    engine->RunFrames(2);
    EXPECT_FALSE(panel());
    EXPECT_TRUE(PendingWithText(kDailyText).empty());
    engine.reset();
  }
}

}  // namespace
}  // namespace tess::testing
