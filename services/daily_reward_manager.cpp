#include "services/daily_reward_manager.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <limits>

#include "content/content_error.h"
#include "engine/engine.h"
#include "engine/key_value_store.h"
#include "engine/log.h"
#include "progress/keys/progress_keys.h"
#include "services/clock_high_water.h"
#include "services/notification_manager.h"
#include "services/reward_ui.h"

namespace tess {

namespace {

// Ticks from 1 January of year 1 to 1 January 1970.
constexpr uint64_t kTicksAtUnixEpoch = 621'355'968'000'000'000ULL;
constexpr int64_t kTicksPerMillisecond = 10'000;

std::string TwoDigits(int64_t v) { return (v < 10 ? "0" : "") + std::to_string(v); }

// Null for a missing button or one with fewer than four children; the callers then leave the tick
// alone.
eng::Object* TickOf(eng::Button* button) {
  if (!button) return nullptr;
  eng::Object* o = button->gameObject();
  return o->ChildCount() > DailyRewardManager::kTickChild ? o->GetChild(DailyRewardManager::kTickChild) : nullptr;
}

}  // namespace

void DailyRewardManager::Start() {
  selfCalled = 1;
  try {
    dailyRewardsList = DailyRewardsXMLReader::Load(engine().resources());
    if (!dailyRewardsList) eng::Log::Error("DailyRewardManager: no rewards file; the daily rewards stay closed");
  } catch (const ContentError& e) {
    eng::Log::Error(std::string("DailyRewardManager: ") + e.what() + "; the daily rewards stay closed");
  }
  if (dailyRewardsList && dailyRewardsList->dailyRewards.size() < DailyRewardsXMLReader::kDays)
    eng::Log::Error("DailyRewardManager: the rewards file has " + std::to_string(dailyRewardsList->dailyRewards.size()) +
                    " days, the calendar needs 7; the daily rewards stay closed");
  // From here on the wait is in milliseconds, as RemainingSeconds expects: 86400 becomes
  // 86,400,000. A second run would multiply it again.
  timeToWait *= 1000;
}

bool DailyRewardManager::HasCalendar() const {
  return dailyRewardsList && dailyRewardsList->dailyRewards.size() >= DailyRewardsXMLReader::kDays;
}

void DailyRewardManager::CheckIfRewardIsReady() {
  if (!HasCalendar()) return;  // logged at start
  StartRoutine("waitAndCheckIfRewardReady", waitAndCheckIfRewardReady());
}

eng::Routine DailyRewardManager::waitAndCheckIfRewardReady() {
  co_await eng::WaitSeconds{1};
  // The calendar is offered at the main menu: a player who has already gone on to a mode is
  // not interrupted, and sees it at the next return to the menu.
  if (!atMainMenu || !atMainMenu()) co_return;
  eng::Ref<Reward_UI> panel(Reward_UI::Show());
  co_await eng::EndOfFrame{};
  // The panel's own start made the same decision; repeat it only on a panel still standing.
  if (Reward_UI* p = panel.Get(); p && !p->IsClosing() && !p->rewardButtons.empty()) MyStart(p->rewardButtons);
}

uint64_t DailyRewardManager::NowTicks() const {
  // Through the clock's high-water mark: never earlier than a time already seen.
  const int64_t ns = ClockHighWater::NowNanoseconds(engine());
  // 64-bit nanoseconds reach only to 2262, so the sum never wraps; a clock before 1970 reads 1970.
  return kTicksAtUnixEpoch + static_cast<uint64_t>(std::max<int64_t>(ns, 0) / 100);
}

float DailyRewardManager::RemainingSeconds() {
  const uint64_t now = NowTicks();
  // A claim after now (stored before the clock's mark was kept, the clock set back since): no
  // time has passed since it. The claim stays where it is, so the time the clock is back
  // pays nothing once it is restored.
  const uint64_t elapsed = now < lastPlayClick ? 0 : now - lastPlayClick;
  const float elapsedMs = static_cast<float>(elapsed / kTicksPerMillisecond);
  return (timeToWait - elapsedMs) / 1000.0f;
}

std::string DailyRewardManager::CountdownText(float remainingSeconds) {
  // Fractions are cut and a passed wait shows zeros; 90,061 seconds read 25:01:01. The cap, a
  // million hours, keeps the cast within range.
  const int64_t total = remainingSeconds > 0 ? static_cast<int64_t>(std::min(remainingSeconds, 3.6e9f)) : 0;
  return "Next reward in: " + TwoDigits(total / 3600) + ":" + TwoDigits(total / 60 % 60) + ":" + TwoDigits(total % 60);
}

void DailyRewardManager::ReminderDelay(float remainingSeconds, int32_t& minutes, int32_t& seconds) {
  constexpr float kMax = static_cast<float>(std::numeric_limits<int32_t>::max() / 2);
  // Rounded up before the split: 90.2 seconds become 91, so 1 minute and 31 seconds. The cap keeps
  // the later casts within 32 bits.
  const int64_t total = remainingSeconds > 0 ? static_cast<int64_t>(std::ceil(std::min(remainingSeconds, kMax))) : 0;
  minutes = static_cast<int32_t>(total / 60);
  seconds = static_cast<int32_t>(total % 60);
}

void DailyRewardManager::ReplaceReminder(float remainingSeconds) {
  eng::KeyValueStore& store = engine().store();
  NotificationManager* notifications = NotificationManager::instance.Get();
  const int32_t pending = store.GetInt(ProgressKeys::notification_id, -1);
  // The old reminder goes before the new one is set, so reopening the panel does not pile up
  // reminders. An id of -1 means none is pending.
  if (pending != -1 && notifications) notifications->CancelSpecificNotification(pending);
  int32_t minutes = 0, seconds = 0;
  ReminderDelay(remainingSeconds, minutes, seconds);
  const int32_t id = notifications ? notifications->SetNotification(minutes, seconds, kReminderTitle, kReminderText) : -1;
  store.SetInt(ProgressKeys::notification_id, id);
}

// Runs for both ways of opening. A panel the player opened shows at once; one opened by the
// automatic check shows only if a claim is ready and otherwise closes again.
void DailyRewardManager::MyStart(const Buttons& rewardButtons) {
  Reward_UI* panel = Reward_UI::instance.Get();
  if (selfCalled == 0 && panel) panel->SetVisible(true);
  const int count = static_cast<int>(rewardButtons.size());
  if (count == 0) return;
  eng::KeyValueStore& store = engine().store();
  // A stored index outside 0..6 (edited, or from an older calendar) still names a day.
  const int32_t stored = store.GetInt(ProgressKeys::last_btn_index, count);
  // The double remainder also brings negative values into range: with 7 buttons, -1 gives 6 and 9
  // gives 2. A missing index reads as count and so gives day 0.
  buttonIndexToActive = ((stored % count) + count) % count;
  const std::string click = store.GetString(ProgressKeys::LastPlayClick, "0");
  uint64_t parsed = 0;
  // The whole text must be a number; "12x" is refused as well. Zero, also the default, lies so far
  // back that the first claim is open at once.
  auto [end, error] = std::from_chars(click.data(), click.data() + click.size(), parsed);
  if (error != std::errc() || end != click.data() + click.size()) {
    eng::Log::Warning("DailyRewardManager: stored last claim \"" + click + "\" is not a number; read as 0");
    parsed = 0;
  }
  lastPlayClick = parsed;
  const float remaining = RemainingSeconds();
  ShowGreenTicksWithSelectedRewardButtons(rewardButtons);
  // Exactly zero still counts as waiting, here and in MyUpdate, so both agree on when the day
  // opens.
  if (remaining < 0) {
    DisableAllButtonsExcept(buttonIndexToActive, rewardButtons);
    if (selfCalled == 1 && panel) panel->SetVisible(true);
    return;
  }
  ReplaceReminder(remaining);
  DisableAllButtonsExcept(-1, rewardButtons);
  if (selfCalled == 1 && panel && !panel->IsClosing()) panel->OnBackButtonPressed(false);
}

void DailyRewardManager::ShowGreenTicksWithSelectedRewardButtons(const Buttons& rewardButtons) {
  // Days before the next one are ticked: index 3 ticks days 0, 1 and 2. After the seventh claim
  // the index is 0, so the next MyStart clears them all.
  for (size_t i = 0; i < rewardButtons.size(); ++i)
    if (eng::Object* tick = TickOf(rewardButtons[i].Get())) tick->SetActive(static_cast<int>(i) < buttonIndexToActive);
}

void DailyRewardManager::DisableAllButtonsExcept(int n, const Buttons& rewardButtons) {
  for (size_t i = 0; i < rewardButtons.size(); ++i)
    if (eng::Button* b = rewardButtons[i].Get()) b->interactable = n != -1 && static_cast<int>(i) == n;
}

void DailyRewardManager::MyUpdate(const Buttons& rewardButtons, eng::Text* timeLeftUntilNextReward) {
  if (buttonIndexToActive < 0 || buttonIndexToActive >= static_cast<int>(rewardButtons.size())) return;
  eng::Button* next = rewardButtons[static_cast<size_t>(buttonIndexToActive)].Get();
  if (!next) return;
  // An enabled button means the wait is over, so the clock is not read again and the countdown
  // stays hidden.
  if (next->interactable) {
    if (timeLeftUntilNextReward) timeLeftUntilNextReward->gameObject()->SetActive(false);
    return;
  }
  const float remaining = RemainingSeconds();
  if (timeLeftUntilNextReward) {
    timeLeftUntilNextReward->gameObject()->SetActive(true);
    timeLeftUntilNextReward->text = CountdownText(remaining);
  }
  // The call that sees the wait run out still shows 00:00:00; the next one finds the button
  // enabled and hides the text.
  if (remaining < 0) next->interactable = true;
}

// Records the claim but adds no coins or gems and does not test the wait; the button's
// interactable flag is what holds an early claim back.
void DailyRewardManager::RewardButtonClicked(eng::Button* buttonClicked) {
  eng::KeyValueStore& store = engine().store();
  // The index moves on to the following day and wraps from 6 to 0, while buttonClicked is still
  // the day just claimed.
  buttonIndexToActive = (buttonIndexToActive + 1) % static_cast<int32_t>(DailyRewardsXMLReader::kDays);
  store.SetInt(ProgressKeys::last_btn_index, buttonIndexToActive);
  lastPlayClick = NowTicks();
  store.SetString(ProgressKeys::LastPlayClick, std::to_string(lastPlayClick));
  if (buttonClicked) {
    buttonClicked->interactable = false;
    if (eng::Object* tick = TickOf(buttonClicked)) tick->SetActive(true);
  }
  // Must follow the new lastPlayClick, so that the reminder is set for the full new wait and not
  // for the one that has just ended.
  ReplaceReminder(RemainingSeconds());
}

}  // namespace tess
