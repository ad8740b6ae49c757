#include "app/screen_flow.h"

#include "board/button_handler.h"
#include "board/game_manager.h"
#include "engine/ui_components.h"
#include "progress/main_menu_ui.h"
#include "progress/model/coin_manager.h"
#include "services/daily_reward_manager.h"
#include "services/gem_timer.h"
#include "services/shop_ui.h"
#include "shell/panel.h"
#include "shell/settings_ui.h"
#include "tutorial/tutorial_manager.h"

namespace tess {

void ScreenFlow::Wire() {
  SetTutorialRunningSource(&TutorialManager::IsTutorial);

  Settings_UI::openShop = [] { Shop_UI::Show(); };
  Shop_UI::onClosed = [] {
    if (ButtonHandler* handler = ButtonHandler::instance.Get())
      if (eng::Button* b = handler->shopButton.Get()) b->interactable = true;
  };
  DailyRewardManager::atMainMenu = [] {
    MainMenu_UI* menu = MainMenu_UI::instance.Get();
    return menu && !menu->gameObject()->IsDestroyPending();
  };

  CoinManager::startingCurrency = []() -> std::optional<Starting_Currency> {
    GameManager* gm = GameManager::instance.Get();
    if (!gm || !gm->puzzleRewards) return std::nullopt;
    return gm->puzzleRewards->starting_Currency;
  };
  CoinManager::gemsChanged = [](int32_t before, int32_t now, bool settingOnStart) {
    GemTimer* timer = GemTimer::instance.Get();
    if (!timer) return;
    // Leaving a full purse starts the refill interval at this moment.
    if (before >= CoinManager::kGemCap && now < CoinManager::kGemCap) timer->updateGemsUpdateTime(0);
    if (!settingOnStart) timer->UpdateNotificationOnTopUp(now);
  };
}

}  // namespace tess
