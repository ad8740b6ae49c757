#include "progress/puzzle_complete_ui.h"

#include "board/game_manager.h"
#include "board/grid_system.h"
#include "engine/key_value_store.h"
#include "engine/log.h"
#include "engine/store_transaction.h"
#include "progress/model/coin_manager.h"
#include "progress/keys/progress_keys.h"
#include "progress/model/picture_store.h"
#include "progress/model/txt_operations.h"
#include "services/ads_manager.h"
#include "progress/main_menu_ui.h"
#include "shell/panel_parts.h"
#include "progress/puzzle_selection_ui.h"
#include "progress/puzzle_set_selection_ui.h"
#include "tutorial/tutorial.h"
#include "tutorial/tutorial_manager.h"

namespace tess {

namespace {

void SetShown(const eng::Ref<eng::Object>& o, bool shown) {
  if (eng::Object* p = o.Get()) p->SetActive(shown);
}
void SetText(const eng::Ref<eng::Text>& t, const std::string& text) {
  if (eng::Text* p = t.Get()) p->text = text;
}

}  // namespace

const Puzzle* PuzzleComplete_UI::CurrentPuzzle() const {
  GameManager* gm = GameManager::instance.Get();
  if (!gm || !gm->puzzleContainer) return nullptr;
  const auto& puzzles = gm->puzzleContainer->puzzleArr;
  const int i = gm->currentPuzzleIndex;
  if (i < 0 || static_cast<size_t>(i) >= puzzles.size()) return nullptr;
  return &puzzles[static_cast<size_t>(i)];
}

std::string PuzzleComplete_UI::PuzzleName() const {
  eng::Text* t = puzzleNameText.Get();
  return t ? t->text : std::string();
}

void PuzzleComplete_UI::Start() {
  if (AdsManager* ads = AdsManager::Instance.Get()) ads->HideBannerAd();
  if (GameManager* gm = GameManager::instance.Get()) {
    SetShown(gm->bannerBorder, false);
    SetShown(gm->hintsUsageDescription, false);
  }
  BookCompletion();
}

void PuzzleComplete_UI::BookCompletion() {
  if (!CurrentPuzzle()) {
    eng::Log::Error("PuzzleComplete_UI: no current puzzle; nothing booked");
    return;
  }
  pendingEvents_.clear();
  eng::KeyValueStore& store = engine().store();
  bool committed = false;
  try {
    // Coins paid and the puzzle marked complete land together or not at all: a kill between
    // them would otherwise pay the first reward again at the next completion.
    eng::StoreTransaction booking(store);
    GiveReward(false);
    CheckSetSolved();
    committed = booking.Commit();
  } catch (...) {
    ReloadWallet();
    throw;
  }
  if (!committed) {
    eng::Log::Error("PuzzleComplete_UI: the completion could not be stored; nothing was booked");
    ReloadWallet();
    shouldPlayUnlockSetAnimation = false;
    pendingEvents_.clear();
    return;
  }
  for (const AnalyticsEvents::Event& e : pendingEvents_) AnalyticsEvents::Send(e);
  pendingEvents_.clear();
}

void PuzzleComplete_UI::ReloadWallet() {
  CoinManager* wallet = CoinManager::instance.Get();
  if (!wallet) return;
  eng::KeyValueStore& store = engine().store();
  wallet->stars = store.GetInt(ProgressKeys::stars_InGame, wallet->stars);
  wallet->coins = store.GetInt(ProgressKeys::coins_InGame, wallet->coins);
  wallet->gems = store.GetInt(ProgressKeys::gems_InGame, wallet->gems);
  SetText(wallet->starsText, std::to_string(wallet->stars));
  SetText(wallet->coinsText, std::to_string(wallet->coins));
  SetText(wallet->gemsText, std::to_string(wallet->gems));
}

void PuzzleComplete_UI::Pay(const std::string& kind, int32_t amount) {
  CoinManager* wallet = CoinManager::instance.Get();
  if (kind == "coin") {
    if (wallet) wallet->UpdateCoins(amount);
    SetShown(coinIcon, true);
    SetText(coinText, "x" + std::to_string(amount));
  } else {
    if (wallet) wallet->UpdateGems(amount, false);
    SetShown(gemIcon, true);
    SetText(gemText, "x" + std::to_string(amount));
  }
}

void PuzzleComplete_UI::GiveReward(bool adReward) {
  const Puzzle* puzzle = CurrentPuzzle();
  GameManager* gm = GameManager::instance.Get();
  if (!puzzle || !gm) return;
  eng::KeyValueStore& store = engine().store();
  const std::string S = gm->puzzleContainer->name, P = PuzzleName();

  if (adReward) {
    // The bonus is the second reward once more: no stars, no key, no event.
    Pay(puzzle->second_reward, puzzle->second_amount);
    return;
  }

  TutorialManager* tutorial = TutorialManager::instance.Get();
  if (tutorial && tutorial->isTutorial && (tutorial->currentTutorialNumber == 1 || tutorial->currentTutorialNumber == 2)) {
    const int t = tutorial->currentTutorialNumber;
    store.SetInt(t == 1 ? ProgressKeys::tutorial_1_solved : ProgressKeys::tutorial_2_solved, 1);
    pendingEvents_.push_back(AnalyticsEvents::TutorialPuzzleCompleted(t));
  }

  const int32_t stars = puzzle->stars_to_be_rewarded_on_completion;
  const bool completedBefore = store.GetInt(ProgressKeys::IsComplete(S, P), 0) != 0;
  if (completedBefore) {
    Pay(puzzle->second_reward, puzzle->second_amount);
  } else {
    Pay(puzzle->first_reward, puzzle->first_amount);
    pendingEvents_.push_back(AnalyticsEvents::LevelAchieved(S, P, puzzle->first_reward == "coin", puzzle->first_amount));
  }

  if (gm->currentPuzzleIndex == 0) {
    const std::string M = ProgressKeys::ModeWord(store.GetString(ProgressKeys::path_of_difficulty, ""));
    const std::string name = M + "_" + PictureStore::PictureName(S, P);
    const std::string savedKey = ProgressKeys::IsSavedInFile(M, S, P);
    if (store.GetInt(savedKey, 0) == 0) {
      TXT_Operations* record = TXT_Operations::instance.Get();
      // A line already there was appended by a booking that was cut off before it committed.
      bool inFile = record && record->Contains(name);
      if (record && !inFile) inFile = record->WriteToFile(name);
      // The key says the line is on disk, so it is set only once it is.
      if (inFile) store.SetInt(savedKey, 1);
    }
  }

  store.SetInt(ProgressKeys::IsComplete(S, P), 1);
  if (CoinManager* wallet = CoinManager::instance.Get()) wallet->UpdateStars(stars);
  SetText(starsText, "x" + std::to_string(stars));
}

void PuzzleComplete_UI::CheckSetSolved() {
  GameManager* gm = GameManager::instance.Get();
  if (!gm || !gm->puzzleContainer) return;
  eng::KeyValueStore& store = engine().store();
  const std::string& S = gm->puzzleContainer->name;
  for (const Puzzle& p : gm->puzzleContainer->puzzleArr)
    if (store.GetInt(ProgressKeys::IsComplete(S, p.name), 0) == 0) return;
  if (store.GetInt(ProgressKeys::IsSetSolved(S), 0) != 0) return;
  store.SetInt(ProgressKeys::IsSetSolved(S), 1);
  pendingEvents_.push_back(AnalyticsEvents::SetCompleted(S));
  shouldPlayUnlockSetAnimation = true;
}

void PuzzleComplete_UI::Update() {
  AdsManager* ads = AdsManager::Instance.Get();
  if (eng::Button* b = rewardAdButton.Get()) b->interactable = ads && ads->IsRewardedAdLoaded() && !isDoubleRewardGranted;
}

void PuzzleComplete_UI::ShowRewardAd() {
  PlayButtonSound();
  AdsManager* ads = AdsManager::Instance.Get();
  if (!ads) return;
  eng::Ref<PuzzleComplete_UI> self(this);
  ads->ShowRewardedVideoAd([self] {
    if (PuzzleComplete_UI* panel = self.Get()) panel->GrantRewardedAd(2);
  });
}

void PuzzleComplete_UI::GrantRewardedAd(int multiplayer) {
  if (!isDoubleRewardGranted) {
    isDoubleRewardGranted = true;
    eng::StoreTransaction bonus(engine().store());
    // multiplayer - 1 payouts, counted wide so that no value can overflow.
    for (int64_t i = 1; i < static_cast<int64_t>(multiplayer); ++i) GiveReward(true);
    if (!bonus.Commit()) ReloadWallet();
  }
  AdsManager* ads = AdsManager::Instance.Get();
  if (eng::Button* b = rewardAdButton.Get()) b->interactable = ads && ads->IsRewardedAdLoaded() && !isDoubleRewardGranted;
}

void PuzzleComplete_UI::OnClick_CONTINUE_Btn() {
  if (GridSystem* grid = GridSystem::instance.Get()) engine().Destroy(grid->gameObject());
  PlayButtonSound();
  eng::KeyValueStore& store = engine().store();
  TutorialManager* tutorial = TutorialManager::instance.Get();
  if (tutorial && tutorial->isTutorial) {
    if (Tutorial* overlay = tutorial->currentTutorial.Get()) engine().Destroy(overlay->gameObject());
    tutorial->currentTutorialNumber = -1;
    if (store.GetInt(ProgressKeys::tutorial_1_solved, 0) == 1 && store.GetInt(ProgressKeys::tutorial_2_solved, 0) == 1 &&
        store.GetInt(ProgressKeys::hasPlayed_modes_unlock_anims, 0) == 0) {
      MainMenu_UI::Show();
      OnBackButtonPressed();
      return;
    }
  }
  if (shouldPlayUnlockSetAnimation)
    PuzzleSETSelection_UI::Show();
  else
    PuzzleSelection_UI::Show();
  OnBackButtonPressed();
}

void PuzzleComplete_UI::OnBackButtonPressed() { CloseAnimated(anim.Get(), kPopUpCloseState, kPopUpCloseDelay); }

}  // namespace tess
