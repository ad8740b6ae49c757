// The daily rewards panel: seven day buttons with their amounts and ticks, the countdown to
// the next reward, and the claim. The calendar's rules are DailyRewardManager's.
#pragma once
#include <vector>

#include "engine/engine.h"
#include "engine/ui_components.h"
#include "services/daily_reward_manager.h"
#include "shell/panel.h"

namespace tess {

class Reward_UI : public Panel<Reward_UI> {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/Rewards Panel_UI";

  std::vector<eng::Ref<eng::Object>> buttons;  // days 1 to 7
  std::vector<eng::Ref<eng::Text>> coinsAndGemsTexts;  // days 1 to 6
  eng::Ref<eng::Text> coinsTextDay7;
  eng::Ref<eng::Text> gemsTextDay7;
  DailyRewardManager::Buttons rewardButtons;  // built at start, in day order
  eng::Ref<eng::Text> timeLeftText;
  eng::Ref<eng::CanvasGroup> cg;  // invisible until the manager decides to show the panel
  eng::Ref<eng::Animator> anim;

  void Start() override;
  void Update() override;
  void OnBackButtonPressed(bool playSound);
  void SetStats();
  void OnCLick_RewardButton_Day_1(int dayNumber);
  // Shows or hides the whole panel; a hidden panel takes no taps either.
  void SetVisible(bool visible);

  static void RegisterTemplate(eng::Engine& engine);

 private:
  void ShowDayStates();
};

}  // namespace tess
