// The set list: the sets of the mode in file-name order, counts and solved marks, the first
// unsolved scroll, the set-unlock animation, the one-time mode-complete message, bad files, and
// opening a set.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/log.h"
#include "progress/list_scroll.h"
#include "progress/keys/progress_keys.h"
#include "progress/puzzle_selection_ui.h"
#include "progress/puzzle_set_selection_ui.h"
#include "progress/puzzle_set_template.h"
#include "shell/icons.h"
#include "tests/progress/browse_session.h"

namespace tess::testing {
namespace {

// Checks the list of sets for one mode: which files it accepts and in what order, what the tiles
// show, where it scrolls, what it plays or announces once, and how a press opens a set. The tests
// write set files and progress keys, store the mode's folder, then open the list, which fills the
// shared array of sets in the game manager. A tile's object name carries its index into that
// array, and a press finds the set through it. One-time effects are remembered in the store, so
// several tests open the list twice and compare.
class SetListTest : public BrowseSession {
 protected:
  // Sets "S00" ... of two puzzles each, in files 00.xml ...
  void WriteSets(const std::string& folder, int count) {
    // Two digits keep name order equal to number order for up to 100 sets; a file "100" would sort
    // before "11".
    for (int i = 0; i < count; ++i) {
      std::string n = (i < 10 ? "0" : "") + std::to_string(i);
      WriteSet(folder, n, "S" + n, {{"P1"}, {"P2"}});
    }
  }
  // The game is started only once, so a test can close the list and call this again in the same
  // run. The reference belongs to the list now open; take the new one after reopening.
  PuzzleSETSelection_UI& OpenList(const std::string& folder) {
    store.SetString(ProgressKeys::path_of_difficulty, folder);
    if (!engine) StartGame();
    PuzzleSETSelection_UI::Show();
    engine->Tick();
    return *PuzzleSETSelection_UI::instance.Get();
  }
  PuzzleSetTemplate& Tile(PuzzleSETSelection_UI& list, size_t i) {
    return *list.setsList.at(i)->GetComponent<PuzzleSetTemplate>();
  }
  float ContentY(PuzzleSETSelection_UI& list) { return list.contentPanel->rect.anchoredPosition.y; }
};

// The normal target is the tile before the first unsolved one. With 30 tiles and first unsolved 25
// that is tile 24, which still has six tiles from it to the end. With 12 tiles and first unsolved
// 9, tile 8 would leave only four, so the plan goes to the end instead and targets tile 6, the
// first of the last six. There is no plan for five tiles, for a first unsolved of 0, or for -1.
TEST(ListScrollPlan, TheTileBeforeTheFirstUnsolvedOrTheLastScreenful) {
  struct Case {
    size_t tiles;
    int firstUnsolved;
    bool scrolls;
    size_t target;
    bool goToEND;
    float duration;
  } cases[] = {
      {12, 3, true, 2, false, 1},   {12, 9, true, 6, true, 5},     {12, 0, false, 0, false, 0},
      {12, -1, false, 0, false, 0}, {5, 3, false, 0, false, 0},    {8, 7, true, 2, true, 5},
      {30, 25, true, 24, false, 20}, {30, 12, true, 11, false, 12.5f}, {6, 1, true, 0, false, 1}, {6, 2, true, 0, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.tiles << " tiles, first unsolved " << c.firstUnsolved);
    auto plan = ListScroll::PlanFor(c.tiles, c.firstUnsolved);
    ASSERT_EQ(plan.has_value(), c.scrolls);
    // The rows without a scroll end here, since an empty plan must not be read.
    if (!plan) continue;
    EXPECT_EQ(plan->target, c.target);
    EXPECT_EQ(plan->goToEND, c.goToEND);
    EXPECT_FLOAT_EQ(plan->duration, c.duration);
  }
}

TEST_F(SetListTest, CountsMarksAndScrollsToTheTileBeforeTheFirstUnsolvedSet) {
  WriteSets("Easy_Levels", 12);
  for (const char* s : {"S00", "S01", "S02"}) {
    store.SetInt(ProgressKeys::IsSetSolved(s), 1);
    store.SetInt(ProgressKeys::IsComplete(s, "P1"), 1);
    store.SetInt(ProgressKeys::IsComplete(s, "P2"), 1);
  }
  // Set 3 has its second puzzle done but not its first and has no solved key. It shows "1/2",
  // earns no tick and is the first unsolved set, which makes tile 2 the scroll target.
  store.SetInt(ProgressKeys::IsComplete("S03", "P2"), 1);
  PuzzleSETSelection_UI& list = OpenList("Easy_Levels/");
  EXPECT_EQ(list.setSolvedCount->text, "3/12");
  ASSERT_EQ(list.setsList.size(), 12u);
  ASSERT_EQ(gm().puzzleSetsInFolder_Arr().size(), 12u);
  for (size_t i = 0; i < 12; ++i) {
    SCOPED_TRACE(i);
    // The tile name is position, underscore, set name, such as "3_S03". A press reads the number
    // back, so this format must stay in step with ExtractNumber.
    EXPECT_EQ(list.setsList[i]->name, std::to_string(i) + "_" + gm().puzzleSetsInFolder_Arr()[i]->name);
    EXPECT_EQ(Tile(list, i).tickImage->activeSelf(), i < 3);
    EXPECT_EQ(Tile(list, i).SolvedMarker()->activeSelf(), i < 3);
    EXPECT_EQ(Tile(list, i).unlockStats->text, i < 3 ? "2/2" : i == 3 ? "1/2" : "0/2");
  }
  EXPECT_EQ(Tile(list, 4).titleText2->text, "S04");

  // Tile 2 comes to the top of the view, 145 units down, over one second.
  const float tile2 = PuzzleSETSelection_UI::kContentPad + 2 * (PuzzleSETSelection_UI::kTileHeight + PuzzleSETSelection_UI::kTileGap);
  const float start = ContentY(list);
  engine->RunSeconds(0.5);
  const float halfway = ContentY(list);
  // Scrolling down the list lowers the content's y, so halfway lies below the start value.
  EXPECT_LT(halfway, start);
  // Together with the first half second this makes 1.1 seconds, just past the end of the scroll,
  // so the final place can be compared exactly.
  engine->RunSeconds(0.6);
  EXPECT_FLOAT_EQ(ContentY(list), start - tile2 + 145);
}

TEST_F(SetListTest, ADragDuringTheScrollStopsItWhereThePlayerLeftIt) {
  WriteSets("Easy_Levels", 12);
  // Nine solved sets of twelve give the long scroll of 5 seconds to the end, so it is still
  // running when the drag comes half a second in.
  for (int i = 0; i < 9; ++i) store.SetInt(ProgressKeys::IsSetSolved("S0" + std::to_string(i)), 1);
  PuzzleSETSelection_UI& list = OpenList("Easy_Levels/");
  engine->RunSeconds(0.5);
  list.contentPanel->rect.anchoredPosition = {list.contentPanel->rect.anchoredPosition.x, -100};  // the player's finger
  engine->RunFrames(2);
  EXPECT_FLOAT_EQ(ContentY(list), list.contentPanel->rect.anchoredPosition.y);
  // The routine ends by setting its final place once; it does not fight the drag for 5 s.
  const float settled = ContentY(list);
  // About 1.5 seconds of the planned 5 have passed by the end of this wait. A scroll that was
  // still alive would have moved the content.
  engine->RunSeconds(1);
  EXPECT_FLOAT_EQ(ContentY(list), settled);
}

TEST_F(SetListTest, TheSetUnlockAnimationIsScheduledOnceForTheLastNewSet) {
  WriteSets("Easy_Levels", 8);
  for (int i = 0; i < 4; ++i) store.SetInt(ProgressKeys::IsSetSolved("S0" + std::to_string(i)), 1);
  PuzzleSETSelection_UI& list = OpenList("Easy_Levels/");
  EXPECT_EQ(store.GetInt(ProgressKeys::HasPlayedUnlockAnim("S00"), 0), 0);  // the first set never
  // The keys of sets 1 to 7 are stored as soon as the list opens, before anything has played.
  // Leaving early therefore does not bring the animation back on the next visit.
  for (int i = 1; i < 8; ++i) EXPECT_EQ(store.GetInt(ProgressKeys::HasPlayedUnlockAnim("S0" + std::to_string(i)), 0), 1);
  // Seven sets are new at once, but a single animation is placed, on the last of them.
  EXPECT_EQ(list.positionForUnlockAnim.Get(), list.setsList[7].Get());
  // First unsolved is 4: b = 3, one second; the animation comes at half of it, the sound 0.5 s later.
  engine->RunSeconds(0.55);
  EXPECT_TRUE(list.setsList[7]->FindDescendant("SetUnlockAnim"));
  EXPECT_EQ(sound->unlock, 0);
  // This takes the clock to 1.05 seconds. The animation came at 0.5 and the sound is due at 1.0.
  engine->RunSeconds(0.5);
  EXPECT_EQ(sound->unlock, 1);

  // The next visit lists nothing new.
  list.OnBackButtonPressed();
  engine->Tick();
  PuzzleSETSelection_UI& again = OpenList("Easy_Levels/");
  // With the keys stored there is no tile to animate, and the sound count stays at 1 even after a
  // wait longer than the first run needed.
  EXPECT_FALSE(again.positionForUnlockAnim);
  engine->RunSeconds(2);
  EXPECT_EQ(sound->unlock, 1);
}

TEST_F(SetListTest, TheModeCompleteMessageShowsOnceAndNamesItsOwnMode) {
  struct Case {
    const char* folder;
    const char* heading;
    const char* bodyEnd;
  } cases[] = {
      {"Easy_Levels", "Easy Complete!", "come back soon for more Easy Puzzles."},
      {"Medium_Levels", "Medium Complete!", "come back soon for more Medium Puzzles!"},
      {"Hard_Levels", "Hard Complete!", "Come back soon for more Hard Puzzles!"},
  };
  StartGame();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder);
    // Solved keys go by set name without the mode, so each folder needs a set name of its own.
    // With a shared name, the first pass would already mark the later modes' sets as solved.
    const std::string set = std::string("All ") + c.folder;
    WriteSet(c.folder, "01", set, {{"P1"}});
    store.SetInt(ProgressKeys::IsSetSolved(set), 1);
    PuzzleSETSelection_UI& list = OpenList(std::string(c.folder) + "/");
    EXPECT_TRUE(list.setCompletePanel->activeSelf());
    EXPECT_EQ(list.headingTxt->text, c.heading);
    EXPECT_TRUE(list.dataTxt->text.ends_with(c.bodyEnd)) << list.dataTxt->text;
    // The flag is kept per mode and is stored when the message is shown, not when it is closed.
    // ModeWord finds its word in the folder name with or without the trailing slash.
    EXPECT_EQ(store.GetInt(ProgressKeys::ContainerSolvedDisplayed(ProgressKeys::ModeWord(c.folder)), 0), 1);
    list.OnBackButtonPressed();
    engine->Tick();
    // The set is still solved at this second opening; the stored flag is what keeps the message
    // away.
    EXPECT_FALSE(OpenList(std::string(c.folder) + "/").setCompletePanel->activeSelf());
    PuzzleSETSelection_UI::instance->OnBackButtonPressed();
    engine->Tick();
  }
}

