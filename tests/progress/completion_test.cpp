// The completion panel: what one completion pays, marks, records and reports, the ad bonus,
// and where Continue leads.
#include <gtest/gtest.h>

#include <cstdint>

#include "board/grid_system.h"
#include "engine/files.h"
#include "engine/key_value_store.h"
#include "progress/model/coin_manager.h"
#include "progress/keys/progress_keys.h"
#include "progress/puzzle_complete_ui.h"
#include "progress/puzzle_selection_ui.h"
#include "progress/puzzle_set_selection_ui.h"
#include "progress/model/txt_operations.h"
#include "platform/ads_sdk.h"
#include "services/ads_manager.h"
#include "tests/board/win_session.h"
#include "tutorial/tutorial_manager.h"

namespace tess::testing {
namespace {

// Rewarded ads on demand: loaded or not, and the last callback kept to be run (or not) by the test.
class ScriptedAds : public AdsManager {
 public:
  void Awake() override { Instance = this; }  // stands in for the scene\'s manager
  bool loaded = true;
  std::function<void()> pending;
  bool IsRewardedAdLoaded() const override { return loaded; }
  void ShowRewardedVideoAd(std::function<void()> onRewarded) override { pending = std::move(onRewarded); }
};

class CompletionTest : public WinSession {
 protected:
  ScriptedAds* ads = nullptr;
  void SetUp() override {
    WinSession::SetUp();
    ads = engine.CreateRoot("AdsManager")->AddComponent<ScriptedAds>();
    store.SetString(ProgressKeys::path_of_difficulty, "Easy_Levels/");
    engine.Tick();
  }
  CoinManager& wallet() { return *CoinManager::instance.Get(); }

