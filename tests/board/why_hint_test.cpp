// The "Why?" hint on a live board: what it charges, that it changes no cell until its card is
// tapped (then one undoable step), the wrong mark it names first, and a card that keeps off the
// line it talks about on every screen shape, zoomed or not.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "board/board_keeper.h"
#include "board/board_zoom.h"
#include "board/pause_panel_ui.h"
#include "board/why_card_ui.h"
#include "board/why_hint.h"
#include "engine/ui_system.h"
#include "platform/analytics_sink.h"
#include "progress/model/coin_manager.h"
#include "tests/board/board_session.h"
#include "tutorial/tutorial_manager.h"

namespace tess::testing {
namespace {

// One string per row, '1' for a picture cell. The tests below lean on particular cells: (4, 0) and
// (5, 0) are filled in the picture, (0, 0) is empty and (2, 0) is filled, so changing those rows
// changes which marks count as right or wrong.
const std::vector<std::string> k10 = {
    "0011111100", "0111111110", "1100110011", "1100110011", "1111111111",
    "1111001111", "1011111101", "1001111001", "0100000010", "0011111100",
};

class Why : public BoardSession {
 protected:
  WhyHint& why() { return *WhyHint::Live(); }
  CoinManager& wallet() { return *CoinManager::instance.Get(); }
  // UpdateCoins is given a difference, not a total: with 300 coins held, SetCoins(1000) passes
  // 700.
  void SetCoins(int coins) { wallet().UpdateCoins(coins - wallet().coins); }
  // A card that is closing or waiting to be destroyed counts as gone, so tests can check for its
  // absence a few frames after a tap without waiting for the object itself to disappear.
  WhyCard_UI* Card() {
    WhyCard_UI* card = WhyCard_UI::instance.Get();
    return card && !card->IsClosing() && !card->gameObject()->IsDestroyPending() ? card : nullptr;
  }
  WhyCard_UI& Ask() {
    why().OnClick_WHY_Button();
    engine.RunFrames(2);
    EXPECT_TRUE(Card());
    return *WhyCard_UI::instance.Get();
  }
  // One letter per cell, row by row, picked by the numeric value of the status: 0 W, 1 B, 2 X, 3
  // R. Two boards can then be compared as plain strings; on a 10 x 10 board cell (4, 0) is letter
  // 40.
  std::string Board() {
    std::string out;
    for (int r = 0; r < gm().currPuzzleSize; ++r)
      for (int c = 0; c < gm().currPuzzleSize; ++c) out += "WBXR"[static_cast<int>(At(r, c).currentStatus)];
    return out;
  }
  void OpenShipped(const std::string& resource, const std::string& puzzle) {
    std::ifstream in(std::string(TESS_SOURCE_ASSETS) + "/" + resource + ".xml");
    std::stringstream text;
    text << in.rdbuf();
    PuzzleContainer set = PuzzleContainer::FromText(text.str(), resource);
    set.ParsePuzzles();
    // The search stops at the last puzzle when the name is not found, so a misspelt name opens
    // that one instead of failing here. Callers check the board's size afterwards.
    size_t index = 0;
    while (index + 1 < set.puzzleArr.size() && set.puzzleArr[index].name != puzzle) ++index;
    // The set is moved into the shared container here, so the index has to be worked out before
    // this line.
    gm().puzzleContainer() = std::make_shared<PuzzleContainer>(std::move(set));
    PuzzleStartPopup_UI::OpenFor(index)->OnClick_PLAY_Button();
    engine.RunSeconds(1.5);
    ClosePowerUps();
  }
};

TEST_F(Why, ItCostsItsPriceOnceForTheSameMarksAndNothingWithoutTheCoins) {
  Open(k10);
  ClosePowerUps();
  const int price = why().Price();
  ASSERT_GT(price, 0);
  EXPECT_LT(price, GridSystem::instance->hintButtonCost) << "cheaper than the line hint";
  // Exactly one price in the wallet: the first answer must bring it to 0, and a second charge for
  // the same marks could not be met.
  SetCoins(price);
  engine.Tick();
  EXPECT_TRUE(why().whyButton->interactable);
  Ask();
  EXPECT_EQ(wallet().coins, 0);
  // Back closes it; asking again before any mark changed shows the answer paid for.
  Card()->OnBackButtonPressed();
  engine.RunSeconds(0.5);
  EXPECT_FALSE(Card());
  Ask();
  EXPECT_EQ(wallet().coins, 0);
  engine.Tick();
  EXPECT_FALSE(why().whyButton->interactable);
  // A new mark is a new question, and the wallet cannot pay for it.
  Card()->OnBackButtonPressed();
  engine.RunSeconds(0.5);
  // The fill makes the earlier payment useless. With 0 coins the press must open no card, and must
  // not push the wallet below 0 either.
  Fill(4, 0);
  why().OnClick_WHY_Button();
  engine.RunFrames(2);
  EXPECT_FALSE(Card());
  EXPECT_EQ(wallet().coins, 0);
}

TEST_F(Why, ItChangesNoCellAndItsCardMarksTheDeductionAsOneUndoableStep) {
  Open(k10);
  ClosePowerUps();
  SetCoins(1000);
  Fill(4, 0);
  engine.RunFrames(2);
  // Taken after the fill has settled, so it includes (4, 0). The same string serves twice: to show
  // that asking changes nothing, and that one undo removes the card's marks but leaves the
  // player's fill.
  const std::string before = Board();
  WhyCard_UI& card = Ask();
  ASSERT_EQ(card.answer().kind, WhyAnswer::Kind::Deduction);
  EXPECT_EQ(Board(), before);
  // A copy, because the tap below closes the card and the targets are still needed to check the
  // cells.
  const std::vector<WhyQuestion::Target> targets = card.targets();
  ASSERT_FALSE(targets.empty());
  const size_t undoBefore = BoardKeeper::Live()->undoSteps().size();
  card.OnClick_Card();
  engine.RunFrames(2);
  EXPECT_FALSE(Card());
  for (const auto& t : targets) {
    EXPECT_EQ(At(t.row, t.col).currentStatus, t.state) << t.row << "," << t.col;
    // Checked against the picture in both directions: a target set to BLUE must be a '1', and a
    // target set to anything else must be a '0'.
    EXPECT_EQ(t.state == CURRENT_STATUS::BLUE, k10[t.row][t.col] == '1') << "it settles only what is true";
  }
  // However many cells the card marked, the history grows by one step, so a single Undo takes them
  // all back.
  EXPECT_EQ(BoardKeeper::Live()->undoSteps().size(), undoBefore + 1);
  BoardKeeper::Live()->Undo();
  engine.RunFrames(2);
  EXPECT_EQ(Board(), before);
}

TEST_F(Why, TheBoardKeepsItsKeysUnderTheCardButNotUnderAPanel) {
  Open(k10);
  ClosePowerUps();
  SetCoins(1000);
  Ask();
  engine.RunFrames(2);
  EXPECT_TRUE(gm().BoardTakesKeys()) << "the player may mark the line the card explains";
  // The pause panel is the contrast: the card leaves the keys with the board, while an ordinary
  // panel takes them away.
  PausePanel_UI::Show();
  engine.RunSeconds(0.3);
  EXPECT_FALSE(gm().BoardTakesKeys());
}

TEST_F(Why, TheCardGoesWhenAMarkItReasonedFromIsTakenBack) {
  Open(k10);
  ClosePowerUps();
  SetCoins(1000);
  // Filled before asking, so this mark is among those the answer stands on. The fill of (5, 0)
  // comes after the card opens and is not. Undo works backwards, so the first one removes (5, 0)
  // and the second (4, 0), which tests the two cases in turn.
  Fill(4, 0);
  engine.RunFrames(2);
  Ask();
  // Marks added elsewhere leave what it says true.
  Fill(5, 0);
  engine.RunFrames(2);
  EXPECT_TRUE(Card());
  // Undo takes the fill back: the card goes with it.
  BoardKeeper::Live()->Undo();
  engine.RunFrames(2);
  ASSERT_EQ(At(5, 0).currentStatus, CURRENT_STATUS::WHITE);
  EXPECT_TRUE(Card()) << "(5, 0) was not one it reasoned from";
  BoardKeeper::Live()->Undo();
  engine.RunFrames(2);
  ASSERT_EQ(At(4, 0).currentStatus, CURRENT_STATUS::WHITE);
  EXPECT_FALSE(Card());
}

TEST_F(Why, AWrongMarkIsNamedFirstAndItsCardClearsOnlyIt) {
  Open(k10);
  ClosePowerUps();
  SetCoins(1000);
  Fill(4, 0);  // right
  Fill(0, 0);  // wrong: row 0 starts empty
  Mark(2, 0, 'X');  // wrong: row 2 starts filled
  engine.RunFrames(2);
  WhyCard_UI& card = Ask();
  ASSERT_EQ(card.answer().kind, WhyAnswer::Kind::WrongMark);
  // Either wrong mark may be named first, so the rest of the test follows whichever came up. The
  // position is copied out because the tap closes the card.
  const int r = card.answer().wrongRow, c = card.answer().wrongCol;
  EXPECT_TRUE((r == 0 && c == 0) || (r == 2 && c == 0)) << r << "," << c;
  const std::string sentence = card.sentence_text->text;
  // Rows are counted from 0 in the answer and from 1 in the sentence: wrongRow 2 reads "row 3".
  // The wording also depends on the mark, since a wrong fill and a wrong cross are described
  // differently.
  EXPECT_EQ(sentence, r == 0 ? "This square in row 1 cannot be filled." : "This square in row 3 cannot be crossed out.");
  card.OnClick_Card();
  engine.RunFrames(2);
  EXPECT_EQ(At(r, c).currentStatus, CURRENT_STATUS::WHITE);
  EXPECT_EQ(At(4, 0).currentStatus, CURRENT_STATUS::BLUE);
  // The other wrong mark is next.
  WhyCard_UI& next = Ask();
  ASSERT_EQ(next.answer().kind, WhyAnswer::Kind::WrongMark);
  EXPECT_NE(next.answer().wrongRow, r);
}

// The answers are built by hand, so no board is opened and each technique's wording can be checked
// without finding a position that leads to it.
TEST_F(Why, EachTechniqueHasItsSentenceWithTheSolversNumbers) {
  struct Case {
    Technique technique;
    bool isRow;
    int line;
    // The order matters, and a sentence may leave some numbers out. For SimpleOverlap, {8, 10, 6,
    // 1} gives the run, the line's length and the overlap: an 8 in 10 squares can start at 0, 1 or
    // 2, so squares 2 to 7 are covered whatever the start, which makes 6. The last number does not
    // appear in the text.
    std::vector<int> numbers;  // as the solver gives them for the technique
    const char* want;
  };
  const Case cases[] = {
      {Technique::FullOrEmptyLine, true, 0, {0, 10}, "Row 1: its runs, one space apart, take 0 of its 10 squares, so every square is settled."},
      {Technique::FullOrEmptyLine, false, 9, {10, 10}, "Column 10: its runs, one space apart, take 10 of its 10 squares, so every square is settled."},
      {Technique::SimpleOverlap, true, 6, {8, 10, 6, 1}, "Row 7: the 8 in a line of 10 squares covers the same 6 wherever it lies."},
      {Technique::SpacesBetweenRuns, true, 2, {2, 3}, "Row 3: no run that can reach the highlighted squares fits there, so they are empty."},
      {Technique::PushedRuns, false, 4, {5, 2, 3}, "Column 5: pushed as far as it goes either way, the 5 still covers the highlighted squares."},
      {Technique::ClosedRuns, false, 2, {2, 2}, "Column 3: the 2 is already complete, so the squares beside it are empty."},
      {Technique::FullIntersection, true, 24, {3, 25}, "Row 25: every way its runs can lie agrees on the highlighted squares."},
  };
  for (const Case& c : cases) {
    WhyAnswer a;
    a.kind = WhyAnswer::Kind::Deduction;
    a.deduction.technique = c.technique;
    a.deduction.isRow = c.isRow;
    a.deduction.line = c.line;
    a.deduction.numbers = c.numbers;
    EXPECT_EQ(WhyQuestion::Sentence(a), c.want);
    EXPECT_EQ(WhyQuestion::AnswerId(a), TechniqueId(c.technique));
  }
}

TEST_F(Why, EachAnswerIsSentWithItsTechnique) {
  auto& sink = engine.AddService(std::make_unique<plat::RecordingAnalyticsSink>());
  Open(k10);
  ClosePowerUps();
  SetCoins(1000);
  WhyCard_UI& card = Ask();
  ASSERT_EQ(card.answer().kind, WhyAnswer::Kind::Deduction);
  ASSERT_FALSE(sink.events.empty());
  // Only the newest event is looked at, so the hint's event must be the last one sent once the
  // card is up.
  const auto& e = sink.events.back();
  EXPECT_EQ(e.name, "af_why_used");
  const plat::EventParams want{{"af_level", "Test Set_Pic"},
                               {"af_technique", TechniqueId(card.answer().deduction.technique)},
                               {"af_size", "10"}};
  EXPECT_EQ(e.params, want);
}

TEST_F(Why, TheButtonAndTheKeyGoWithTheHintButtonAndTheKeyWithTheDpad) {
  Open(k10);
  ClosePowerUps();
  SetCoins(1000);
  engine.Tick();
  eng::Object* key = gm().dPadControls->Find(WhyHint::kDpadKeyName);
  ASSERT_TRUE(key);
  EXPECT_TRUE(why().whyButton->gameObject()->activeInHierarchy());
  // The key exists under the D-pad even while the pad is switched off, which is why
  // activeInHierarchy is tested: it also takes the parents' state into account.
  EXPECT_FALSE(key->activeInHierarchy()) << "touch controls: no D-pad";
  gm().touchControls->SetActive(false);
  gm().dPadControls->SetActive(true);
  engine.Tick();
  EXPECT_TRUE(key->activeInHierarchy());
  // A tutorial hides the hint button; "Why?" goes with it and answers nothing.
  GridSystem::instance->SetHintButtonShown(false);
  engine.Tick();
  EXPECT_FALSE(why().whyButton->gameObject()->activeInHierarchy());
  EXPECT_FALSE(key->activeInHierarchy());
  // The handler is called directly, past the hidden button, so it has to refuse by itself: no card
  // opens and no coins are taken.
  why().OnClick_WHY_Button();
  engine.Tick();
  EXPECT_FALSE(Card());
  EXPECT_EQ(wallet().coins, 1000);
}

TEST_F(Why, TutorialBoardsHaveNoWhy) {
  TutorialManager::instance->isTutorial = true;
  Open({"11010", "00000", "10010", "11100", "01010"});
  engine.Tick();
  EXPECT_FALSE(why().whyButton->gameObject()->activeInHierarchy());
  // The check above is an EXPECT, which does not leave the test on failure, so the flag is put
  // back either way.
  TutorialManager::instance->isTutorial = false;
}

// Asks and marks until the board is solved, checking every card against what it talks about.
void SolveCheckingEveryCard(Why& t, eng::Engine& engine, int side, int& cards) {
  // The bound stops a card that settles nothing from looping forever. It allows four cards per
  // cell, 400 on a 10 x 10 board.
  for (int guard = 0; guard < 4 * side * side; ++guard) {
    if (GameManager::instance->hasGameWon()) return;  // the last card's marks solved it
    WhyHint::Live()->OnClick_WHY_Button();
    engine.RunFrames(2);
    WhyCard_UI* card = WhyCard_UI::instance.Get();
    // ASSERT_TRUE returns from the function it stands in, so this helper has to be void and hands
    // its count back through the cards reference. A failure here ends the helper, not the calling
    // test.
    ASSERT_TRUE(card);
    if (card->answer().kind != WhyAnswer::Kind::Deduction) {
      EXPECT_EQ(card->answer().kind, WhyAnswer::Kind::Solved);
      return;
    }
    const std::string sentence = card->sentence_text->text;
    const std::string line = (card->answer().deduction.isRow ? "Row " : "Column ") + std::to_string(card->answer().deduction.line + 1) + ": ";
    EXPECT_EQ(sentence.rfind(line, 0), 0u) << sentence;
    EXPECT_EQ(sentence.find('{'), std::string::npos) << sentence;
    auto* ui = engine.GetService<eng::UiSystem>();
    const eng::Rect placed = ui->ScreenRect(*card->card.Get());
    const eng::Rect avoided = card->Avoided();
    const eng::Rect both = eng::Intersect(placed, avoided);
    EXPECT_TRUE(avoided.w > 0 && avoided.h > 0) << "the line is in view";
    // Rectangles that merely touch, or overlap by a rounding error, are accepted: it fails only
    // when the shared area is more than half a pixel both wide and high.
    EXPECT_FALSE(both.w > 0.5f && both.h > 0.5f)
        << (card->answer().deduction.isRow ? "row " : "column ") << card->answer().deduction.line;
    const eng::ScreenInfo& s = engine.screen();
    EXPECT_GE(placed.x, 0);
    EXPECT_GE(placed.y, 0);
    EXPECT_LE(placed.x + placed.w, s.width + 0.5f);
    EXPECT_LE(placed.y + placed.h, s.height + 0.5f);
    // Wherever it lies, the board's keys still reach the board: the player may mark the line.
    EXPECT_TRUE(GameManager::instance->BoardTakesKeys());
    ++cards;
    card->OnClick_Card();
    engine.RunFrames(2);
    // Stops at the first card that fails, so one misplaced card does not repeat its message for
    // the rest of the board.
    if (::testing::Test::HasFailure()) return;
  }
  ADD_FAILURE() << "not solved";
  (void)t;
}

class WhyOnScreen : public Why, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(WhyOnScreen, TheCardKeepsOffItsLine) {
  const auto [w, h] = GetParam();
  // The size is set before the board opens, so the popup and the board are laid out for this
  // screen from the start.
  engine.screen().SetSize(w, h);
  OpenShipped("Medium_Levels/01_Seaside", "Fish");
  ASSERT_EQ(gm().currPuzzleSize, 10);
  // Marking the board makes the next question a new one with its own charge, so the wallet has to
  // cover a whole solve.
  SetCoins(100000);
  int cards = 0;
  SolveCheckingEveryCard(*this, engine, 10, cards);
  // The helper also returns quietly when the board is already won or solved; the count shows that
  // cards were really checked.
  EXPECT_GT(cards, 3);
}

INSTANTIATE_TEST_SUITE_P(Screens, WhyOnScreen,
                         ::testing::Values(std::pair{360, 640}, std::pair{540, 960}, std::pair{1080, 1920},
                                           std::pair{1280, 720}),
                         [](const auto& screen) {
                           // Test names may hold only letters, digits and underscores, so the two
                           // sizes are joined by an x, as in 360x640.
                           return std::to_string(screen.param.first) + "x" + std::to_string(screen.param.second);
                         });

TEST_F(Why, OnAZoomedBoardTheLineComesIntoViewAndTheCardKeepsOffIt) {
  engine.screen().SetSize(540, 960);
  OpenShipped("Hard_Levels/01_Night_And_Day", "Butterfly");
  ASSERT_EQ(gm().currPuzzleSize, 25);
  BoardZoom* zoom = BoardZoom::Live();
  ASSERT_TRUE(zoom);
  zoom->ZoomBy(3);
  engine.RunFrames(2);
  ASSERT_TRUE(zoom->Zoomed());
  // Checked before any card opens, so a failure of the same check inside the helper points to the
  // card and not to the zoom.
  EXPECT_TRUE(gm().BoardTakesKeys()) << "zoomed, before any card";
  SetCoins(100000);
  int cards = 0;
  SolveCheckingEveryCard(*this, engine, 25, cards);
  EXPECT_GT(cards, 10);
}

}  // namespace
}  // namespace tess::testing
