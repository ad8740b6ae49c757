/*
 * Drives the power-up panel: the stored control scheme, the affordability of both power-ups, and
 * the purchases. Start reads the scheme and writes the prices, then Update compares those prices
 * with the wallet on each frame, so coins gained while the panel is open take effect without any
 * event. Both buy handlers repeat the affordability check, pass the price and the power-up itself
 * to CellPurchase::Book, and leave through OnBackButtonPressed.
 */
#include "board/power_ups_ui.h"

#include "board/cell_purchase.h"
#include "board/game_manager.h"
#include "engine/key_value_store.h"
#include "progress/model/coin_manager.h"
#include "progress/keys/progress_keys.h"
#include "services/shop_ui.h"
#include "shell/look.h"
#include "shell/sound_manager.h"

namespace tess {

namespace {

void SetShown(const eng::Ref<eng::Object>& o, bool shown) {
  if (eng::Object* p = o.Get()) p->SetActive(shown);
}

// A buy button, its price and its way to the shop, by whether the coins cover the price.
bool RefreshPrice(int price, const eng::Ref<eng::Button>& buy, const eng::Ref<eng::Text>& text,
                  const eng::Ref<eng::Button>& store) {
  // Without a wallet the price counts as not covered: the buy button is disabled, the price takes
  // the danger colour and the way to the shop appears.
  CoinManager* wallet = CoinManager::instance.Get();
  const bool affordable = wallet && wallet->CoinsAvailable(price);
  if (eng::Button* b = buy.Get()) b->interactable = affordable;
  if (eng::Text* t = text.Get()) t->color = affordable ? look::kSurface : look::kDanger;
  if (eng::Button* s = store.Get()) s->gameObject()->SetActive(!affordable);
  return affordable;
}

}  // namespace

// Changes what is shown and leaves the store alone; the two click handlers write the setting
// themselves before they call this.
void PowerUps_UI::ApplyControls(bool touch) {
  if (GameManager* gm = GameManager::instance.Get()) {
    SetShown(gm->touchControls, touch);
    SetShown(gm->dPadControls, !touch);
  }
  SetShown(touchControls_SelectedImage, touch);
  SetShown(dPadControls_SelectedImage, !touch);
}

void PowerUps_UI::Start() {
  // 0 is touch and also the default, so a player who has not chosen yet starts with touch; a
  // stored 1 gives the D-pad.
  const int stored = engine().store().GetInt(ProgressKeys::controls, 0);
  ApplyControls(stored == 0);
  if (eng::Text* t = bombPowerUp_priceText.Get()) t->text = std::to_string(costOfBomb_powerUp);
  if (eng::Text* t = gridPowerUp_priceText.Get()) t->text = std::to_string(costOfGrid_powerUp);
  GameManager* gm = GameManager::instance.Get();
  // Decided once, here: a size of 10 hides the tip and 15 shows it if touch is stored. Switching
  // scheme later does not bring it back or remove it.
  SetShown(suggestionPanel, gm && gm->currPuzzleSize > 10 && stored == 0);
}

void PowerUps_UI::Update() {
  const bool bomb = RefreshPrice(costOfBomb_powerUp, bombPowerUp_BUTTON, bombPowerUp_priceText, bomb_GOTO_STORE_btn);
  const bool grid = RefreshPrice(costOfGrid_powerUp, gridPowerUp_BUTTON, gridPowerUp_priceText, grid_GOTO_STORE_btn);
  // Needs both to be out of reach. With prices of 40 and 60, a wallet of 50 still covers the bomb,
  // so the message stays hidden.
  SetShown(notEnoughCoins, !bomb && !grid);
}

void PowerUps_UI::ShowCheatButton() {
  if (GameManager* gm = GameManager::instance.Get()) SetShown(gm->cheatButton, gm->isDebugBuild);
}

void PowerUps_UI::OnBackButtonPressed() {
  if (IsClosing()) return;
  ShowCheatButton();
  CloseAnimated(anim.Get(), kPopUpCloseState, kPopUpCloseDelay);
}

void PowerUps_UI::OnClick_BOMB_() {
  GameManager* gm = GameManager::instance.Get();
  CoinManager* wallet = CoinManager::instance.Get();
  // One purchase per panel: the buttons stay on screen through the close animation. And a
  // price the coins do not cover buys nothing.
  if (IsClosing() || !gm || !wallet || !wallet->CoinsAvailable(costOfBomb_powerUp)) return;
  // Even at price 0 the callback below still runs, and the check above still asks for coins
  // covering the full price.
  const bool solvesCells = GameManager::BombBlockSide(gm->puzzle_Size) > 0;
  // A bomb that has no block to solve on this board is not charged.
  CellPurchase::Book(solvesCells ? costOfBomb_powerUp : 0, [&] {
    gm->usingBombPower = true;
    gm->Bomb_PowerUp();
    OnBackButtonPressed();
    ShowCheatButton();
  });
}

void PowerUps_UI::OnCLick_GRID_PowerUp() {
  GameManager* gm = GameManager::instance.Get();
  CoinManager* wallet = CoinManager::instance.Get();
  if (IsClosing() || !gm || !wallet || !wallet->CoinsAvailable(costOfGrid_powerUp)) return;
  // The callback captures this handler's locals by reference, so it has to run before Book
  // returns.
  CellPurchase::Book(costOfGrid_powerUp, [&] {
    gm->Use_Grid_PowerUp();
    OnBackButtonPressed();
    ShowCheatButton();
  });
}

void PowerUps_UI::OnClick_TOUCH_CONTROLS() {
  engine().store().SetInt(ProgressKeys::controls, 0);
  ApplyControls(true);
  if (GameManager* gm = GameManager::instance.Get()) gm->isTouchControlSelected = true;
  PlayButtonSound();
}

void PowerUps_UI::OnClick_DPAD_CONTROLS() {
  engine().store().SetInt(ProgressKeys::controls, 1);
  ApplyControls(false);
  if (GameManager* gm = GameManager::instance.Get()) gm->isTouchControlSelected = false;
  PlayButtonSound();
}

void PowerUps_UI::OnClick_Goto_Shop_Store() {
  PlayButtonSound();
  Shop_UI::Show();
}

void PowerUps_UI::OnClick_CloseSuggestionPanel() {
  // Closes the suggestion box through its own animator; the panel around it stays open.
  if (eng::Animator* a = animSuggestionPanel.Get()) a->Play(kPopUpCloseState);
}

}  // namespace tess