  // A set of `count` puzzles; puzzle i pays `first` then `second`, and 3 stars.
  void LoadRewards(const std::string& set, int count, const std::string& firstKind = "coin", int firstAmount = 20,
                   const std::string& secondKind = "gem", int secondAmount = 1) {
    std::vector<WinPuzzle> puzzles;
    for (int i = 0; i < count; ++i)
      puzzles.push_back({"P" + std::to_string(i), {"10000", "00000", "00000", "00000", "00000"}, {},
                         "first_reward=\"" + firstKind + "\" first_amount=\"" + std::to_string(firstAmount) +
                             "\" second_reward=\"" + secondKind + "\" second_amount=\"" + std::to_string(secondAmount) + "\""});
    LoadSet(set, "WM1", puzzles);
    for (auto& p : gm().puzzleContainer()->puzzleArr) p.stars_to_be_rewarded_on_completion = 3;
  }
  // Opens the panel for puzzle i as the capture does, and lets it start.
  PuzzleComplete_UI& Complete(int i) {
    gm().currentPuzzleIndex() = i;
    gm().puzzleName = gm().puzzleContainer()->puzzleArr.at(static_cast<size_t>(i)).name;
    PuzzleComplete_UI* panel = PuzzleComplete_UI::Show();
    panel->puzzleNameText->text = gm().puzzleName;
    engine.Tick();
    return *panel;
  }
  void Close(PuzzleComplete_UI& panel) {
    panel.OnBackButtonPressed();
    engine.RunSeconds(0.4);
  }
  struct Wallet {
    int stars, coins, gems;
    bool operator==(const Wallet&) const = default;
  };
  Wallet Balances() { return {wallet().stars, wallet().coins, wallet().gems}; }
  Wallet Stored() {
    return {store.GetInt(ProgressKeys::stars_InGame), store.GetInt(ProgressKeys::coins_InGame),
            store.GetInt(ProgressKeys::gems_InGame)};
  }
  static bool Shown(const eng::Ref<eng::Object>& o) { return o->activeSelf(); }
};

TEST_F(CompletionTest, FirstCompletionPaysTheFirstRewardAndStarsAndReportsTheLevel) {
  LoadRewards("Animals", 2);
  const Wallet before = Balances();
  PuzzleComplete_UI& panel = Complete(0);
  EXPECT_EQ(Balances(), (Wallet{before.stars + 3, before.coins + 20, before.gems}));
  EXPECT_EQ(Stored(), Balances());
  EXPECT_TRUE(Shown(panel.coinIcon));
  EXPECT_FALSE(Shown(panel.gemIcon));
  EXPECT_EQ(panel.coinText->text, "x20");
  EXPECT_EQ(panel.starsText->text, "x3");
  EXPECT_EQ(store.GetInt(ProgressKeys::IsComplete("Animals", "P0")), 1);
  ASSERT_EQ(events->events.size(), 1u);
  EXPECT_EQ(events->events[0].name, "af_level_Animals_P0_achieved");
  EXPECT_EQ(events->events[0].params, (plat::EventParams{{"af_level", "Animals_P0"}, {"af_score", "Coins-20"}}));

  // The ad bonus: the second reward once more, and only once.
  ASSERT_TRUE(panel.rewardAdButton->interactable);
  panel.ShowRewardAd();
  ASSERT_TRUE(ads->pending);
  ads->pending();
  EXPECT_EQ(Balances(), (Wallet{before.stars + 3, before.coins + 20, before.gems + 1}));
  EXPECT_TRUE(Shown(panel.gemIcon));
  EXPECT_EQ(panel.gemText->text, "x1");
  EXPECT_EQ(panel.coinText->text, "x20");
  EXPECT_FALSE(panel.rewardAdButton->interactable);
  ads->pending();  // a late second callback
  panel.GrantRewardedAd(2);
  engine.Tick();
  EXPECT_FALSE(panel.rewardAdButton->interactable);
  EXPECT_EQ(Balances().gems, before.gems + 1);
  EXPECT_EQ(events->events.size(), 1u);  // the bonus reports nothing
  Close(panel);

  // A replay: the second reward and the stars, no level event; a fresh panel, a fresh bonus.
  PuzzleComplete_UI& again = Complete(0);
  EXPECT_EQ(Balances(), (Wallet{before.stars + 6, before.coins + 20, before.gems + 2}));
  EXPECT_FALSE(Shown(again.coinIcon));
  EXPECT_EQ(again.gemText->text, "x1");
  EXPECT_EQ(events->events.size(), 1u);
  again.GrantRewardedAd(2);
  EXPECT_EQ(Balances().gems, before.gems + 3);
}

TEST_F(CompletionTest, RewardKindsAndTheBonusText) {
  struct Case {
    const char* first;
    int firstAmount;
    const char* second;
    int secondAmount;
    Wallet paid;         // by the completion
    const char* score;   // af_score
    Wallet withBonus;    // after the ad bonus as well
    const char* coinText, *gemText;
  };
  const std::vector<Case> cases{
      {"coin", 20, "gem", 1, {3, 20, 0}, "Coins-20", {3, 20, 1}, "x20", "x1"},
      {"Coin", 20, "gem", 1, {3, 0, 20}, "Gems-20", {3, 0, 21}, "x0", "x1"},  // only "coin" exactly pays coins
      {"gem", 2, "coin", 15, {3, 0, 2}, "Gems-2", {3, 15, 2}, "x15", "x2"},
      {"coin", 20, "coin", 5, {3, 20, 0}, "Coins-20", {3, 25, 0}, "x5", "x0"},  // the bonus text replaces the first
      {"heart", 4, "", 6, {3, 0, 4}, "Gems-4", {3, 0, 10}, "x0", "x6"},
  };
  int round = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.first) + " then " + c.second);
    events->events.clear();
    LoadRewards("Kinds" + std::to_string(round++), 1, c.first, c.firstAmount, c.second, c.secondAmount);
    const Wallet before = Balances();
    PuzzleComplete_UI& panel = Complete(0);
    EXPECT_EQ(Balances(), (Wallet{before.stars + c.paid.stars, before.coins + c.paid.coins, before.gems + c.paid.gems}));
    ASSERT_FALSE(events->events.empty());
    EXPECT_EQ(events->events[0].params.at(1).second, c.score);
    panel.GrantRewardedAd(2);
    EXPECT_EQ(Balances(),
              (Wallet{before.stars + c.withBonus.stars, before.coins + c.withBonus.coins, before.gems + c.withBonus.gems}));
    EXPECT_EQ(panel.coinText->text, c.coinText);
    EXPECT_EQ(panel.gemText->text, c.gemText);
    Close(panel);
  }
}

// The bonus pays the second reward multiplayer - 1 times, once per panel, whatever it is given.
TEST_F(CompletionTest, BonusPaysMultiplayerLessOneTimes) {
  for (auto [multiplayer, paid] : std::vector<std::pair<int, int>>{{2, 1}, {3, 2}, {1, 0}, {0, 0}, {INT32_MIN, 0}}) {
    SCOPED_TRACE(multiplayer);
    LoadRewards("Bonus" + std::to_string(multiplayer), 1, "coin", 20, "gem", 1);
    PuzzleComplete_UI& panel = Complete(0);
    const int gems = Balances().gems;
    panel.GrantRewardedAd(multiplayer);
    panel.GrantRewardedAd(multiplayer);
    EXPECT_EQ(Balances().gems, gems + paid);
    Close(panel);
  }
}

