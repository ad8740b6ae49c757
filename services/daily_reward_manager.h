// The seven-day reward calendar: which day is claimable, the wait between claims on the wall
// clock, the ticks of claimed days, the countdown and the reminder, and the check that opens
// the rewards panel by itself when the main menu starts and a reward is ready.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/ui_components.h"
#include "services/daily_rewards_xml_reader.h"

namespace tess {

class DailyRewardManager : public eng::Behaviour {
 public:
  static inline eng::Ref<DailyRewardManager> instance;
  using Buttons = std::vector<eng::Ref<eng::Button>>;

  static constexpr int kTickChild = 3;  // the green tick under each day button
  // The same name as the game's other reminders.
  static constexpr const char* kReminderTitle = "Tessellane";
  static constexpr const char* kReminderText = "You have gems and coins to collect. Play now!";

  std::optional<DailyRewardsXMLReader> dailyRewardsList;
  uint64_t lastPlayClick = 0;  // 100 ns ticks since 1 January of year 1, UTC
  float timeToWait = 0;        // seconds in the scene; milliseconds once started
  int32_t buttonIndexToActive = 0;
  int32_t selfCalled = 1;      // 1: the automatic check opens the panel; 0: the player does

  // Whether the main menu is up and staying (the menus wire it).
  static inline std::function<bool()> atMainMenu;

  void Awake() override { instance = this; }
  void Start() override;

  // The rewards file gave every day the calendar shows; without it the calendar stays closed.
  bool HasCalendar() const;
  void CheckIfRewardIsReady();
  eng::Routine waitAndCheckIfRewardReady();
  void MyStart(const Buttons& rewardButtons);
  void MyUpdate(const Buttons& rewardButtons, eng::Text* timeLeftUntilNextReward);
  void DisableAllButtonsExcept(int n, const Buttons& rewardButtons);
  void RewardButtonClicked(eng::Button* buttonClicked);
  void ShowGreenTicksWithSelectedRewardButtons(const Buttons& rewardButtons);

  // Seconds until the next claim opens; below zero once it has.
  float RemainingSeconds();
  // The wall clock now, in ticks.
  uint64_t NowTicks() const;
  // "Next reward in: HH:MM:SS", hours counted whole (a wait of a day or more shows 24 and up).
  static std::string CountdownText(float remainingSeconds);
  // The reminder's delay for a wait: whole minutes and the seconds left, together the wait
  // rounded up to a whole second, so the reminder never fires before the reward is ready.
  static void ReminderDelay(float remainingSeconds, int32_t& minutes, int32_t& seconds);

 private:
  void ReplaceReminder(float remainingSeconds);
};

}  // namespace tess
