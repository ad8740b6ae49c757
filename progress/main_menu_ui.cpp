/*
 * Brings the built menu to life: Start turns the stored progress into open or locked cards and
 * picks their icons, then asks the daily reward manager for its check. The four mode buttons all
 * end in OpenMode, which swaps this panel for the set list and stores the chosen folder for it.
 * Widgets and managers are reached through references that may be empty, and an empty one is
 * skipped.
 */
#include "progress/main_menu_ui.h"

#include "engine/key_value_store.h"
#include "engine/log.h"
#include "engine/store_transaction.h"
#include "progress/list_pictures.h"
#include "progress/keys/progress_keys.h"
#include "progress/puzzle_set_selection_ui.h"
#include "services/daily_reward_manager.h"
#include "services/reward_ui.h"
#include "shell/look.h"
#include "shell/notice_ui.h"
#include "shell/sound_manager.h"

namespace tess {

namespace {

void SetInteractable(const eng::Ref<eng::Button>& button, bool on) {
  if (eng::Button* b = button.Get()) b->interactable = on;
}

void SetShown(const std::vector<eng::Ref<eng::Object>>& locks, size_t i, bool shown) {
  if (i < locks.size())
    if (eng::Object* o = locks[i].Get()) o->SetActive(shown);
}

}  // namespace

void MainMenu_UI::Start() {
  eng::KeyValueStore& store = engine().store();
  const bool tutorialsSolved = store.GetInt(ProgressKeys::tutorial_1_solved, 0) == 1 &&
                               store.GetInt(ProgressKeys::tutorial_2_solved, 0) == 1;
  if (tutorialsSolved) {
    {
      // The animation flag and the three unlocks are committed together, so the flag is not stored
      // without the modes it announces.
      eng::StoreTransaction unlock(store);
      if (store.GetInt(ProgressKeys::hasPlayed_modes_unlock_anims, 0) == 0) {
        store.SetInt(ProgressKeys::hasPlayed_modes_unlock_anims, 1);
        if (SoundManager* sound = SoundManager::instance.Get()) sound->Play_UNLOCK_Clip();
        // One animation serves all three modes.
        if (eng::Button* easy = easyButton.Get()) engine().Instantiate(unlockAnim_PF, easy->gameObject());
        // The news takes the subtitle's line, which covers no card.
        if (eng::Text* sub = subtitleText.Get()) {
          sub->text = "Modes unlocked!";
          sub->bold = true;
          sub->color = look::kInk;
        }
      }
      // Written at every start with both tutorials solved, not just at the first, so a mode whose
      // value is missing or 0 is opened again.
      store.SetInt(ProgressKeys::is_easy_mode_unlocked, 1);
      store.SetInt(ProgressKeys::is_medium_mode_unlocked, 1);
      store.SetInt(ProgressKeys::is_hard_mode_unlocked, 1);
      unlock.Commit();
    }
    // Read back from the store, not assumed. The defaults matter for a missing key: Easy then
    // counts as open, Medium and Hard as locked.
    const bool easy = store.GetInt(ProgressKeys::is_easy_mode_unlocked, 1) == 1;
    const bool medium = store.GetInt(ProgressKeys::is_medium_mode_unlocked, 0) == 1;
    const bool hard = store.GetInt(ProgressKeys::is_hard_mode_unlocked, 0) == 1;
    SetInteractable(easyButton, easy);
    SetInteractable(mediumButton, medium);
    SetInteractable(hardButton, hard);
    // Easy's length bounds the loop for all three lists, which fits because the template gives
    // each lockable card the same three objects; SetShown ignores an index past the end of a
    // shorter list.
    for (size_t i = 0; i < lockSystem_EASY.size(); ++i) {
      SetShown(lockSystem_EASY, i, !easy);
      SetShown(lockSystem_MEDIUM, i, !medium);
      SetShown(lockSystem_HARD, i, !hard);
    }
  } else {
    // Until both tutorials are solved the three modes stay shut, whatever unlock values the store
    // holds.
    for (const eng::Ref<eng::Button>* b : {&easyButton, &mediumButton, &hardButton}) SetInteractable(*b, false);
    for (size_t i = 0; i < lockSystem_EASY.size(); ++i) {
      SetShown(lockSystem_EASY, i, true);
      SetShown(lockSystem_MEDIUM, i, true);
      SetShown(lockSystem_HARD, i, true);
    }
  }

  // Each mode's icon is the picture of its earliest recorded set-opening puzzle, or, while the
  // player has solved no set's first puzzle there, of the first solved puzzle of the mode.
  // Without a stored picture the template's icon stays, rather than an empty white square.
  struct ModeIcon {
    const char* word;
    const char* folder;
    eng::Ref<eng::Image>* image;
  };
  // The words must equal the mode field of the record lines, and the folders those the click
  // handlers pass to OpenMode.
  const ModeIcon icons[] = {{"Tutorial", "Tutorials/", &tutorialIconImage},
                            {"Easy", "Easy_Levels/", &easyIconImage},
                            {"Medium", "Medium_Levels/", &mediumIconImage},
                            {"Hard", "Hard_Levels/", &hardIconImage}};
  for (const ModeIcon& mode : icons) {
    eng::Image* icon = mode.image->Get();
    if (!icon) continue;
    eng::SpritePtr picture;
    // A recorded line does not guarantee a stored picture, so the fallback below depends on the
    // picture and not on the line.
    if (auto line = ListPictures::FirstLineOfMode(mode.word)) picture = ListPictures::Picture(*line);
    if (!picture)
      if (auto name = ListPictures::FirstSolvedOfMode(mode.folder, mode.word)) picture = ListPictures::Picture(*name);
    if (picture) {
      icon->sprite = std::move(picture);
      icon->color = eng::Color::White();
    }
  }

  // A second from now the reward panel opens over the menu when a reward is ready.
  if (DailyRewardManager* daily = DailyRewardManager::instance.Get()) daily->CheckIfRewardIsReady();
}

void MainMenu_UI::OnBackButtonPressed() { CloseImmediately(false); }

void MainMenu_UI::OpenMode(const char* folder, bool tutorial) {
  OnBackButtonPressed();
  PuzzleSETSelection_UI::Show();
  // ListPictures::PuzzlePictureName takes its mode word from this key too, so the folder stored
  // here also decides the names under which pictures are looked up.
  engine().store().SetString(ProgressKeys::path_of_difficulty, folder);
  PlayButtonSound();
  // The set list reads both when it starts, after this handler.
  if (setTutorialMode) setTutorialMode(tutorial);
}

void MainMenu_UI::OnClick_TUTORIAL_Button() { OpenMode("Tutorials/", true); }
void MainMenu_UI::OnClick_EASY_Button() { OpenMode("Easy_Levels/", false); }
void MainMenu_UI::OnClick_MEDIUM_Button() { OpenMode("Medium_Levels/", false); }
void MainMenu_UI::OnClick_HARD_Button() { OpenMode("Hard_Levels/", false); }

void MainMenu_UI::OnCLick_Reward_Button() {
  // The field is cleared before the panel opens; without a manager the panel opens all the same.
  if (DailyRewardManager* daily = DailyRewardManager::instance.Get()) daily->selfCalled = 0;
  Reward_UI::Show();
  PlayButtonSound();
}

void MainMenu_UI::OnClick_Grid_Button(int) {}

// Static, so the overlay on a locked card can call it without holding the panel.
void MainMenu_UI::OnClick_LOCKED_Mode() {
  PlayButtonSound();
  Notice_UI::Tell("Locked", "Finish both tutorial puzzles first: they open Easy, Medium and Hard.");
}

}  // namespace tess