TEST_F(CompletionTest, NoLoadedAdLeavesTheBonusButtonDisabled) {
  LoadRewards("NoAd", 1);
  ads->loaded = false;
  PuzzleComplete_UI& panel = Complete(0);
  engine.Tick();
  EXPECT_FALSE(panel.rewardAdButton->interactable);
  ads->loaded = true;
  engine.Tick();
  EXPECT_TRUE(panel.rewardAdButton->interactable);
}

TEST_F(CompletionTest, LastOpenPuzzleSolvesTheSetOnceAndOnlyTheFirstPuzzleIsRecorded) {
  LoadRewards("Fruits", 2);
  PuzzleComplete_UI& second = Complete(1);
  EXPECT_FALSE(second.shouldPlayUnlockSetAnimation);
  EXPECT_EQ(TXT_Operations::instance->GetIndexOfString("Fruits"), -1);  // not the set's first puzzle
  Close(second);
  PuzzleComplete_UI& first = Complete(0);
  EXPECT_TRUE(first.shouldPlayUnlockSetAnimation);
  EXPECT_EQ(store.GetInt(ProgressKeys::IsSetSolved("Fruits")), 1);
  EXPECT_EQ(events->Names(), (std::vector<std::string>{"af_level_Fruits_P1_achieved", "af_level_Fruits_P0_achieved",
                                                       "af_set_Fruits_completed"}));
  EXPECT_EQ(events->events.back().params, (plat::EventParams{{"af_set", "Fruits"}}));
  EXPECT_EQ(*eng::files::ReadFile(TXT_Operations::instance->FilePath()), "Easy_Fruits_P0\n");
  EXPECT_EQ(store.GetInt(ProgressKeys::IsSavedInFile("Easy", "Fruits", "P0")), 1);
  Close(first);

  // Replays: no set event, no second record line.
  PuzzleComplete_UI& replay = Complete(0);
  EXPECT_FALSE(replay.shouldPlayUnlockSetAnimation);
  EXPECT_EQ(events->events.size(), 3u);
  EXPECT_EQ(*eng::files::ReadFile(TXT_Operations::instance->FilePath()), "Easy_Fruits_P0\n");
}

TEST_F(CompletionTest, SetAlreadyMarkedSolvedSendsNothing) {
  LoadRewards("Done", 1);
  store.SetInt(ProgressKeys::IsSetSolved("Done"), 1);
  PuzzleComplete_UI& panel = Complete(0);
  EXPECT_FALSE(panel.shouldPlayUnlockSetAnimation);
  EXPECT_EQ(events->Names(), (std::vector<std::string>{"af_level_Done_P0_achieved"}));
}

TEST_F(CompletionTest, TutorialCompletionRecordsTheTutorialAndReportsInOrder) {
  TutorialManager::instance->isTutorial = true;
  TutorialManager::instance->currentTutorialNumber = 2;
  store.SetString(ProgressKeys::path_of_difficulty, "Tutorials/");
  store.SetInt(ProgressKeys::tutorial_1_solved, 1);
  LoadRewards("Tutorial", 1);
  PuzzleComplete_UI& panel = Complete(0);
  EXPECT_EQ(store.GetInt(ProgressKeys::tutorial_2_solved), 1);
  EXPECT_EQ(events->Names(), (std::vector<std::string>{"af_tutorial_2_completion", "af_level_Tutorial_P0_achieved",
                                                       "af_set_Tutorial_completed"}));
  EXPECT_EQ(events->events[0].params, (plat::EventParams{{"af_success", "true"}, {"af_tutorial_id", "2"},
                                                         {"af_tutorial_content", "Tutorial 2 Completed"}}));
  EXPECT_EQ(TXT_Operations::instance->namesOfFirstCompleteddPuzzles.at(0), "Tutorial_Tutorial_P0");

  // Both tutorials done and the modes animation not yet played: Continue leads to the main menu.
  panel.OnClick_CONTINUE_Btn();
  engine.RunSeconds(0.4);
  EXPECT_NE(MainMenu_UI::instance.Get(), nullptr);
  EXPECT_EQ(PuzzleComplete_UI::instance.Get(), nullptr);
  EXPECT_EQ(TutorialManager::instance->currentTutorialNumber, -1);
}

