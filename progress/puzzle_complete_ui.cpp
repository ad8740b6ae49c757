/*
 * Runs the completion panel from booking to exit. Start books the solved puzzle through
 * CompletionBooking, and the amounts and events follow only after the commit. The booking stays in
 * booking_ so that a rewarded ad can later pay its second reward, and isDoubleRewardGranted holds
 * that to one grant. Continue chooses the next screen from the tutorial keys in the store and from
 * shouldPlayUnlockSetAnimation, both of which the booking has set by then.
 */
#include "progress/puzzle_complete_ui.h"

#include "engine/key_value_store.h"
#include "engine/log.h"
#include "progress/keys/progress_keys.h"
#include "services/ads_manager.h"
#include "services/analytics_events.h"
#include "progress/main_menu_ui.h"
#include "shell/panel_parts.h"
#include "progress/puzzle_selection_ui.h"
#include "progress/puzzle_set_selection_ui.h"

namespace tess {

namespace {

void SetShown(const eng::Ref<eng::Object>& o, bool shown) {
  if (eng::Object* p = o.Get()) p->SetActive(shown);
}
void SetText(const eng::Ref<eng::Text>& t, const std::string& text) {
  if (eng::Text* p = t.Get()) p->text = text;
}

}  // namespace

void PuzzleComplete_UI::Start() {
  if (AdsManager* ads = AdsManager::Instance.Get()) ads->HideBannerAd();
  if (hideBoardNotes) hideBoardNotes();
  BookCompletion();
}

void PuzzleComplete_UI::BookCompletion() {
  std::optional<CompletionBooking> session = currentBooking ? currentBooking() : std::nullopt;
  if (!session) {
    eng::Log::Error("PuzzleComplete_UI: no current puzzle; nothing booked");
    return;
  }
  // Kept in the member because GiveReward needs the rewards long after this call; session is moved
  // from and must not be read below.
  booking_ = std::move(*session);
  const CompletionBooking::Outcome outcome = booking_->Book(engine().store());
  // Without a commit the panel shows no amount and sends no event, so neither reports a win that
  // the store does not hold.
  if (!outcome.committed) return;
  ShowPaid(outcome.paid);
  SetText(starsText, "x" + std::to_string(outcome.stars));
  shouldPlayUnlockSetAnimation = outcome.setSolved;
  // Sent once the booking has committed: tutorial, level (first completion), set.
  if (booking_->tutorial == 1 || booking_->tutorial == 2)
    AnalyticsEvents::Send(AnalyticsEvents::TutorialPuzzleCompleted(booking_->tutorial));
  if (!outcome.repeat)
    AnalyticsEvents::Send(AnalyticsEvents::LevelAchieved(booking_->set, booking_->puzzle, outcome.paid.kind == "coin",
                                                         outcome.paid.amount));
  if (outcome.setSolved) AnalyticsEvents::Send(AnalyticsEvents::SetCompleted(booking_->set));
}

void PuzzleComplete_UI::ShowPaid(const CompletionBooking::Reward& paid) {
  // The same rule as CompletionBooking::Pay: any kind but "coin" is gems, so the icon matches the
  // balance that was paid.
  const bool coins = paid.kind == "coin";
  // The template starts both icons hidden. This one is only ever turned on, so a bonus in the
  // other currency appears beside the first payout.
  SetShown(coins ? coinIcon : gemIcon, true);
  SetText(coins ? coinText : gemText, "x" + std::to_string(paid.amount));
}

void PuzzleComplete_UI::GiveReward(bool adReward) {
  // The completion payout is the booking (BookCompletion); the bonus pays the second reward
  // once more: no stars, no key, no event.
  if (!adReward || !booking_) return;
  if (booking_->BookBonus(engine().store())) ShowPaid(booking_->second);
}

void PuzzleComplete_UI::Update() {
  AdsManager* ads = AdsManager::Instance.Get();
  // Worked out on every update because an ad can finish loading while the panel is open.
  if (eng::Button* b = rewardAdButton.Get()) b->interactable = ads && ads->IsRewardedAdLoaded() && !isDoubleRewardGranted;
}

void PuzzleComplete_UI::ShowRewardAd() {
  PlayButtonSound();
  AdsManager* ads = AdsManager::Instance.Get();
  if (!ads) return;
  // The ad's callback can run after the panel has gone, so it holds a Ref and tests it instead of
  // capturing this.
  eng::Ref<PuzzleComplete_UI> self(this);
  ads->ShowRewardedVideoAd([self] {
    if (PuzzleComplete_UI* panel = self.Get()) panel->GrantRewardedAd(2);
  });
}

// ShowRewardAd passes 2, so the loop runs for i = 1 alone and pays one bonus.
void PuzzleComplete_UI::GrantRewardedAd(int multiplayer) {
  if (!isDoubleRewardGranted) {
    // Set before the payout, so a second callback pays nothing.
    isDoubleRewardGranted = true;
    // multiplayer - 1 payouts, counted wide so that no value can overflow.
    for (int64_t i = 1; i < static_cast<int64_t>(multiplayer); ++i) GiveReward(true);
  }
  AdsManager* ads = AdsManager::Instance.Get();
  if (eng::Button* b = rewardAdButton.Get()) b->interactable = ads && ads->IsRewardedAdLoaded() && !isDoubleRewardGranted;
}

void PuzzleComplete_UI::OnClick_CONTINUE_Btn() {
  if (leaveBoard) leaveBoard();
  PlayButtonSound();
  eng::KeyValueStore& store = engine().store();
  if (TutorialRunning()) {
    if (endTutorialGuide) endTutorialGuide();
    // With both tutorials solved and the modes' unlock animations not yet marked as played, the
    // way leads to the main menu; after only one tutorial it falls through to the lists below.
    if (store.GetInt(ProgressKeys::tutorial_1_solved, 0) == 1 && store.GetInt(ProgressKeys::tutorial_2_solved, 0) == 1 &&
        store.GetInt(ProgressKeys::hasPlayed_modes_unlock_anims, 0) == 0) {
      MainMenu_UI::Show();
      OnBackButtonPressed();
      return;
    }
  }
  // True only when this very booking solved the set; replaying a puzzle of a set already solved
  // returns to the puzzle list.
  if (shouldPlayUnlockSetAnimation)
    PuzzleSETSelection_UI::Show();
  else
    PuzzleSelection_UI::Show();
  OnBackButtonPressed();
}

void PuzzleComplete_UI::OnBackButtonPressed() { CloseAnimated(anim.Get(), kPopUpCloseState, kPopUpCloseDelay); }

}  // namespace tess
