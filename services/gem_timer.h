// The gem refill timer: one gem every 180 s of wall-clock time while the purse holds fewer
// than 10, also for time spent away; the countdown beside the gem counter; and the reminder
// for the moment the gems would be full again.
#pragma once
#include <cstdint>

#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/ui_components.h"
#include "progress/model/coin_manager.h"

namespace tess {

class GemTimer : public eng::Behaviour {
 public:
  static inline eng::Ref<GemTimer> instance;

  static constexpr int32_t kRefillSeconds = 180;
  static constexpr int32_t kGemCap = CoinManager::kGemCap;
  static constexpr const char* kReminderTitle = "Tessellane";
  static constexpr const char* kReminderText = "You've received 10 gems. Come and continue solving puzzles";

  int32_t timeToWait = 0;  // countdown and reminder interval, seconds; set by the scene
  bool hasDone = false;
  eng::Ref<eng::Text> gemTimerText;
  int32_t extraSeconds = 0;
  int32_t notificationId = -1;

  void Awake() override { instance = this; }
  void Start() override;

  // Seconds since 1970 in UTC, to the nearest second: a change of time zone or daylight
  // saving moves no refill time. Read through the clock's high-water mark, so it never goes
  // back; 64-bit, so it goes on past 2038.
  int64_t calculateSeconds() const;
  // The stored start of the refill interval: seconds as text, or the 32-bit int of older
  // stores; `fallback` when there is none.
  int64_t IntervalStart(int64_t fallback) const;
  void checkAndGiveGems();
  // The refill interval began reduceTime seconds ago.
  virtual void updateGemsUpdateTime(int reduceTime);
  void CancelNotification();
  // Moves the gems-full reminder for the new gem count.
  virtual void UpdateNotificationOnTopUp(int gems);

 private:
  void ShowCountdown(bool shown);
};

}  // namespace tess