// Continue takes the board away and opens the puzzle list, or the set list when this completion
// solved the set.
TEST_F(CompletionTest, ContinueLeadsToThePuzzleListOrToTheSetListOnceTheSetIsSolved) {
  LoadSet("Board", "WM1", {{"Pic", {"10000", "00000", "00000", "00000", "00000"}, {}, ""},
                           {"Two", {"01000", "00000", "00000", "00000", "00000"}, {}, ""}});
  for (size_t i : {0u, 1u}) {
    SCOPED_TRACE(i);
    Play(i);
    Solve();
    FinishReveal();
    ASSERT_NE(GridSystem::instance.Get(), nullptr);
    PuzzleComplete_UI* panel = PuzzleComplete_UI::instance.Get();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->shouldPlayUnlockSetAnimation, i == 1);
    panel->OnClick_CONTINUE_Btn();
    engine.RunSeconds(0.4);
    EXPECT_EQ(GridSystem::instance.Get(), nullptr);
    EXPECT_EQ(PuzzleComplete_UI::instance.Get(), nullptr);
    EXPECT_EQ(PuzzleSelection_UI::instance.Get() != nullptr, i == 0);
    EXPECT_EQ(PuzzleSETSelection_UI::instance.Get() != nullptr, i == 1);
    for (eng::Object* list : {PuzzleSelection_UI::instance.Get() ? PuzzleSelection_UI::instance->gameObject() : nullptr,
                              PuzzleSETSelection_UI::instance.Get() ? PuzzleSETSelection_UI::instance->gameObject() : nullptr})
      if (list) engine.Destroy(list);
    engine.Tick();
  }
}

// ---- one completion, one booking ----

// A store whose commits fail: what the completion wrote must come undone, the wallet included.
class FailingCommitStore : public eng::MemoryStore {
 public:
  bool failCommits = false;
  bool CommitTransaction() override {
    if (!failCommits) return MemoryStore::CommitTransaction();
    RollbackTransaction();
    return false;
  }
};

class CompletionBookingTest : public CompletionTest {
 protected:
  FailingCommitStore failing;
  void SetUp() override {
    engine.SetStore(&failing);
    eng::Log::SetEchoLevel(eng::Log::Level::Error);
    engine.SetDataDirectory(dir.path());
    events = &engine.AddService(std::make_unique<plat::RecordingAnalyticsSink>());
    RegisterGame(engine);
    engine.LoadSceneNow("Game");
    engine.Tick();
    ads = engine.CreateRoot("AdsManager")->AddComponent<ScriptedAds>();
    failing.SetString(ProgressKeys::path_of_difficulty, "Easy_Levels/");
    engine.Tick();
  }
};

TEST_F(CompletionBookingTest, AFailedCommitBooksNothingAndReportsNothing) {
  LoadRewards("Fail", 1);
  const Wallet before = Balances();
  failing.failCommits = true;
  Complete(0);
  EXPECT_EQ(Balances(), before);
  EXPECT_EQ(failing.GetInt(ProgressKeys::coins_InGame), before.coins);
  EXPECT_EQ(failing.GetInt(ProgressKeys::IsComplete("Fail", "P0")), 0);
  EXPECT_EQ(failing.GetInt(ProgressKeys::IsSetSolved("Fail")), 0);
  EXPECT_EQ(failing.GetInt(ProgressKeys::IsSavedInFile("Easy", "Fail", "P0")), 0);
  EXPECT_TRUE(events->events.empty());
}

// The solved board stays kept until its booking: the booking that commits ends it, one that
// does not leaves it to be booked when the puzzle is played again.
TEST_F(CompletionBookingTest, TheKeptBoardEndsWithTheBookingThatCommits) {
  LoadRewards("Kept", 2);
  for (const bool commits : {false, true}) {
    SCOPED_TRACE(commits ? "committed" : "not committed");
    for (const char* p : {"P0", "P1"}) {
      failing.SetString(ProgressKeys::KeptBoard("Kept", p), std::string("solved board of ") + p);
      failing.SetString(ProgressKeys::KeptBoardHistory("Kept", p), "\n");
    }
    failing.failCommits = !commits;
    PuzzleComplete_UI& panel = Complete(0);
    failing.failCommits = false;
    EXPECT_EQ(failing.GetString(ProgressKeys::KeptBoard("Kept", "P0"), "?"), commits ? "" : "solved board of P0");
    EXPECT_EQ(failing.GetString(ProgressKeys::KeptBoardHistory("Kept", "P0"), "?"), commits ? "" : "\n");
    EXPECT_EQ(failing.GetInt(ProgressKeys::IsComplete("Kept", "P0")), commits ? 1 : 0);
    EXPECT_EQ(failing.GetString(ProgressKeys::KeptBoard("Kept", "P1"), "?"), "solved board of P1");  // another puzzle's
    Close(panel);
  }
}

