#include "services/reward_ui.h"

#include "shell/panel_parts.h"

#include "engine/key_value_store.h"
#include "engine/log.h"
#include "engine/store_transaction.h"
#include "progress/model/coin_manager.h"
#include "shell/look.h"
#include "shell/panel_parts.h"
#include "shell/sound_manager.h"

namespace tess {

void Reward_UI::Start() {
  DailyRewardManager* manager = DailyRewardManager::instance.Get();
  if (!manager || !manager->HasCalendar()) {
    // Without the seven days of the rewards file there is nothing to offer (logged at start).
    eng::Log::Warning("Reward_UI: no daily reward calendar; the panel closes");
    if (manager) manager->selfCalled = 1;
    CloseImmediately(false);
    return;
  }
  SetStats();
  rewardButtons.clear();
  for (auto& b : buttons) rewardButtons.emplace_back(b ? b->GetComponent<eng::Button>() : nullptr);
  manager->MyStart(rewardButtons);
}

void Reward_UI::Update() {
  if (IsClosing()) return;
  if (DailyRewardManager* manager = DailyRewardManager::instance.Get())
    manager->MyUpdate(rewardButtons, timeLeftText.Get());
  ShowDayStates();
}

void Reward_UI::ShowDayStates() {
  // The claimable day is white and ringed; claimed days stay clear with their tick; the days
  // still to come are faded.
  for (auto& ref : rewardButtons) {
    eng::Button* b = ref.Get();
    if (!b) continue;
    eng::Object* o = b->gameObject();
    const bool claimed = o->ChildCount() > DailyRewardManager::kTickChild &&
                         o->GetChild(DailyRewardManager::kTickChild)->activeSelf();
    b->disabledAlpha = claimed ? 1.0f : look::kDisabledAlpha;
    if (auto* image = o->GetComponent<eng::Image>()) image->color = b->interactable ? look::kSurface : look::kSurfaceAlt;
    if (auto* ring = o->GetComponent<eng::Outline>()) ring->enabled = b->interactable;
  }
}

void Reward_UI::SetVisible(bool visible) {
  if (eng::CanvasGroup* group = cg.Get()) {
    group->alpha = visible ? 1.0f : 0.0f;
    group->blocksRaycasts = visible;
    group->interactable = visible;
  }
}

void Reward_UI::OnBackButtonPressed(bool playSound) {
  if (DailyRewardManager* manager = DailyRewardManager::instance.Get()) manager->selfCalled = 1;
  CloseAnimated(anim.Get(), kPopUpCloseState, kPopUpCloseDelay, playSound);
}

void Reward_UI::SetStats() {
  DailyRewardManager* manager = DailyRewardManager::instance.Get();
  if (!manager || !manager->HasCalendar()) return;
  const auto& days = manager->dailyRewardsList->dailyRewards;
  // Days 1 to 6 share one text each; the last day has two. The calendar has at least seven.
  const size_t k = std::min(coinsAndGemsTexts.size(), days.size() - 1);
  constexpr std::string_view coin = "Coin", coins = "Coins", gem = "Gem", gems = "Gems";
  // An amount of nothing is left out: a day without gems names its coins alone.
  for (size_t i = 0; i < k; ++i)
    if (eng::Text* t = coinsAndGemsTexts[i].Get()) {
      std::string text;
      if (days[i].coin != 0) text = std::to_string(days[i].coin) + " " + panel_parts::CountWord(days[i].coin, coin, coins);
      if (days[i].gem != 0)
        text += (text.empty() ? "" : "\n") + std::to_string(days[i].gem) + " " + panel_parts::CountWord(days[i].gem, gem, gems);
      t->text = text;
    }
  if (eng::Text* t = coinsTextDay7.Get())
    t->text = days[k].coin != 0 ? std::to_string(days[k].coin) + "\n" + panel_parts::CountWord(days[k].coin, coin, coins) : "";
  if (eng::Text* t = gemsTextDay7.Get())
    t->text = days[k].gem != 0 ? std::to_string(days[k].gem) + "\n" + panel_parts::CountWord(days[k].gem, gem, gems) : "";
}

void Reward_UI::OnCLick_RewardButton_Day_1(int dayNumber) {
  DailyRewardManager* manager = DailyRewardManager::instance.Get();
  if (!manager || !manager->HasCalendar() || dayNumber < 0 || dayNumber >= static_cast<int>(rewardButtons.size()))
    return;
  const DailyReward& reward = manager->dailyRewardsList->dailyRewards[static_cast<size_t>(dayNumber)];
  if (SoundManager* sound = SoundManager::instance.Get()) sound->Play_reward_Clip();
  // The claim and its payout land together: a kill between them neither loses the day's
  // reward nor lets the same day be claimed twice.
  eng::StoreTransaction claim(engine().store());
  manager->RewardButtonClicked(rewardButtons[static_cast<size_t>(dayNumber)].Get());
  manager->ShowGreenTicksWithSelectedRewardButtons(rewardButtons);
  if (CoinManager* wallet = CoinManager::instance.Get()) {
    wallet->UpdateCoins(reward.coin);
    wallet->UpdateGems(reward.gem, false);
  }
  if (!claim.Commit()) eng::Log::Error("Reward_UI: the daily reward claim was not stored");
}

}  // namespace tess
