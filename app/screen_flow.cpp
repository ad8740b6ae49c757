/*
 * Assigns the static hooks through which the board, progress, service and settings classes reach
 * code they don't call directly. ScreenFlow::Wire stores function pointers and captureless
 * lambdas, so a hook holds no object of its own. Hooks that need a live object look it up through
 * its `instance` when they run and do nothing, or answer null, false or nullopt, when it is
 * absent. SessionBooking is one such target: it turns the game manager's current puzzle into the
 * record the completion panel asks for.
 */
#include "app/screen_flow.h"

#include "board/board_menus.h"
#include "board/button_handler.h"
#include "board/game_manager.h"
#include "board/grid_system.h"
#include "board/play_guide.h"
#include "board/puzzle_start_popup_ui.h"
#include "content/puzzle_container.h"
#include "engine/engine.h"
#include "engine/key_value_store.h"
#include "engine/ui_components.h"
#include "progress/keys/progress_keys.h"
#include "progress/main_menu_ui.h"
#include "progress/model/coin_manager.h"
#include "progress/puzzle_complete_ui.h"
#include "progress/puzzle_selection_ui.h"
#include "progress/puzzle_set_selection_ui.h"
#include "services/daily_reward_manager.h"
#include "services/gem_timer.h"
#include "services/shop_ui.h"
#include "shell/panel.h"
#include "shell/settings_ui.h"
#include "tutorial/tutorial.h"
#include "tutorial/tutorial_manager.h"

namespace tess {

namespace {

// The completion to book: the session's set and puzzle, the puzzle's rewards as picked, and
// the tutorial being played.
std::optional<CompletionBooking> SessionBooking() {
  GameManager* gm = GameManager::instance.Get();
  if (!gm || !gm->puzzleContainer()) return std::nullopt;
  const auto& puzzles = gm->puzzleContainer()->puzzleArr;
  const int i = gm->currentPuzzleIndex();
  // The sign is tested before the cast, since a negative index cast to size_t would become a huge
  // number. An index past the last puzzle also means there is nothing to book.
  if (i < 0 || static_cast<size_t>(i) >= puzzles.size()) return std::nullopt;
  const Puzzle& puzzle = puzzles[static_cast<size_t>(i)];
  CompletionBooking booking;
  booking.set = gm->puzzleContainer()->name;
  booking.puzzle = gm->puzzleName;
  // The mode comes from the key-value store, not from the game manager, so it is whatever is
  // stored when the booking is made.
  booking.mode = ProgressKeys::ModeWord(eng::Engine::Current().store().GetString(ProgressKeys::path_of_difficulty, ""));
  booking.first = {puzzle.first_reward, puzzle.first_amount};
  booking.second = {puzzle.second_reward, puzzle.second_amount};
  booking.stars = puzzle.stars_to_be_rewarded_on_completion;
  booking.firstOfSet = i == 0;
  for (const Puzzle& p : puzzles) booking.setPuzzles.push_back(p.name);
  // If both tutorials report running, the second line overwrites the first and 2 is booked.
  if (TutorialManager::Running(1)) booking.tutorial = 1;
  if (TutorialManager::Running(2)) booking.tutorial = 2;
  return booking;
}

}  // namespace

void ScreenFlow::Wire() {
  SetTutorialRunningSource(&TutorialManager::IsTutorial);
  PlayGuide::current = []() -> PlayGuide* { return TutorialManager::instance.Get(); };

  Settings_UI::openShop = [] { Shop_UI::Show(); };
  // Unlike the assignments around it, this acts at once, so the engine must already be current
  // when Wire is called.
  Settings_UI::ApplyStoredComfort(eng::Engine::Current().store());
  Shop_UI::onClosed = [] {
    if (ButtonHandler* handler = ButtonHandler::instance.Get())
      if (eng::Button* b = handler->shopButton.Get()) b->interactable = true;
  };
  DailyRewardManager::atMainMenu = [] {
    MainMenu_UI* menu = MainMenu_UI::instance.Get();
    // A menu already queued for destruction can still be found through `instance`; the second test
    // makes it count as gone.
    return menu && !menu->gameObject()->IsDestroyPending();
  };

  PuzzleComplete_UI::currentBooking = &SessionBooking;
  PuzzleComplete_UI::hideBoardNotes = [] {
    if (GameManager* gm = GameManager::instance.Get())
      for (eng::Object* note : {gm->bannerBorder.Get(), gm->hintsUsageDescription.Get()})
        if (note) note->SetActive(false);
  };
  PuzzleComplete_UI::leaveBoard = [] {
    if (GridSystem* grid = GridSystem::instance.Get()) eng::Engine::Current().Destroy(grid->gameObject());
  };
  PuzzleComplete_UI::endTutorialGuide = [] {
    TutorialManager* tutorial = TutorialManager::instance.Get();
    if (!tutorial) return;
    if (Tutorial* guide = tutorial->currentTutorial.Get()) eng::Engine::Current().Destroy(guide->gameObject());
    // The number is reset even when no guide object was left to destroy.
    tutorial->currentTutorialNumber = -1;
  };
  BoardMenus::showMainMenu = [] { MainMenu_UI::Show(); };
  BoardMenus::anyOpen = [] {
    return static_cast<bool>(MainMenu_UI::instance) || static_cast<bool>(PuzzleSETSelection_UI::instance) ||
           static_cast<bool>(PuzzleSelection_UI::instance);
  };
  BoardMenus::puzzleListGivesWay = [] {
    if (PuzzleSelection_UI* list = PuzzleSelection_UI::instance.Get()) list->OnNextPanel();
  };
  // The main menu leaves by its back action and the set list by its next-panel action. The puzzle
  // list isn't touched here; it has the hook above.
  BoardMenus::menusGiveWay = [] {
    if (MainMenu_UI* menu = MainMenu_UI::instance.Get()) menu->OnBackButtonPressed();
    if (PuzzleSETSelection_UI* sets = PuzzleSETSelection_UI::instance.Get()) sets->OnNextPanel();
  };
  BoardMenus::openStartPopup = &PuzzleSelection_UI::OpenStartPopup;
  PuzzleSelection_UI::showStartPopup = [](const StartPopupContent* content) { PuzzleStartPopup_UI::ShowWith(content); };
  BoardMenus::showCompletion = [](const std::string& puzzleName) {
    PuzzleComplete_UI* panel = PuzzleComplete_UI::Show();
    if (eng::Text* t = panel->puzzleNameText.Get()) t->text = puzzleName;
  };
  MainMenu_UI::setTutorialMode = [](bool on) {
    if (TutorialManager* tutorial = TutorialManager::instance.Get()) tutorial->isTutorial = on;
  };

  CoinManager::startingCurrency = []() -> std::optional<Starting_Currency> {
    GameManager* gm = GameManager::instance.Get();
    if (!gm || !gm->puzzleRewards()) return std::nullopt;
    return gm->puzzleRewards()->starting_Currency;
  };
  // Only crossing the cap restarts the interval: a drop from kGemCap to kGemCap - 1 does, a
  // further drop to kGemCap - 2 leaves the running interval alone.
  CoinManager::gemsChanged = [](int32_t before, int32_t now, bool settingOnStart) {
    GemTimer* timer = GemTimer::instance.Get();
    if (!timer) return;
    // Leaving a full purse starts the refill interval at this moment.
    if (before >= CoinManager::kGemCap && now < CoinManager::kGemCap) timer->updateGemsUpdateTime(0);
    // The amount set at start is not a top-up, so it leaves the notification as it was.
    if (!settingOnStart) timer->UpdateNotificationOnTopUp(now);
  };
}

}  // namespace tess