// A booking cut off after its record line reached the disk, before its keys committed: the next
// completion books it whole and does not write the line again.
TEST_F(CompletionTest, RecordLineOfACutOffBookingIsNotWrittenTwice) {
  LoadRewards("Cut", 1);
  ASSERT_TRUE(TXT_Operations::instance->WriteToFile("Easy_Cut_P0"));
  Complete(0);
  EXPECT_EQ(*eng::files::ReadFile(TXT_Operations::instance->FilePath()), "Easy_Cut_P0\n");
  EXPECT_EQ(store.GetInt(ProgressKeys::IsSavedInFile("Easy", "Cut", "P0")), 1);
}

// The record key says the line is on disk: when the line cannot be written, the key stays 0 so a
// later completion writes it, and the rest of the completion is still booked.
TEST_F(CompletionTest, RecordKeyWaitsForItsLine) {
  LoadRewards("NoDisk", 1);
  const std::string path = TXT_Operations::instance->FilePath();
  std::filesystem::remove(path);
  std::filesystem::create_directory(path);  // appending to it fails
  Complete(0);
  EXPECT_EQ(store.GetInt(ProgressKeys::IsComplete("NoDisk", "P0")), 1);
  EXPECT_EQ(store.GetInt(ProgressKeys::IsSavedInFile("Easy", "NoDisk", "P0")), 0);
}

// The bonus through the scene's own ad manager and the scripted ad SDK: paid once for an ad
// watched to the end; nothing for a skipped one, nor for one that ends after the panel is gone.
class CompletionWithAdsTest : public CompletionTest {
 protected:
  plat::ScriptedAdsSdk* sdk = nullptr;
  void SetUp() override {
    sdk = &engine.AddService(std::make_unique<plat::ScriptedAdsSdk>(engine));
    CompletionTest::SetUp();
    AdsManager* real = nullptr;
    for (AdsManager* m : engine.FindComponents<AdsManager>())
      if (m != ads) real = m;
    ASSERT_NE(real, nullptr);
    AdsManager::Instance = real;
    sdk->CompleteInitialization(true);
    engine.Tick();
    sdk->FinishLoad("Rewarded_Android", true);
    engine.Tick();
  }
};

TEST_F(CompletionWithAdsTest, TheBonusIsPaidOnceOnlyForAnAdWatchedWhileThePanelIsOpen) {
  enum class End { Watched, Skipped, PanelClosedFirst };
  struct Case {
    const char* name;
    End end;
    int bonusGems;
  };
  LoadRewards("Animals", 3);
  int i = 0;
  for (Case c : {Case{"watched", End::Watched, 1}, Case{"skipped", End::Skipped, 0},
                 Case{"panel closed first", End::PanelClosedFirst, 0}}) {
    SCOPED_TRACE(c.name);
    PuzzleComplete_UI& panel = Complete(i++);
    ASSERT_TRUE(panel.rewardAdButton->interactable);
    const Wallet before = Balances();
    panel.ShowRewardAd();
    ASSERT_FALSE(sdk->shows.empty());
    if (c.end == End::PanelClosedFirst) Close(panel);
    sdk->CompleteShow("Rewarded_Android", c.end == End::Skipped ? plat::AdsCompletion::Skipped
                                                               : plat::AdsCompletion::Completed);
    engine.Tick();
    EXPECT_EQ(Balances(), (Wallet{before.stars, before.coins, before.gems + c.bonusGems}));
    // The SDK saying "completed" again pays nothing more.
    sdk->CompleteShow("Rewarded_Android", plat::AdsCompletion::Completed);
    engine.Tick();
    EXPECT_EQ(Balances().gems, before.gems + c.bonusGems);
    if (c.end != End::PanelClosedFirst) {
      EXPECT_FALSE(panel.rewardAdButton->interactable) << "until the next ad has loaded";
      Close(panel);
    }
    sdk->FinishLoad("Rewarded_Android", true);
    engine.Tick();
  }
}

}  // namespace
}  // namespace tess::testing
