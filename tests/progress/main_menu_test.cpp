// The main menu: the mode locks before and after both tutorials, the one-off unlock animation,
// and where each mode button leads.
#include <gtest/gtest.h>

#include "progress/main_menu_ui.h"
#include "progress/keys/progress_keys.h"
#include "progress/puzzle_selection_ui.h"
#include "progress/puzzle_set_selection_ui.h"
#include "shell/icons.h"
#include "tests/progress/browse_session.h"

namespace tess::testing {
namespace {

// Runs the main menu inside a whole game scene and checks its locks, the keys it stores, the lists
// it opens and the icons it shows. Tests put keys, set files, record lines and pictures in place
// before StartGame, since the record is read as the scene starts. The store belongs to the fixture
// and outlives the engine, so resetting the engine and calling StartGame again acts as the next
// run of the same player.
class MainMenuTest : public BrowseSession {
 protected:
  // Looked up afresh on each call, so it follows a menu that was closed and shown again. Call it
  // only while a menu is open: a mode button closes it.
  MainMenu_UI& menu() { return *MainMenu_UI::instance.Get(); }
  static bool AnyLockShown(const std::vector<eng::Ref<eng::Object>>& locks) {
    for (auto& l : locks)
      if (l && l->activeSelf()) return true;
    return false;
  }
  // Not the opposite of AnyLockShown: a half-hidden list gives true there and false here. An empty
  // list or a null entry fails, so a menu without its locks cannot pass as locked.
  static bool AllLocksShown(const std::vector<eng::Ref<eng::Object>>& locks) {
    for (auto& l : locks)
      if (!l || !l->activeSelf()) return false;
    return !locks.empty();
  }
  size_t UnlockAnimations() {
    size_t n = 0;
    for (auto& child : menu().easyButton->gameObject()->Children()) n += child->name == "ModesUnlockAnim";
    return n;
  }
};

// The open case must stay last: the store is shared by the rounds, and the keys it sets to 1 would
// still be there in a later closed round.
TEST_F(MainMenuTest, ModesOpenOnlyWhenBothTutorialsAreSolved) {
  struct Case {
    int t1, t2;
    bool open;
  } cases[] = {{0, 0, false}, {1, 0, false}, {0, 1, false}, {1, 1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "tutorial_1_solved=" << c.t1 << " tutorial_2_solved=" << c.t2);
    store.SetInt(ProgressKeys::tutorial_1_solved, c.t1);
    store.SetInt(ProgressKeys::tutorial_2_solved, c.t2);
    StartGame();
    for (auto* b : {menu().easyButton.Get(), menu().mediumButton.Get(), menu().hardButton.Get()})
      EXPECT_EQ(b->interactable, c.open);
    for (auto* locks : {&menu().lockSystem_EASY, &menu().lockSystem_MEDIUM, &menu().lockSystem_HARD}) {
      // The two checks together rule out a partly unlocked mode: closed needs every lock shown,
      // open needs none shown.
      EXPECT_EQ(AllLocksShown(*locks), !c.open);
      EXPECT_EQ(AnyLockShown(*locks), !c.open);
    }
    EXPECT_EQ(store.GetInt(ProgressKeys::is_medium_mode_unlocked, 0), c.open ? 1 : 0);
    EXPECT_EQ(store.GetInt(ProgressKeys::is_hard_mode_unlocked, 0), c.open ? 1 : 0);
    EXPECT_EQ(sound->unlock, c.open ? 1 : 0);
    // Ends this run before the next StartGame, which would otherwise build the new engine while
    // the old one still exists.
    engine.reset();
  }
}

TEST_F(MainMenuTest, TheUnlockAnimationPlaysOnceAndTheModesStayOpen) {
  store.SetInt(ProgressKeys::tutorial_1_solved, 1);
  store.SetInt(ProgressKeys::tutorial_2_solved, 1);
  StartGame();
  EXPECT_EQ(sound->unlock, 1);
  EXPECT_EQ(UnlockAnimations(), 1u);
  EXPECT_EQ(store.GetInt(ProgressKeys::hasPlayed_modes_unlock_anims, 0), 1);

  // The next menu of the same run, and the next run.
  menu().OnBackButtonPressed();
  engine->Tick();
  MainMenu_UI::Show();
  engine->Tick();
  // The same counter as before, so still 1 means that the second menu played no clip.
  EXPECT_EQ(sound->unlock, 1);
  EXPECT_EQ(UnlockAnimations(), 0u);
  engine.reset();
  StartGame();
  // StartGame adds a new counter, so a silent run reads 0 here rather than 1.
  EXPECT_EQ(sound->unlock, 0);
  EXPECT_EQ(UnlockAnimations(), 0u);
  EXPECT_TRUE(menu().hardButton->interactable);
  EXPECT_FALSE(AnyLockShown(menu().lockSystem_HARD));
}

TEST_F(MainMenuTest, ModeButtonsStoreTheFolderAndOpenTheListWithTheTutorialFlag) {
  WriteSet("Tutorials", "01_Tutorial", "Tutorial", {{"Orange Tree"}, {"Eye"}});
  WriteSet("Easy_Levels", "01_A", "A", {{"One"}});
  store.SetInt(ProgressKeys::tutorial_1_solved, 1);
  store.SetInt(ProgressKeys::tutorial_2_solved, 1);
  StartGame();
  Click(*menu().easyButton->gameObject());
  engine->Tick();
  EXPECT_EQ(store.GetString(ProgressKeys::path_of_difficulty), "Easy_Levels/");
  EXPECT_FALSE(TutorialManager::IsTutorial());
  EXPECT_FALSE(MainMenu_UI::instance);
  ASSERT_TRUE(PuzzleSETSelection_UI::instance);
  EXPECT_EQ(PuzzleSETSelection_UI::instance->puzzleTypeText->text, "Easy");
  EXPECT_FALSE(PuzzleSelection_UI::instance);

  // The tutorial passes through its set list into the first set's puzzles.
  PuzzleSETSelection_UI::instance->OnBackButtonPressed();
  engine->Tick();
  Click(*Find("MainMenu_UI/tutorialButton"));
  engine->Tick();
  EXPECT_EQ(store.GetString(ProgressKeys::path_of_difficulty), "Tutorials/");
  EXPECT_TRUE(TutorialManager::IsTutorial());
  engine->Tick();
  EXPECT_FALSE(PuzzleSETSelection_UI::instance);
  ASSERT_TRUE(PuzzleSelection_UI::instance);
  ASSERT_TRUE(gm().puzzleContainer());
  EXPECT_EQ(gm().puzzleContainer()->name, "Tutorial");
  EXPECT_EQ(gm().currentSetIndex(), 0);
  // Back from a tutorial list skips the set list.
  PuzzleSelection_UI::instance->OnBackButtonPressed();
  engine->Tick();
  EXPECT_TRUE(MainMenu_UI::instance);
  EXPECT_FALSE(PuzzleSETSelection_UI::instance);
}

// The order of the tests decides, not the place in the text: "Medium_Easy/" gives "Easy" although
// "Medium" stands first. A folder with none of the words, such as the empty one, falls back to
// "Hard".
TEST(ModeWord, TheFolderDecidesByTheFirstWordItContains) {
  EXPECT_EQ(ProgressKeys::ModeWord("Tutorials/"), "Tutorial");
  EXPECT_EQ(ProgressKeys::ModeWord("Easy_Levels/"), "Easy");
  EXPECT_EQ(ProgressKeys::ModeWord("Medium_Levels/"), "Medium");
  EXPECT_EQ(ProgressKeys::ModeWord("Hard_Levels/"), "Hard");
  EXPECT_EQ(ProgressKeys::ModeWord(""), "Hard");
  EXPECT_EQ(ProgressKeys::ModeWord("Medium_Easy/"), "Easy");
}

}  // namespace
}  // namespace tess::testing

