#include "board/grid_system.h"

#include <string>

#include "board/board_template.h"
#include "board/cell_purchase.h"
#include "board/game_manager.h"
#include "board/hints_holder_grid_system.h"
#include "engine/engine.h"
#include "progress/model/coin_manager.h"
#include "services/shop_ui.h"
#include "shell/look.h"
#include "shell/sound_manager.h"
#include "board/play_guide.h"

namespace tess {

namespace {

void PlayButton() {
  if (SoundManager* s = SoundManager::instance.Get()) s->Play_button_Clip();
}

// A pulse is switched off at rest: a disabled animator would otherwise hold the pose it had.
void StopPulse(eng::Animator& anim) {
  anim.enabled = false;
  anim.playing = false;
  anim.current.clear();
  anim.elapsed = 0;
}

bool IsRowStrip(const eng::Object& strip) { return strip.name.find("Row") != std::string::npos; }

}  // namespace

void GridSystem::Start() {
  if (hintButtonPriceText) hintButtonPriceText->text = std::to_string(hintButtonCost);
  if (GameManager* gm = GameManager::instance.Get())
    if (eng::Object* cheat = gm->cheatButton.Get())
      if (auto* button = cheat->GetComponent<eng::Button>()) {
        // One board at a time: the cheat acts on this board, not on the boards before it.
        button->onClick.RemoveAll();
        eng::Ref<GridSystem> self(this);
        button->onClick.Add("GridSystem.OnClick_CHEAT_Button", [self] {
          if (GridSystem* g = self.Get()) g->OnClick_CHEAT_Button();
        });
      }
  if (PlayGuide::IsGuiding()) SetHintButtonShown(false);
}

void GridSystem::Update() {
  RefreshHintButton();
  FollowCursor();
}

void GridSystem::RefreshHintButton() {
  CoinManager* wallet = CoinManager::instance.Get();
  const bool affordable = wallet && wallet->CoinsAvailable(hintButtonCost);
  GameManager* gm = GameManager::instance.Get();
  // The win locks the button; the price check must not open it again on the next frame.
  const bool won = gm && gm->hasGameWon();
  if (eng::Button* b = hintButton.Get()) b->interactable = affordable && !won;
  if (eng::Text* t = hintButtonPriceText.Get()) t->color = affordable ? look::kSurface : look::kDanger;
  // The way to the shop goes with the hint button: not in the tutorials.
  eng::Object* activator = hintActivatorButton.Get();
  const bool shown = !activator || activator->activeSelf();
  if (eng::Button* s = hintButton_Goto_STORE.Get()) s->gameObject()->SetActive(!affordable && shown);
}

void GridSystem::SetHintButtonShown(bool shown) {
  if (eng::Object* o = hintActivatorButton.Get()) o->SetActive(shown);
}

void GridSystem::OnDestroy() {
  // Leaving the board (Continue, a scene reload) ends what belonged to it.
  GridSystem* live = instance.Get();
  if (live && live != this) return;
  if (GameManager* gm = GameManager::instance.Get()) gm->EndBoardRoutines();
}

bool GridSystem::HintModeArmed() const {
  const GameManager* gm = GameManager::instance.Get();
  const eng::Object* d = gm ? gm->hintsUsageDescription.Get() : nullptr;
  return gm && gm->usingHints && d && d->activeSelf();
}

bool GridSystem::LeaveHintMode() {
  if (!HintModeArmed()) return false;
  GameManager* gm = GameManager::instance.Get();
  gm->usingHints = false;
  if (eng::Object* d = gm->hintsUsageDescription.Get()) d->SetActive(false);
  StopBoardRoutines();
  return true;
}

void GridSystem::OnClick_HINT_Button() {
  if (LeaveHintMode()) {
    PlayButton();
    return;
  }
  StopAllRoutines();
  GameManager* gm = GameManager::instance.Get();
  if (!gm) return;
  gm->usingHints = true;
  if (eng::Object* d = gm->hintsUsageDescription.Get()) d->SetActive(true);
  for (const auto* strips : {&leftHints_Holder, &topHints_Holder})
    for (const eng::Ref<eng::Object>& ref : *strips) {
      eng::Object* strip = ref.Get();
      if (!strip) continue;
      strip->SetActive(false);
      strip->SetActive(true);
      auto* anim = strip->GetComponent<eng::Animator>();
      if (!anim) continue;
      StopPulse(*anim);  // a pulse cut short by the stop above
      auto* button = strip->GetComponent<eng::Button>();
      if (!button || !button->interactable) continue;
      anim->enabled = true;
      anim->Play(kPulseState);
      StartRoutine("waitAndDisableAnim", waitAndDisableAnim(anim));
    }
}

void GridSystem::StopBoardRoutines() {
  StopAllRoutines();
  for (const auto* strips : {&leftHints_Holder, &topHints_Holder})
    for (const eng::Ref<eng::Object>& ref : *strips)
      if (eng::Object* strip = ref.Get())
        if (auto* anim = strip->GetComponent<eng::Animator>()) StopPulse(*anim);
}

eng::Routine GridSystem::waitAndDisableAnim(eng::Ref<eng::Animator> anim) {
  co_await eng::WaitSeconds{kPulseSeconds};
  if (eng::Animator* a = anim.Get()) StopPulse(*a);
}

bool GridSystem::IsStripOfThisBoard(const eng::Object* o) const {
  if (!o) return false;
  for (const auto* strips : {&leftHints_Holder, &topHints_Holder})
    for (const eng::Ref<eng::Object>& ref : *strips)
      if (ref.Get() == o) return true;
  return false;
}

void GridSystem::OnClick_OutsideGrid_BlueBar() {
  GameManager* gm = GameManager::instance.Get();
  if (!gm || !gm->usingHints) return;
  eng::Object* strip = engine().currentSelectedObject.Get();
  if (!IsStripOfThisBoard(strip)) return;
  auto* holder = strip->GetComponent<HintsHolder_GridSystem>();
  eng::Object* grey = holder ? holder->greyImage.Get() : nullptr;
  if (grey && grey->activeSelf()) return;  // finished, or the clue is 0
  auto* button = strip->GetComponent<eng::Button>();
  if (button && !button->interactable) return;  // hinted already
  // The price is taken after the hint starts; a balance that does not cover it buys nothing,
  // so several quick taps cannot take the coins below zero.
  CoinManager* wallet = CoinManager::instance.Get();
  if (!wallet || !wallet->CoinsAvailable(hintButtonCost)) return;

  if (SoundManager* s = SoundManager::instance.Get()) s->Play_hint_Clip();
  if (eng::Object* d = gm->hintsUsageDescription.Get()) d->SetActive(false);
  if (auto* anim = strip->GetComponent<eng::Animator>()) StopPulse(*anim);
  if (button) button->interactable = false;
  const bool isRow = IsRowStrip(*strip);
  const int n = GameManager::ExtractNumber(strip->name) - 1;
  gm->session.SetStrip(isRow, n, StripMark::hinted);
  BoardTemplate::PaintHinted(*strip, gm->hintBorderColor);
  if (grey) grey->SetActive(false);
  // The price and the hint it buys (the locked strip, the line owed) are stored together.
  CellPurchase::Book(hintButtonCost, [&] { gm->UseHint(n, isRow); });
}

void GridSystem::OnClick_Goto_Shop_Store() {
  PlayButton();
  Shop_UI::Show();
}

void GridSystem::OnClick_CHEAT_Button() {
  PlayButton();
  StartRoutine("waitAndCallCheat", waitAndCallCheat());
}

eng::Routine GridSystem::waitAndCallCheat() {
  if (GameManager* gm = GameManager::instance.Get()) gm->usingHints = true;
  for (const eng::Ref<eng::Object>& ref : topHints_Holder) {
    GameManager* gm = GameManager::instance.Get();
    if (!gm) co_return;
    eng::Object* strip = ref.Get();
    if (gm->usingHints && strip) {
      if (auto* button = strip->GetComponent<eng::Button>()) button->interactable = false;
      gm->session.SetStrip(IsRowStrip(*strip), GameManager::ExtractNumber(strip->name) - 1, StripMark::hinted);
      gm->UseHint_CHEATING(GameManager::ExtractNumber(strip->name) - 1, IsRowStrip(*strip));
      BoardTemplate::PaintHinted(*strip, gm->hintBorderColor);
    }
    co_await eng::NextFrame{};
  }
  if (GameManager* gm = GameManager::instance.Get()) gm->usingHints = false;
}

}  // namespace tess
