#include "services/gem_timer.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <limits>
#include <string>

#include "engine/engine.h"
#include "engine/key_value_store.h"
#include "engine/log.h"
#include "engine/store_transaction.h"
#include "progress/model/coin_manager.h"
#include "progress/keys/progress_keys.h"
#include "services/clock_high_water.h"
#include "services/notification_manager.h"

namespace tess {

namespace {

int32_t ClampToInt32(int64_t v) {
  return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

std::string TwoDigits(int64_t v) { return (v < 10 ? "0" : "") + std::to_string(v); }

}  // namespace

void GemTimer::Start() {
  notificationId = engine().store().GetInt(ProgressKeys::gemTimer_NotificationId, -1);
  InvokeRepeating("checkAndGiveGems", 0, 1, [this] { checkAndGiveGems(); });
}

int64_t GemTimer::calculateSeconds() const {
  const int64_t ns = ClockHighWater::NowNanoseconds(engine());
  // Nearest second, halves to the even neighbour.
  int64_t s = ns / 1'000'000'000, rest = ns % 1'000'000'000;
  if (rest < 0) rest += 1'000'000'000, --s;
  if (rest > 500'000'000 || (rest == 500'000'000 && (s & 1))) ++s;
  return s;
}

int64_t GemTimer::IntervalStart(int64_t fallback) const {
  eng::KeyValueStore& store = engine().store();
  const std::string text = store.GetString(ProgressKeys::LastTimeCollected, "");
  int64_t seconds = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
  if (!text.empty() && error == std::errc() && end == text.data() + text.size()) return seconds;
  // An int of 32 bits, as older stores hold it: the same default twice tells it is there.
  const int32_t old = store.GetInt(ProgressKeys::LastTimeCollected, 0);
  if (old == store.GetInt(ProgressKeys::LastTimeCollected, 1)) return old;
  return fallback;
}

void GemTimer::ShowCountdown(bool shown) {
  if (eng::Text* t = gemTimerText.Get()) t->gameObject()->SetActive(shown);
}

void GemTimer::checkAndGiveGems() {
  if (!hasDone) {
    hasDone = true;
    CancelNotification();  // the player is here: the reminder of the last run is withdrawn
  }
  CoinManager* wallet = CoinManager::instance.Get();
  if (!wallet) return;
  eng::KeyValueStore& store = engine().store();
  const int64_t now = calculateSeconds();
  int64_t start = IntervalStart(now);
  if (start < now - (INT64_MAX / 4)) {
    // No start the game wrote: the interval begins now (later, never earlier).
    updateGemsUpdateTime(0);
    start = now;
  }
  int64_t elapsed = now - start;
  if (elapsed < 0) {
    // The interval starts after now (a store from before the clock's mark was kept, and the
    // clock set back since): no time has passed, and the start stays where it is, so the time
    // the clock is back pays nothing once it is restored.
    elapsed = 0;
  }
  extraSeconds = static_cast<int32_t>(elapsed % kRefillSeconds);
  if (wallet->gems >= kGemCap) {
    ShowCountdown(false);
    return;
  }
  if (elapsed >= kRefillSeconds) {
    // The grant and the new interval start land together: a kill in between would grant the
    // same interval again at the next start.
    eng::StoreTransaction grant(store);
    wallet->UpdateGems(ClampToInt32(elapsed / kRefillSeconds), false);
    updateGemsUpdateTime(extraSeconds);
    if (wallet->gems > kGemCap) wallet->SetGems(kGemCap);
    grant.Commit();
  }
  if (wallet->gems >= kGemCap) {
    ShowCountdown(false);
    return;
  }
  ShowCountdown(true);
  const int64_t left = static_cast<int64_t>(timeToWait) - extraSeconds;
  const int64_t minutes = (left / 60) % 60, seconds = left % 60;
  if (eng::Text* t = gemTimerText.Get()) t->text = "(" + std::to_string(minutes) + ":" + TwoDigits(seconds) + ")";
}

void GemTimer::updateGemsUpdateTime(int reduceTime) {
  engine().store().SetString(ProgressKeys::LastTimeCollected, std::to_string(calculateSeconds() - reduceTime));
}

void GemTimer::CancelNotification() {
  if (notificationId == -1) return;
  eng::Log::Info("Cancelling notification");
  if (NotificationManager* n = NotificationManager::instance.Get()) n->CancelSpecificNotification(notificationId);
}

void GemTimer::UpdateNotificationOnTopUp(int gems) {
  CancelNotification();
  if (gems > kGemCap - 1) return;
  // 64-bit: a purse driven far below zero by a stored value must not overflow the sum.
  const int64_t minutes = static_cast<int64_t>(timeToWait / 60) * (kGemCap - static_cast<int64_t>(gems)) -
                          extraSeconds / 60 - 1;
  const int64_t seconds = 60 - extraSeconds % 60;
  eng::Log::Info("Setting Notification for " + std::to_string(minutes) + ":" + std::to_string(seconds));
  NotificationManager* n = NotificationManager::instance.Get();
  notificationId = n ? n->SetNotification(ClampToInt32(minutes), ClampToInt32(seconds), kReminderTitle, kReminderText) : -1;
  engine().store().SetInt(ProgressKeys::gemTimer_NotificationId, notificationId);
}

}  // namespace tess