namespace tess::testing {
namespace {

TEST_F(MainMenuTest, ModeIconsAreTheFirstRecordedPicturesOfTheirOwnMode) {
  // The Medium set's name holds "Easy", and its line comes first: it still is no Easy icon.
  WriteRecord("Medium_Easy Animals_Cat\nTutorial_Tutorial_Orange Tree\nEasy_First_Heart\nEasy_Second_Star\n");
  // A picture's name is its record line without the leading mode word: "Medium_Easy Animals_Cat"
  // leads to "Easy Animals_Cat". Each picture has its own shade, so one pixel tells which was
  // loaded.
  StorePicture("Easy Animals_Cat", 10);
  StorePicture("Tutorial_Orange Tree", 20);
  StorePicture("First_Heart", 30);
  StorePicture("Second_Star", 40);
  StartGame();
  auto shade = [](const eng::Ref<eng::Image>& icon) { return icon->sprite ? icon->sprite->pixels[0] & 0xFF : -1; };
  EXPECT_EQ(shade(menu().tutorialIconImage), 20u);
  // Easy has two recorded pictures, 30 and 40; the earlier line wins.
  EXPECT_EQ(shade(menu().easyIconImage), 30u);
  EXPECT_EQ(shade(menu().mediumIconImage), 10u);
  EXPECT_EQ(menu().easyIconImage->color, eng::Color::White());
  // No Hard line: the template's icon and tint stay.
  EXPECT_EQ(menu().hardIconImage->sprite, look::IconSprite(look::Icon::Star));
}

// Solved puzzles that open no set leave no record line, and still stand for their mode: the
// first of them in set and puzzle order, in its own mode only; a mode with none keeps its star.
TEST_F(MainMenuTest, AModeWhoseSolvedPuzzlesOpenNoSetShowsTheFirstOfThem) {
  WriteSet("Easy_Levels", "01_First", "First", {{"Heart"}, {"House"}, {"Star"}});
  WriteSet("Easy_Levels", "02_Second", "Second", {{"Boat"}, {"Fish"}});
  WriteSet("Medium_Levels", "01_Third", "Third", {{"Moon"}, {"Sun"}});
  StorePicture("Second_Fish", 50);
  StorePicture("First_Star", 60);
  StorePicture("Third_Sun", 70);
  StartGame();
  auto shade = [](const eng::Ref<eng::Image>& icon) { return icon->sprite ? icon->sprite->pixels[0] & 0xFF : -1; };
  EXPECT_EQ(shade(menu().easyIconImage), 60u);
  EXPECT_EQ(menu().easyIconImage->color, eng::Color::White());
  EXPECT_EQ(shade(menu().mediumIconImage), 70u);
  EXPECT_EQ(menu().hardIconImage->sprite, look::IconSprite(look::Icon::Star));
  // Once a set's first puzzle is recorded, its picture stands for the mode, as before.
  engine.reset();
  WriteRecord("Easy_Second_Boat\n");
  StorePicture("Second_Boat", 80);
  StartGame();
  EXPECT_EQ(shade(menu().easyIconImage), 80u);
}

TEST_F(MainMenuTest, ARecordedPuzzleWithoutItsPictureKeepsTheTemplateIcon) {
  // The line names First_Heart, but no such picture is stored in this test's fresh data folder.
  WriteRecord("Easy_First_Heart\n");
  StartGame();
  EXPECT_EQ(menu().easyIconImage->sprite, look::IconSprite(look::Icon::Star));
}

}  // namespace
}  // namespace tess::testing