// Zero solved of zero sets must not pass for a finished mode. The key has to be absent as well: if
// it were stored now, the message would be suppressed later, when the folder has sets and they are
// solved.
TEST_F(SetListTest, AnEmptyModeFolderShowsNoCountOfSolvedAndNoCompleteMessage) {
  PuzzleSETSelection_UI& list = OpenList("Hard_Levels/");
  EXPECT_EQ(list.setSolvedCount->text, "0/0");
  EXPECT_FALSE(list.setCompletePanel->activeSelf());
  EXPECT_FALSE(store.HasKey(ProgressKeys::Hard_isContainerSolved_Displayed));
}

TEST_F(SetListTest, TheTutorialSetIsBookedAsDisplayedWithoutAMessage) {
  WriteSet("Tutorials", "01_Tutorial", "Tutorial", {{"Orange Tree"}, {"Eye"}});
  store.SetInt(ProgressKeys::IsSetSolved("Tutorial"), 1);
  PuzzleSETSelection_UI& list = OpenList("Tutorials/");
  EXPECT_FALSE(list.setCompletePanel->activeSelf());
  // The flag is stored as for the other modes, although the panel stays hidden.
  EXPECT_EQ(store.GetInt(ProgressKeys::Tutorial_isContainerSolved_Displayed, 0), 1);
}

