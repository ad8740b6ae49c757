// The puzzle list: tiles locked, open and solved with their prices and rewards from the
// constants, the start popup each opens, the first-play charge, and puzzles the constants miss.
#include <gtest/gtest.h>

#include "board/puzzle_start_popup_ui.h"
#include "content/puzzle_rewards.h"
#include "progress/model/coin_manager.h"
#include "progress/keys/progress_keys.h"
#include "progress/puzzle_selection_ui.h"
#include "progress/puzzle_set_selection_ui.h"
#include "progress/puzzle_template.h"
#include "tests/progress/browse_session.h"

namespace tess::testing {
namespace {

// Drives the puzzle list of one Easy set through the real screens and checks what its tiles and
// start popup read from progress keys, reward constants and the set file. OpenSet writes the file,
// enters through the set list and leaves the shared set record in the game manager, which the tile
// and popup checks then rely on. Tiles take their state from the store when the list is built, so
// a key stored later shows on them after the list is opened again. One test needs no screens and
// feeds the constants to a bare puzzle record.
class PuzzleListTest : public BrowseSession {
 protected:
  // Opens set "Set" of the Easy folder through the set list.
  PuzzleSelection_UI& OpenSet(const std::vector<PuzzleSpec>& puzzles) {
    WriteSet("Easy_Levels", "01", "Set", puzzles);
    store.SetString(ProgressKeys::path_of_difficulty, "Easy_Levels/");
    // The game starts here unless the test has already started it, so keys and pictures a test
    // stores before OpenSet are in place when the tiles are built.
    if (!engine) StartGame();
    PuzzleSETSelection_UI::Show();
    engine->Tick();
    // The helper writes a single set, so its tile is number 0 and pressing it opens the puzzle
    // list.
    Click(*PuzzleSETSelection_UI::instance->setsList.at(0).Get());
    engine->Tick();
    return *PuzzleSelection_UI::instance.Get();
  }
  // Looks the tile up in whichever list is open now, so call it again after the list is reopened;
  // a reference from an earlier list must not be kept. An index past the end throws from at().
  PuzzleTemplate& Tile(size_t i) {
    return *PuzzleSelection_UI::instance->puzzlesRectTransforrmLIST.at(i)->GetComponent<PuzzleTemplate>();
  }
  // A missing object counts as off, so a false result means either hidden or not there.
  static bool On(const eng::Ref<eng::Object>& o) { return o && o->activeSelf(); }
  // The popup exists as soon as the click returns, with no frame in between. The result is
  // dereferenced at once, so press only tiles that do open a popup; for a shut tile, check
  // OpenStartPopup instead.
  PuzzleStartPopup_UI& Press(size_t i) {
    Click(*PuzzleSelection_UI::instance->puzzlesRectTransforrmLIST.at(i).Get());
    return *PuzzleStartPopup_UI::instance.Get();
  }
  const Puzzle& Record(size_t i) { return gm().puzzleContainer()->puzzleArr.at(i); }
};

// The row below reads: side 10, difficulty 2, price 3, first reward 40 coins, second reward 20
// coins, 4 stars. A zero amount or price counts as not given, and kind, amount and price are
// filled in separately. So "Gem" with amount 0 becomes 40 gems at price 3, while "GEM" with amount
// 5 keeps its 5.
TEST(FillFromConstants, TheFileKeepsWhatItGivesAndTheRowFillsTheRest) {
  PuzzleRewards rewards;
  rewards.puzzleConstants.push_back({10, 2, 3, "coin", 40, "coin", 20, 4});
  struct Case {
    const char* first;
    int firstAmount;
    int unlock;
    const char* wantFirst;
    int wantFirstAmount;
    int wantUnlock;
  } cases[] = {
      {"", 0, 0, "coin", 40, 3},        // nothing in the file
      {"Gem", 0, 0, "gem", 40, 3},      // its own kind, any case
      {"Coin", 7, 9, "coin", 7, 9},     // kept, and pays coins like "coin"
      {"stars", 0, 0, "coin", 40, 3},   // not a currency: the row's
      {"GEM", 5, 0, "gem", 5, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first);
    Puzzle p;
    p.size = 10;
    p.difficulty = 2;
    p.first_reward = c.first;
    p.first_amount = c.firstAmount;
    p.unlock_cost = c.unlock;
    ASSERT_TRUE(PuzzleSelection_UI::FillFromConstants(p, rewards));
    EXPECT_EQ(p.first_reward, c.wantFirst);
    EXPECT_EQ(p.first_amount, c.wantFirstAmount);
    EXPECT_EQ(p.unlock_cost, c.wantUnlock);
    // The puzzle sets no second reward and no stars, so these come from the row in each case.
    EXPECT_EQ(p.second_reward, "coin");
    EXPECT_EQ(p.second_amount, 20);
    EXPECT_EQ(p.stars_to_be_rewarded_on_completion, 4);
  }
  // Side 10 matches the row but difficulty 7 does not, and a row has to match in both. The call
  // then returns false and leaves the record as it was, even a kind such as "x" that is no
  // currency.
  Puzzle uncovered;
  uncovered.size = 10;
  uncovered.difficulty = 7;
  uncovered.first_reward = "x";
  EXPECT_FALSE(PuzzleSelection_UI::FillFromConstants(uncovered, rewards));
  EXPECT_EQ(uncovered.first_reward, "x");
}

TEST_F(PuzzleListTest, LockedOpenAndSolvedTilesShowTheirPriceOrReward) {
  // Constants: 10 x 10, difficulty 2 costs 3 gems and pays 40 coins, then 20.
  OpenSet({{"Locked", 10, 2}, {"Open", 10, 2}, {"Solved", 10, 2}, {"Gems", 10, 2, "first_reward=\"Gem\" first_amount=\"2\""}});
  store.SetInt(ProgressKeys::IsUnlocked("Set", "Open"), 1);
  store.SetInt(ProgressKeys::IsUnlocked("Set", "Solved"), 1);
  store.SetInt(ProgressKeys::IsComplete("Set", "Solved"), 1);
  store.SetInt(ProgressKeys::IsUnlocked("Set", "Gems"), 1);
  // The keys above came after the list was built: a fresh list reads them.
  PuzzleSelection_UI::instance->OnBackButtonPressed();
  engine->Tick();
  Click(*PuzzleSETSelection_UI::instance->setsList.at(0).Get());
  engine->Tick();
  PuzzleSelection_UI& list = *PuzzleSelection_UI::instance.Get();
  // One of the four puzzles has its completion key; being unlocked does not count towards the
  // total.
  EXPECT_EQ(list.puzzleCompletionCountText->text, "1/4");
  EXPECT_EQ(list.setName->text, "Set");

  PuzzleTemplate& locked = Tile(0);
  EXPECT_TRUE(On(locked.unlockCost));
  EXPECT_FALSE(On(locked.puzzleReward));
  EXPECT_EQ(locked.unlockCost_text->text, "3");
  EXPECT_TRUE(On(locked.gemImage));
  EXPECT_FALSE(On(locked.coinImage));
  EXPECT_TRUE(On(locked.lockSystem));
  EXPECT_FALSE(On(locked.tickImage));
  EXPECT_EQ(locked.puzzleNameText->text, "Locked");

  PuzzleTemplate& open = Tile(1);
  EXPECT_FALSE(On(open.unlockCost));
  EXPECT_TRUE(On(open.puzzleReward));
  EXPECT_FALSE(On(open.lockSystem));
  EXPECT_TRUE(On(open.questionMarkImage));
  // An open puzzle offers the first reward, 40. The solved one below offers the second, 20,
  // because its first has been earned.
  EXPECT_EQ(open.rewardText->text, "40");
  EXPECT_TRUE(On(open.coinImage));

  PuzzleTemplate& solved = Tile(2);
  EXPECT_TRUE(On(solved.tickImage));
  EXPECT_FALSE(On(solved.questionMarkImage));
  EXPECT_EQ(solved.rewardText->text, "20");
  EXPECT_TRUE(On(solved.coinImage));

  PuzzleTemplate& gems = Tile(3);
  // The file's own 2 gems win over the row's 40 coins.
  EXPECT_EQ(gems.rewardText->text, "2");
  EXPECT_TRUE(On(gems.gemImage));
  EXPECT_FALSE(On(gems.coinImage));
  // Every record carries the row's stars, filled in place on the shared set.
  EXPECT_EQ(Record(0).stars_to_be_rewarded_on_completion, 4);
  // The file says "Gem"; filling in the constants rewrote it in lower case on the record itself,
  // so later readers can compare with "gem" directly.
  EXPECT_EQ(Record(3).first_reward, "gem");
}

TEST_F(PuzzleListTest, ThePopupOfALockedOpenAndSolvedPuzzle) {
  OpenSet({{"Locked", 10, 2}, {"Open", 10, 2}, {"Solved", 15, 3}});
  // The list is already built and is not reopened here, so the popup has to go by the keys as they
  // stand when the tile is pressed.
  store.SetInt(ProgressKeys::IsUnlocked("Set", "Open"), 1);
  store.SetInt(ProgressKeys::IsUnlocked("Set", "Solved"), 1);
  store.SetInt(ProgressKeys::IsComplete("Set", "Solved"), 1);
  struct Case {
    size_t tile;
    const char* name;
    const char* difficulty;
    const char* size;
    const char* reward;
    bool coin;
    bool unlockLine;
    bool lock;
    int gems;
  } cases[] = {
      {0, "Locked", "Difficulty: Medium", "Size: 10/10", "Reward: 40", true, true, true, 3},
      {1, "Open", "Difficulty: Medium", "Size: 10/10", "Reward: 40", true, false, false, 3},
      {2, "Solved", "Difficulty: Hard", "Size: 15/15", "Reward: 45", true, false, false, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PuzzleStartPopup_UI& popup = Press(c.tile);
    engine->Tick();
    EXPECT_EQ(popup.puzzleName_text->text, c.name);
    EXPECT_EQ(popup.difficulty_text->text, c.difficulty);
    EXPECT_EQ(popup.puzzleSize_text->text, c.size);
    EXPECT_EQ(popup.reward_text->text, c.reward);
    // The price is filled in for open and solved puzzles as well, with the line hidden. A
    // gemsToDeduct above zero therefore does not mean that the puzzle is still locked.
    EXPECT_EQ(popup.unlock_text->text, "Unlock: " + std::to_string(c.gems));
    EXPECT_EQ(popup.coinImage_reward->activeSelf(), c.coin);
    // The heart image stands in for the coin when the reward is of another kind. The three cases
    // all pay coins, so it must stay hidden here.
    EXPECT_EQ(popup.heartImage_reward->activeSelf(), !c.coin);
    EXPECT_EQ(popup.unlock_text->gameObject()->activeSelf(), c.unlockLine);
    EXPECT_EQ(popup.lockImage->activeSelf(), c.lock);
    EXPECT_EQ(popup.gemsToDeduct, c.gems);
    EXPECT_EQ(gm().currentPuzzleIndex(), static_cast<int>(c.tile));
    // No stored picture: no empty card where it would be.
    EXPECT_FALSE(popup.puzzleIcon->activeSelf());
    // The list stays under the popup, so closing the popup shows it again.
    EXPECT_TRUE(PuzzleSelection_UI::instance);
    popup.OnBackButtonPressed();
    engine->Tick();
    EXPECT_FALSE(PuzzleStartPopup_UI::instance);
    EXPECT_TRUE(PuzzleSelection_UI::instance);
  }
}

TEST_F(PuzzleListTest, TheFirstPlayTakesThePriceAndTheListThenShowsThePuzzleOpen) {
  OpenSet({{"Pic", 10, 2}});
  CoinManager& wallet = *CoinManager::instance.Get();
  // Five gems cover the price of 3, so the play button can be pressed, and 2 are left afterwards.
  wallet.SetGems(5);
  PuzzleStartPopup_UI& popup = Press(0);
  engine->Tick();
  EXPECT_TRUE(popup.playButton->interactable);
  popup.OnClick_PLAY_Button();
  engine->RunFrames(3);
  EXPECT_EQ(wallet.gems, 2);
  EXPECT_EQ(store.GetInt(ProgressKeys::IsUnlocked("Set", "Pic"), 0), 1);
  EXPECT_FALSE(PuzzleSelection_UI::instance);  // the board replaced the list
  // Shown again without going through the set list: the current set is still held, and the new
  // tile finds the unlock key that the first play stored.
  PuzzleSelection_UI::Show();
  engine->Tick();
  EXPECT_TRUE(On(Tile(0).questionMarkImage));
  EXPECT_FALSE(On(Tile(0).unlockCost));
}

TEST_F(PuzzleListTest, APuzzleTheConstantsDoNotCoverStaysShutWithALogLine) {
  // Cleared before the set is opened, because the lines counted below are written while it opens.
  eng::Log::Clear();
  OpenSet({{"Fine", 5, 1}, {"Odd", 5, 9}, {"Seven", 7, 1}});
  // A side the game has no board for is left out of the list altogether.
  EXPECT_EQ(LogCount("has no reward constants"), 1u);
  EXPECT_EQ(LogCount("side length 7 is not 5, 10, 15, 20 or 25"), 1u);
  // "Seven" is gone from the record too, not merely hidden, so the indexes of the tiles and of the
  // puzzles still agree and "Odd" is number 1.
  EXPECT_EQ(gm().puzzleContainer()->puzzleArr.size(), 2u);
  for (size_t i : {1u}) {
    SCOPED_TRACE(i);
    PuzzleTemplate& tile = Tile(i);
    EXPECT_TRUE(On(tile.unlockCost));
    EXPECT_TRUE(On(tile.lockSystem));
    EXPECT_FALSE(tile.gameObject()->GetComponent<eng::Button>()->interactable);
    // Asks for the popup directly, past the disabled button: the refusal must not depend on the
    // button alone.
    EXPECT_FALSE(PuzzleSelection_UI::OpenStartPopup(i));
  }
  EXPECT_TRUE(Tile(0).gameObject()->GetComponent<eng::Button>()->interactable);
  EXPECT_FALSE(PuzzleStartPopup_UI::instance);
}

TEST_F(PuzzleListTest, TwoPuzzlesOfOneNameBothOpenTheFirst) {
  OpenSet({{"Twin", 5, 1}, {"Twin", 10, 1}});
  // The second tile is the 10 x 10 twin, yet the popup shows the 5 x 5 one with index 0. A press
  // finds its puzzle by name and the first match wins, so names should differ within a set.
  PuzzleStartPopup_UI& popup = Press(1);
  EXPECT_EQ(popup.puzzleSize_text->text, "Size: 5/5");
  EXPECT_EQ(gm().currentPuzzleIndex(), 0);
}

TEST_F(PuzzleListTest, ContinueBackIntoTheListShowsTheSameSetFromTheStoredKeys) {
  OpenSet({{"A", 5, 1}, {"B", 5, 1}});
  PuzzleSelection_UI::instance->OnNextPanel();
  engine->Tick();
  // Stored after the first list was built, to show that the new list counts from the store and not
  // from anything the old one kept.
  store.SetInt(ProgressKeys::IsUnlocked("Set", "A"), 1);
  store.SetInt(ProgressKeys::IsComplete("Set", "A"), 1);
  PuzzleSelection_UI::Show();
  engine->Tick();
  EXPECT_EQ(PuzzleSelection_UI::instance->puzzleCompletionCountText->text, "1/2");
  EXPECT_TRUE(On(Tile(0).tickImage));
  EXPECT_EQ(Tile(0).rewardText->text, "5");
}

}  // namespace
}  // namespace tess::testing

namespace tess::testing {
namespace {

TEST_F(PuzzleListTest, SolvedTilesAndTheirPopupShowTheStoredPicture) {
  // Pictures are stored under set name, underscore, puzzle name. The shade 77 is read back from
  // the low byte of the first pixel, which tells this picture from any other sprite.
  StorePicture("Set_Solved", 77);
  store.SetInt(ProgressKeys::IsUnlocked("Set", "Solved"), 1);
  store.SetInt(ProgressKeys::IsComplete("Set", "Solved"), 1);
  store.SetInt(ProgressKeys::IsComplete("Set", "Lost"), 1);  // solved, but its picture is gone
  OpenSet({{"Solved", 5, 1}, {"Lost", 5, 1}, {"Open", 5, 1}});
  EXPECT_TRUE(On(Tile(0).puzzleCompleteImage->gameObject()));
  EXPECT_EQ(Tile(0).puzzleCompleteImage->sprite->pixels[0] & 0xFF, 77u);
  EXPECT_FALSE(On(Tile(0).lockSystem));
  EXPECT_FALSE(On(Tile(1).puzzleCompleteImage->gameObject()));  // no blank picture
  EXPECT_TRUE(On(Tile(1).tickImage));
  PuzzleStartPopup_UI& popup = Press(0);
  EXPECT_TRUE(popup.puzzleIcon->activeSelf());
  EXPECT_EQ(popup.puzzleIcon->GetComponent<eng::Image>()->sprite->pixels[0] & 0xFF, 77u);
  popup.OnBackButtonPressed();
  engine->Tick();
  // A solved puzzle without its picture still gets a popup, with the icon object switched off as
  // for an unsolved one.
  EXPECT_FALSE(Press(1).puzzleIcon->activeSelf());
}

}  // namespace
}  // namespace tess::testing
