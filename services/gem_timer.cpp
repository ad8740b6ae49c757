#include "services/gem_timer.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <string>

#include "engine/engine.h"
#include "engine/key_value_store.h"
#include "engine/log.h"
#include "engine/store_transaction.h"
#include "progress/model/coin_manager.h"
#include "progress/keys/progress_keys.h"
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

int32_t GemTimer::calculateSeconds() const {
  using namespace std::chrono;
  const int64_t ns = duration_cast<nanoseconds>(engine().wallClock().Now().time_since_epoch()).count();
  // Nearest second, halves to the even neighbour.
  int64_t s = ns / 1'000'000'000, rest = ns % 1'000'000'000;
  if (rest < 0) rest += 1'000'000'000, --s;
  if (rest > 500'000'000 || (rest == 500'000'000 && (s & 1))) ++s;
  return ClampToInt32(s);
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
  int64_t elapsed = now - store.GetInt(ProgressKeys::LastTimeCollected, static_cast<int32_t>(now));
  if (elapsed < 0) {
    // The clock was set back past the interval start: no time has passed, and the interval
    // starts again now, so neither gems nor a countdown longer than the interval come of it.
    eng::Log::Info("GemTimer: the clock went back " + std::to_string(-elapsed) + " s; refill interval restarted");
    updateGemsUpdateTime(0);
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
  engine().store().SetInt(ProgressKeys::LastTimeCollected,
                          ClampToInt32(static_cast<int64_t>(calculateSeconds()) - reduceTime));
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