// The files are written out of order on purpose. The three bad ones fail in different ways: cut
// off in the middle, well formed with a foreign root element, and a proper set with a difficulty
// that is no number. Each costs one log line and its own place in the list, and the good files
// around it still load.
TEST_F(SetListTest, SetsComeInFileNameOrderAndABadFileIsLeftOutWithALogLine) {
  WriteSet("Easy_Levels", "10_Ten", "Ten", {{"P"}});
  WriteSet("Easy_Levels", "02_Two", "Two", {{"P"}});
  WriteSet("Easy_Levels", "01_One", "One", {{"P"}});
  WriteRaw("Easy_Levels", "05_Broken.xml", "<set name=\"Broken\"><puzzleArr><puzzle name=\"P\"");
  WriteRaw("Easy_Levels", "06_Foreign.xml", "<default_puzzle_rewards/>");
  WriteRaw("Easy_Levels", "07_BadNumber.xml", "<set name=\"Bad\"><puzzleArr><puzzle name=\"P\" difficulty=\"x\"/></puzzleArr></set>");
  eng::Log::Clear();
  PuzzleSETSelection_UI& list = OpenList("Easy_Levels/");
  ASSERT_EQ(gm().puzzleSetsInFolder_Arr().size(), 3u);
  EXPECT_EQ(gm().puzzleSetsInFolder_Arr()[0]->name, "One");
  EXPECT_EQ(gm().puzzleSetsInFolder_Arr()[1]->name, "Two");
  EXPECT_EQ(gm().puzzleSetsInFolder_Arr()[2]->name, "Ten");
  ASSERT_EQ(list.setsList.size(), 3u);
  // The number is the position among the sets that loaded, not the 10 from the file name. Left-out
  // files leave no gaps.
  EXPECT_EQ(list.setsList[2]->name, "2_Ten");
  EXPECT_EQ(list.setSolvedCount->text, "0/3");
  EXPECT_EQ(LogCount("set list: left out"), 3u);
  EXPECT_TRUE(eng::Log::Contains("05_Broken"));
  EXPECT_TRUE(eng::Log::Contains("06_Foreign"));
}

// Digits are gathered even when letters stand between them, so "a1b2_c3" gives 12, and what
// follows the first underscore is ignored. The result -10000 means no usable index: no underscore,
// no digits before it, or a number too large for an int.
TEST(SetTileName, TheDigitsBeforeTheFirstUnderscoreAreTheSetIndex) {
  struct Case {
    const char* name;
    int index;
  } cases[] = {{"10_Set2", 10},   {"2_Reptiles", 2},       {"0_A_B", 0},   {"a1b2_c3", 12},
               {"Reptiles", -10000}, {"_5", -10000},     {"", -10000}, {"99999999999_Big", -10000}};
  for (const Case& c : cases) EXPECT_EQ(PuzzleSETSelection_UI::ExtractNumber(c.name), c.index) << c.name;
}

TEST_F(SetListTest, OpeningASetSharesItsRecordAndParsesItsPuzzles) {
  WriteSet("Easy_Levels", "01", "One", {{"P", 5}});
  WriteSet("Easy_Levels", "02", "Two", {{"Q", 10}, {"R", 15}});
  PuzzleSETSelection_UI& list = OpenList("Easy_Levels/");
  Click(*list.setsList[1].Get());
  engine->Tick();
  ASSERT_TRUE(PuzzleSelection_UI::instance);
  EXPECT_FALSE(PuzzleSETSelection_UI::instance);
  EXPECT_EQ(gm().currentSetIndex(), 1);
  // The current set is the list's own record, not a copy: what the puzzle list fills in, the
  // completion panel reads.
  EXPECT_EQ(gm().puzzleContainer().get(), gm().puzzleSetsInFolder_Arr()[1].get());
  EXPECT_EQ(gm().puzzleContainer()->puzzleArr[0].size, 10);
  EXPECT_EQ(gm().puzzleContainer()->puzzleArr[1].size, 15);
  // The file gives no price. It was zero until the puzzle list took it from the constants, and it
  // is read here through the same record the set list holds.
  EXPECT_EQ(gm().puzzleContainer()->puzzleArr[0].unlock_cost, 2);  // filled by the puzzle list
  // Back goes to a fresh set list.
  PuzzleSelection_UI::instance->OnBackButtonPressed();
  engine->Tick();
  EXPECT_TRUE(PuzzleSETSelection_UI::instance);
}

TEST_F(SetListTest, APressThatNamesNoListedSetOpensNothing) {
  WriteSet("Easy_Levels", "01", "One", {{"P"}});
  PuzzleSETSelection_UI& list = OpenList("Easy_Levels/");
  eng::Log::Clear();
  // The first name has no number, and the second points past the single listed set. The third is
  // outside the list whether or not its sign is read, since index 0 is the only valid one.
  for (const char* name : {"Reptiles", "7_Gone", "-1_Minus"}) {
    list.setsList[0]->name = name;
    Click(*list.setsList[0].Get());
    engine->Tick();
    EXPECT_TRUE(PuzzleSETSelection_UI::instance) << name;
    EXPECT_FALSE(PuzzleSelection_UI::instance) << name;
  }
  EXPECT_EQ(LogCount("no set"), 3u);
  // Called directly, the loader throws on a bad index. A press on a tile has to end in a log line
  // with the list still open instead, as the loop above checks.
  EXPECT_THROW(PuzzleSETSelection_UI::LoadPuzzlesInSet(1), std::out_of_range);
  EXPECT_THROW(PuzzleSETSelection_UI::LoadPuzzlesInSet(-10000), std::out_of_range);
  // The failed attempts must not leave a current set behind, because other screens read it.
  EXPECT_FALSE(gm().puzzleContainer());
}

// The second puzzle has an "x" in its grid. Unlike a difficulty that is no number, which drops the
// whole file from the set list, a bad grid comes to light when the set is opened and costs just
// that puzzle: its tile stays in place with the button off, so the indexes of the others do not
// shift.
TEST_F(SetListTest, ASetWithABadPuzzleOpensWithTheGoodOnesPlayable) {
  WriteRaw("Easy_Levels", "01.xml",
           "<set name=\"Mixed\" art=\"WM1\"><puzzleArr>"
           "<puzzle name=\"Good\" difficulty=\"1\"><grid>\n10000\n00000\n00000\n00000\n00000\n</grid><art>" +
               std::string(50, 'A') +
               "</art></puzzle>"
               "<puzzle name=\"Bad\" difficulty=\"1\"><grid>\n10x00\n00000\n00000\n00000\n00000\n</grid><art>" +
               std::string(50, 'A') + "</art></puzzle></puzzleArr></set>");
  PuzzleSETSelection_UI& list = OpenList("Easy_Levels/");
  // Cleared after the set list is up, so the line about the bad puzzle must come from opening the
  // set.
  eng::Log::Clear();
  Click(*list.setsList[0].Get());
  engine->Tick();
  ASSERT_TRUE(PuzzleSelection_UI::instance);
  EXPECT_EQ(gm().currentSetIndex(), 0);
  EXPECT_TRUE(eng::Log::Contains("Bad"));
  PuzzleSelection_UI& puzzles = *PuzzleSelection_UI::instance.Get();
  ASSERT_EQ(puzzles.puzzlesRectTransforrmLIST.size(), 2u);
  EXPECT_TRUE(puzzles.puzzlesRectTransforrmLIST[0]->GetComponent<eng::Button>()->interactable);
  EXPECT_FALSE(puzzles.puzzlesRectTransforrmLIST[1]->GetComponent<eng::Button>()->interactable);
}

}  // namespace
}  // namespace tess::testing

namespace tess::testing {
namespace {

TEST_F(SetListTest, SetIconsAreTheirFirstPuzzlesPicturesLoadedAScreenfulFirst) {
  WriteSets("Easy_Levels", 20);
  std::string record;
  for (int i = 0; i < 20; ++i) {
    std::string n = (i < 10 ? "0" : "") + std::to_string(i);
    if (i == 5) continue;  // set 5's first puzzle is unsolved, though its second is
    record += "Easy_S" + n + "_P1\n";
    StorePicture("S" + n + "_P1", static_cast<uint8_t>(i));
  }
  // Set 5 has a picture for its second puzzle but no record line, so its tile must keep the
  // question mark and not borrow this one.
  StorePicture("S05_P2", 99);
  WriteRecord(record);
  StartGame();
  PuzzleSETSelection_UI& list = OpenList("Easy_Levels/");
  // A tile counts as pictured once its sprite is no longer the question mark it starts with.
  auto pictured = [&](size_t i) { return Tile(list, i).puzzleSetIcon->sprite != look::IconSprite(look::Icon::Question); };
  size_t shown = 0;
  for (size_t i = 0; i < 20; ++i) shown += pictured(i);
  EXPECT_GE(shown, 4u);
  EXPECT_LE(shown, 8u);  // a screenful, and one more for each frame run so far
  EXPECT_TRUE(pictured(0));  // the top of the list, where it opens
  // One frame for each of the 20 tiles is enough for the rest of the list at one picture a frame.
  engine->RunFrames(20);
  for (size_t i = 0; i < 20; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(pictured(i), i != 5);
    if (i != 5) {
      // Each stored picture carries its set number as its shade, so a picture that landed on the
      // wrong tile would show up here.
      EXPECT_EQ(Tile(list, i).puzzleSetIcon->sprite->pixels[0] & 0xFF, i);
    }
  }
  // A second opening finds every picture kept: all of them at once.
  list.OnBackButtonPressed();
  engine->Tick();
  PuzzleSETSelection_UI& again = OpenList("Easy_Levels/");
  // No extra frames are run after this opening, so a list that loaded its pictures from the start
  // again would still be missing some.
  for (size_t i = 0; i < 20; ++i) EXPECT_EQ(Tile(again, i).puzzleSetIcon->sprite != look::IconSprite(look::Icon::Question), i != 5);
}

// Set names key the progress: a second file of a mode with a name already listed would share
// the first one's progress, so it is left out with a log line; other modes may reuse a name.
TEST_F(SetListTest, ASecondSetOfOneNameInAModeIsLeftOut) {
  WriteSet("Easy_Levels/", "01", "Garden", {{"P1"}});
  WriteSet("Easy_Levels/", "02", "Garden", {{"P2"}});
  WriteSet("Easy_Levels/", "03", "Orchard", {{"P3"}});
  eng::Log::Clear();
  PuzzleSETSelection_UI& list = OpenList("Easy_Levels/");
  // The first file in name order keeps the name "Garden", with its puzzle "P1", and "Orchard"
  // moves up to index 1.
  EXPECT_EQ(list.setsList.size(), 2u);
  EXPECT_EQ(LogCount("Easy_Levels/02: its set name \"Garden\" is already taken"), 1u);
  ASSERT_EQ(gm().puzzleSetsInFolder_Arr().size(), 2u);
  EXPECT_EQ(gm().puzzleSetsInFolder_Arr()[0]->puzzleArr.front().name, "P1");
  EXPECT_EQ(gm().puzzleSetsInFolder_Arr()[1]->name, "Orchard");
}

}  // namespace
}  // namespace tess::testing
