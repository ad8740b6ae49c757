// The guided tutorials on the shipped Orange Tree and Eye: what counts toward each step, what
// the tool buttons do in tutorial 1, the step events, the blinker, and the player's controls.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/game_registry.h"
#include "board/board_keeper.h"
#include "board/button_handler.h"
#include "board/cell.h"
#include "board/game_manager.h"
#include "board/grid_system.h"
#include "board/puzzle_start_popup_ui.h"
#include "engine/engine.h"
#include "engine/ui_layout.h"
#include "engine/ui_system.h"
#include "engine/memory_store.h"
#include "platform/analytics_sink.h"
#include "progress/main_menu_ui.h"
#include "progress/keys/progress_keys.h"
#include "progress/puzzle_selection_ui.h"
#include "shell/sound_manager.h"
#include "tutorial/three_set_blinkers_tutorial2.h"
#include "tutorial/tutorial.h"
#include "tutorial/tutorial_manager.h"
#include "tutorial/tutorial_popup.h"
#include "tests/helpers/temp_dir.h"

namespace tess::testing {
namespace {

// Drives both tutorials on a real engine, from the main menu to the board, and checks the step
// index, the counted-cell lists and the highlights as squares are marked. Play() has to run before
// any other helper, because it builds the engine that the helpers reach through live instances.
// Fill and Cross then mark cells, the tutorial manager moves its index in answer, and the board's
// step objects and the recorded events show the result. The sound manager here just counts button
// clips, so a press that must stay silent can be checked. The blinker and the popup run on small
// hand-built scenes without the fixture.
class ButtonClips : public SoundManager {
 public:
  int button = 0;
  void Play_button_Clip() override { ++button; }
};

class TutorialTest : public ::testing::Test {
 protected:
  // Outlives the engine that holds its address. A test that calls Play several times keeps the
  // same store, so stored values carry over from one engine to the next.
  eng::MemoryStore store;
  std::string data;
  std::unique_ptr<eng::Engine> engine;
  // This and `events` point at objects inside the engine. They dangle once the engine is reset,
  // until the next Play sets them again.
  ButtonClips* sound = nullptr;
  plat::RecordingAnalyticsSink* events = nullptr;

  tess::testing::TempDir temp_;  // removed after TearDown


  void SetUp() override {
    ASSERT_FALSE(temp_.path().empty());
    data = temp_.path();
  }
  // Members are destroyed in reverse order, so without this reset the temporary folder would go
  // first, while the engine that uses it was still alive.
  void TearDown() override {
    engine.reset();
  }
  // From the main menu's tutorial button to the board of tutorial `number`.
  void Play(int number, int width = 1080, int height = 1920) {
    engine = std::make_unique<eng::Engine>();
    engine->screen().SetSize(width, height);
    engine->SetStore(&store);
    engine->SetDataDirectory(data);
    RegisterGame(*engine);
    // The recorder is in place before the scene loads, so events sent from the first frame on can
    // reach it. The engine owns it; the returned reference is kept to read the events later.
    events = &engine->AddService(std::make_unique<plat::RecordingAnalyticsSink>());
    engine->LoadSceneNow("Game");
    sound = engine->CreateRoot("TestSound")->AddComponent<ButtonClips>();
    engine->Tick();
    MainMenu_UI::instance->OnClick_TUTORIAL_Button();
    engine->RunFrames(2);
    ASSERT_TRUE(PuzzleSelection_UI::instance);
    // The list counts from 0 and the tutorials from 1: tutorial 2, the Eye, is entry 1.
    ASSERT_TRUE(PuzzleSelection_UI::OpenStartPopup(static_cast<size_t>(number - 1)));
    PuzzleStartPopup_UI* popup = PuzzleStartPopup_UI::instance.Get();
    ASSERT_TRUE(popup);
    engine->Tick();
    popup->OnClick_PLAY_Button();
    engine->RunFrames(3);
    ASSERT_TRUE(TutorialManager::Running(number));
    ASSERT_TRUE(tutorial().currentTutorial);
  }
  TutorialManager& tutorial() { return *TutorialManager::instance.Get(); }
  GridSystem& grid() { return *GridSystem::instance.Get(); }
  Cell& At(int r, int c) { return *GameManager::instance->CellAt(r, c); }
  // Marks the cell directly, with no press involved. It therefore works on squares the blocker
  // covers, where a player's tap would not arrive. Rows and columns count from 0.
  void Fill(int r, int c) { At(r, c).SetDisplayImageForTest("blue"); }
  void Cross(int r, int c) { At(r, c).SetDisplayImageForTest("cross"); }
  ButtonHandler& tools() { return *ButtonHandler::instance.Get(); }
  // Looks at the overlay's card for step k, not at the highlight on the board. at() throws if the
  // tutorial has no such step.
  bool StepShown(size_t k) { return tutorial().currentTutorial->steps.at(k)->activeSelf(); }
};

// Pressing the fill tool finishes step 0. Step 1 then wants the five squares of row index 1:
// columns 0 to 3 make four, the repeat of column 3 adds none, and column 4 is the fifth that moves
// the index to 2.
TEST_F(TutorialTest, OrangeTreeStepOneCountsFiveDifferentFillsOnce) {
  Play(1);
  EXPECT_EQ(tutorial().index, 0);
  EXPECT_TRUE(StepShown(0));
  EXPECT_FALSE(GameManager::instance->isboxSelected);  // the cross tool, until the fill tool is pressed
  EXPECT_FALSE(grid().blocker->activeSelf());
  tools().OnClick_Box_Button();
  EXPECT_EQ(tutorial().index, 1);
  EXPECT_TRUE(GameManager::instance->isboxSelected);
  EXPECT_FALSE(StepShown(0));
  EXPECT_TRUE(StepShown(1));
  // The board's step objects are numbered from 1 and the index from 0, so index 1 goes with
  // `step2`.
  EXPECT_TRUE(grid().step2->activeSelf());
  for (int c = 0; c < 4; ++c) Fill(1, c);
  Fill(1, 3);  // the same cell again counts once
  EXPECT_EQ(tutorial().index, 1);
  EXPECT_EQ(tutorial().row1_Tutorial1.size(), 4u);
  Fill(1, 4);
  EXPECT_EQ(tutorial().index, 2);
  EXPECT_TRUE(grid().step3->activeSelf());
  EXPECT_FALSE(grid().step2->activeSelf());
}

TEST_F(TutorialTest, TheTutorialFollowsThePlaysMovesWhateverMakesThem) {
  Play(1);
  tools().OnClick_Box_Button();
  // Moves straight on the session, with no cell operation: the step counts them all the same,
  // and the filter keeps a tap from clearing a counted square.
  PlaySession& session = GameManager::instance->session;
  for (int c = 0; c < 5; ++c) session.Apply(Move{{{1, c}}, CURRENT_STATUS::BLUE, MoveSource::stroke});
  EXPECT_EQ(tutorial().index, 2);
  // Asks the filter about turning the counted blue square white by a tap, without making the move.
  // The click below then tries the same through the cell itself.
  EXPECT_FALSE(session.Allows(Move{{{1, 0}}, CURRENT_STATUS::WHITE, MoveSource::tap}, 1, 0, CURRENT_STATUS::BLUE,
                              CURRENT_STATUS::WHITE));
  At(1, 0).OnClick_Cell(nullptr, false);
  EXPECT_EQ(At(1, 0).currentStatus, CURRENT_STATUS::BLUE);
}

TEST_F(TutorialTest, TheSquareTheTutorialFillsCountsTowardTheNextStep) {
  Play(1);
  tools().OnClick_Box_Button();
  for (int c = 0; c < 5; ++c) Fill(1, c);
  ASSERT_EQ(tutorial().index, 2);
  // Column 3's top square was filled by the tutorial through its touch receiver.
  EXPECT_EQ(At(0, 2).currentStatus, CURRENT_STATUS::BLUE);
  // Column index 2 has five squares, but (1, 2) was counted with the row before and is not in this
  // list. The list starts with (0, 2) alone, and three more fills bring it to the four that end
  // the step.
  ASSERT_EQ(tutorial().row2_Tutorial1.size(), 1u);
  EXPECT_EQ(tutorial().row2_Tutorial1[0].Get(), &At(0, 2));
  Fill(2, 2);
  Fill(3, 2);
  EXPECT_EQ(tutorial().index, 2);
  Fill(4, 2);
  EXPECT_EQ(tutorial().index, 3);
}

TEST_F(TutorialTest, ToolButtonsOutsideTheirStepsDoNothingAndPlayNothing) {
  Play(1);
  tools().OnClick_Box_Button();
  for (int c = 0; c < 5; ++c) Fill(1, c);
  Fill(2, 2);
  Fill(3, 2);
  Fill(4, 2);
  ASSERT_EQ(tutorial().index, 3);
  // Earlier presses may already have counted, so the test compares with the count at this point
  // rather than with zero.
  const int clips = sound->button;
  tools().OnClick_CrossButton();
  tools().OnClick_Box_Button();
  EXPECT_EQ(sound->button, clips);
  EXPECT_EQ(tutorial().index, 3);
  // The cross button was pressed first, so a fill tool that is still selected shows that the press
  // did not switch tools.
  EXPECT_TRUE(GameManager::instance->isboxSelected);
}

// Walks all nine steps, index 0 to 8. Squares shared between lines are filled once: row index 2
// needs just four fills, because column 2 already gave it (2, 2).
TEST_F(TutorialTest, TheWholeOrangeTreeSendsItsStepEventsInOrder) {
  Play(1);
  tools().OnClick_Box_Button();
  for (int c = 0; c < 5; ++c) Fill(1, c);
  for (int r : {2, 3, 4}) Fill(r, 2);
  for (int c : {0, 1, 3, 4}) Fill(2, c);
  for (auto [r, c] : {std::pair{0, 1}, {0, 3}, {3, 1}, {3, 3}}) Fill(r, c);
  ASSERT_EQ(tutorial().index, 5);
  EXPECT_TRUE(grid().step6->activeSelf());
  tools().OnClick_CrossButton();
  ASSERT_EQ(tutorial().index, 6);
  for (auto [r, c] : {std::pair{0, 0}, {0, 4}, {3, 0}, {3, 4}, {4, 0}, {4, 1}}) Cross(r, c);
  Cross(4, 1);  // crossed again: counted once, and its lines are still checked
  EXPECT_EQ(tutorial().index, 6);
  // Six different crosses and one repeat leave the step open; this is the seventh different
  // square, and it moves the index from 6 to 7.
  Cross(4, 3);
  ASSERT_EQ(tutorial().index, 7);
  tools().OnClick_Box_Button();
  ASSERT_EQ(tutorial().index, 8);
  Fill(4, 4);
  EXPECT_EQ(tutorial().index, 9);
  EXPECT_TRUE(GameManager::instance->hasGameWon());
  EXPECT_FALSE(grid().step9->activeSelf());  // nothing points at the solved picture

  // Nine step events, numbered 0 to 8, and one for the whole tutorial make ten. The last step
  // sends both its own event and the final one.
  ASSERT_EQ(events->events.size(), 10u);
  for (int k = 0; k < 9; ++k) {
    SCOPED_TRACE(k);
    const auto& e = events->events[static_cast<size_t>(k)];
    EXPECT_EQ(e.name, "af_tutorial_1_step_" + std::to_string(k) + "_completion");
    // Names, values and order are all compared, and the text is matched to the letter: step 0
    // reads "Tutorial 1_Step 0Completed".
    const plat::EventParams want = {{"af_success", "true"},
                                    {"af_tutorial_id", "1"},
                                    {"af_tutorial_content", "Tutorial 1_Step " + std::to_string(k) + "Completed"}};
    EXPECT_EQ(e.params, want);
  }
  EXPECT_EQ(events->events[9].name, "af_tutorial_1_completion");
  EXPECT_EQ(events->events[9].params[2].second, "Tutorial Completed");
  // Past the last step nothing more happens.
  tutorial().NextStep();
  EXPECT_EQ(tutorial().index, 9);
  EXPECT_EQ(events->Names().back(), "af_tutorial_1_completion");
  // The revealed board ends on the stored picture, though the set's name starts like a mode word.
  engine->RunSeconds(3);
  ASSERT_TRUE(grid().finalImage->sprite);
  EXPECT_EQ(grid().finalImage->sprite->width, 256);
}

TEST_F(TutorialTest, ReCrossingACountedSquareStillChecksItsLines) {
  Play(1);
  tools().OnClick_Box_Button();
  for (int c = 0; c < 5; ++c) Fill(1, c);
  for (int r : {2, 3, 4}) Fill(r, 2);
  for (int c : {0, 1, 3, 4}) Fill(2, c);
  for (auto [r, c] : {std::pair{0, 1}, {0, 3}, {3, 1}, {3, 3}}) Fill(r, c);
  tools().OnClick_CrossButton();
  // Follows the hint strip's object tree: the strip of the top row, its labels holder (child 1),
  // the first label, and that label's strike mark (child 0). A change in how strips are built must
  // be followed here.
  auto rowOneStruck = [&] {
    eng::Object& labels = *GridSystem::StripAt(grid().leftHints_Holder, 0).GetChild(1);
    return labels.GetChild(0)->GetChild(0)->activeSelf();
  };
  // The top row already has blue at columns 1, 2 and 3, the middle one filled by the tutorial.
  // That run of three matches the clue, and this cross sets off the check that strikes it.
  Cross(0, 0);  // counted
  EXPECT_TRUE(rowOneStruck());
  Fill(0, 0);  // the square changes under it (a drag), and row 1 no longer matches its 3
  EXPECT_FALSE(rowOneStruck());
  Cross(0, 0);  // crossed again: counted once, and row 1's check runs again
  EXPECT_EQ(tutorial().crossCell_Tutorial1.size(), 1u);
  EXPECT_TRUE(rowOneStruck());
}

// Squares may be filled ahead of their step. (2, 0) goes into the row's list while the index stays
// 0, so when that row's step comes, (2, 2) and (2, 4) are enough to finish it.
TEST_F(TutorialTest, TheEyeCountsAFirstFillAwayFromItsSlotTowardTheRowOfThree) {
  Play(2);
  // The Eye starts with the blocker up and the fill tool already chosen, unlike the Orange Tree,
  // which starts with no blocker and the cross tool.
  EXPECT_TRUE(grid().blocker->activeSelf());
  EXPECT_TRUE(grid().step1_t2->activeSelf());
  EXPECT_TRUE(GameManager::instance->isboxSelected);
  Fill(2, 0);
  EXPECT_EQ(tutorial().index, 0);
  EXPECT_EQ(tutorial().row3_Tutorial2.size(), 1u);
  EXPECT_FALSE(tutorial().row1col2_Tutorial2);
  Fill(1, 2);
  EXPECT_EQ(tutorial().index, 1);
  EXPECT_EQ(tutorial().row1col2_Tutorial2.Get(), &At(1, 2));
  Fill(3, 2);
  EXPECT_EQ(tutorial().index, 2);
  Fill(2, 2);
  Fill(2, 4);
  EXPECT_EQ(tutorial().index, 3);
  // The blocker is down just for the step at index 3 here, and is back once (1, 1) and (3, 1) are
  // filled.
  EXPECT_FALSE(grid().blocker->activeSelf());
  Fill(1, 1);
  Fill(3, 1);
  EXPECT_EQ(tutorial().index, 4);
  EXPECT_TRUE(grid().blocker->activeSelf());
  // Three steps of two crosses each: row 2's gaps, then column 0, then column 4. They take the
  // index from 4 to 7.
  for (auto [r, c] : {std::pair{2, 1}, {2, 3}, {1, 0}, {3, 0}, {1, 4}, {3, 4}}) Cross(r, c);
  EXPECT_EQ(tutorial().index, 7);
  Fill(1, 3);
  Fill(3, 3);
  EXPECT_EQ(tutorial().index, 8);
  EXPECT_TRUE(GameManager::instance->hasGameWon());
  EXPECT_EQ(events->Names().back(), "af_tutorial_2_completion");
}

TEST_F(TutorialTest, AStepsMarksGoAsTheirSquaresAreMarkedAndTheLastOnesWaitForThem) {
  Play(2);
  for (auto [r, c] : {std::pair{1, 2}, {3, 2}, {2, 0}, {2, 2}, {2, 4}, {1, 1}, {3, 1}}) Fill(r, c);
  for (auto [r, c] : {std::pair{2, 1}, {2, 3}, {1, 0}, {3, 0}}) Cross(r, c);
  ASSERT_EQ(tutorial().index, 6);
  engine->Tick();
  // Column 5's two crosses are marked; the eye's last squares wait for them.
  auto shown = [&] {
    std::vector<bool> out;
    // Each child is a holder that carries the mark's logic, and its child 0 is the highlight that
    // shows or hides. The order is the one in which the marks were built: the two crosses first,
    // then the two last fills.
    for (auto& square : grid().step7_t2->Children()) out.push_back(square->GetChild(0)->activeSelf());
    return out;
  };
  EXPECT_EQ(shown(), (std::vector<bool>{true, true, false, false}));
  Cross(1, 4);
  engine->Tick();
  // One cross hides its own mark, but the last two stay hidden, since each of them waits for both
  // crosses.
  EXPECT_EQ(shown(), (std::vector<bool>{false, true, false, false}));
  Cross(3, 4);
  engine->Tick();
  EXPECT_EQ(shown(), (std::vector<bool>{false, false, true, true}));
}

TEST_F(TutorialTest, OpeningsInTheBlockerReachOnlyTheirSquares) {
  Play(2);
  // A tap on the blocker does nothing; the opening over row 2, column 3 fills that square.
  eng::Object* opening = grid().step1_t2->FindDescendant("opening (1,2)");
  ASSERT_TRUE(opening);
  // Runs the opening's own handlers without a pointer or a hit test. This checks that the opening
  // is wired to its cell's touch receiver.
  auto listeners = opening->GetComponent<eng::PointerReceiver>()->onPointerEnter.Listeners();
  for (auto& l : listeners) l.fn();
  EXPECT_EQ(At(1, 2).currentStatus, CURRENT_STATUS::BLUE);
  EXPECT_EQ(tutorial().index, 1);
}

// Undo and redo in a tutorial make only changes a tap could make at that step, and never take
// back a cell counted toward a finished step; a counted cell that is undone leaves its count and
// redo counts it again in the same place.
TEST_F(TutorialTest, UndoInATutorialFollowsWhatTheStepAllows) {
  struct Mark {
    int r, c;
    char how;  // 'B' fill, 'X' cross
  };
  // `before` brings the tutorial to the wanted point, `last` is the mark that gets undone, and
  // `undoable` says whether undo may take it back.
  struct Case {
    const char* what;
    int number;
    std::vector<Mark> before;
    Mark last;
    bool undoable;
  };
  const std::vector<Mark> rowOfThree = {{1, 2, 'B'}, {3, 2, 'B'}, {2, 0, 'B'}, {2, 2, 'B'}, {2, 4, 'B'}};
  // Takes the list by value, so `rowOfThree` can be extended for one case and still serve the
  // others unchanged.
  auto then = [](std::vector<Mark> marks, std::initializer_list<Mark> more) {
    marks.insert(marks.end(), more);
    return marks;
  };
  const Case cases[] = {
      {"the fill that completes the Eye's first step", 2, {}, {1, 2, 'B'}, false},
      {"a fill under the blocker (counted, but no tap reaches it)", 2, {}, {2, 0, 'B'}, false},
      {"one fill of the row of three, through its opening", 2, {{1, 2, 'B'}, {3, 2, 'B'}}, {2, 0, 'B'}, true},
      {"the fill that completes the row of three", 2, {{1, 2, 'B'}, {3, 2, 'B'}, {2, 0, 'B'}, {2, 2, 'B'}}, {2, 4, 'B'}, false},
      {"a fill of column 2 with the blocker gone", 2, rowOfThree, {1, 1, 'B'}, true},
      {"a cross of row 3's gaps through its opening", 2, then(rowOfThree, {{1, 1, 'B'}, {3, 1, 'B'}}), {2, 1, 'X'}, true},
      {"the Orange Tree: a fill counted at step 1 (a tap cannot clear it)", 1, {}, {1, 0, 'B'}, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Play(k.number);
    // The Orange Tree needs the fill tool pressed to get past step 0; the fill in its case is then
    // counted at step 1.
    if (k.number == 1) tools().OnClick_Box_Button();
    auto mark = [&](const Mark& m) {
      if (m.how == 'B') Fill(m.r, m.c);
      else Cross(m.r, m.c);
      engine->Tick();  // the frame ends with nothing held: one step
    };
    for (const Mark& m : k.before) mark(m);
    mark(k.last);
    BoardKeeper& keeper = *BoardKeeper::Live();
    const CURRENT_STATUS marked = At(k.last.r, k.last.c).currentStatus;
    const int step = tutorial().index;
    // Sizes of the lists the cases add to, from both tutorials. An undoable case on a square
    // counted in some other list would need that list added here, or the drop below would come out
    // as 0.
    auto counts = [&] {
      std::vector<size_t> out;
      for (auto* list : {&tutorial().row1_Tutorial1, &tutorial().row3_Tutorial2, &tutorial().col1_Tutorial2,
                         &tutorial().col5_Tutorial2, &tutorial().row2_crossList_Tutorial2})
        out.push_back(list->size());
      return out;
    };
    const std::vector<size_t> counted = counts();
    EXPECT_TRUE(keeper.historyButtons->activeSelf());
    EXPECT_EQ(keeper.CanUndo(), k.undoable);
    engine->Tick();  // the buttons follow in the next frame
    EXPECT_EQ(keeper.undoButton->interactable, k.undoable);
    // Called even when CanUndo() is false: the call itself must then change nothing, not just the
    // button's state.
    keeper.Undo();
    engine->Tick();
    // Holds in both kinds of case: undo never moves the tutorial back a step.
    EXPECT_EQ(tutorial().index, step);
    if (!k.undoable) {
      EXPECT_EQ(At(k.last.r, k.last.c).currentStatus, marked);
      EXPECT_EQ(counts(), counted);
      EXPECT_FALSE(keeper.CanRedo());
      continue;
    }
    EXPECT_EQ(At(k.last.r, k.last.c).currentStatus, CURRENT_STATUS::WHITE);
    // Summed over the lists, exactly one entry must be gone. Undoing (2, 0) in the row of three
    // takes its list from 1 to 0 and leaves the others as they were.
    size_t dropped = 0;
    for (size_t i = 0; i < counted.size(); ++i) dropped += counted[i] - counts()[i];
    EXPECT_EQ(dropped, 1u);
    ASSERT_TRUE(keeper.CanRedo());
    keeper.Redo();
    engine->Tick();
    EXPECT_EQ(At(k.last.r, k.last.c).currentStatus, marked);
    EXPECT_EQ(counts(), counted);
    EXPECT_EQ(tutorial().index, step);
  }
  // A tutorial board is still not kept for a later resume.
  EXPECT_EQ(store.GetString(ProgressKeys::KeptBoard("Tutorial", "Orange Tree"), ""), "");
}

TEST_F(TutorialTest, TheTutorialPlaysWithTouchAndGivesThePlayersDpadBack) {
  // With 1 stored the player's choice is the D-pad, which must be back at the end of the test. It
  // is stored before Play so that the game starts with it.
  store.SetInt(ProgressKeys::controls, 1);
  Play(1);
  EXPECT_TRUE(GameManager::instance->isTouchControlSelected);
  EXPECT_TRUE(GameManager::instance->touchControls->activeSelf());
  EXPECT_FALSE(GameManager::instance->dPadControls->activeSelf());
  EXPECT_EQ(store.GetInt(ProgressKeys::controls, 0), 1);  // the stored choice is untouched
  engine->Destroy(tutorial().currentTutorial->gameObject());  // Continue ends the tutorial
  engine->Tick();
  EXPECT_FALSE(GameManager::instance->isTouchControlSelected);
  EXPECT_TRUE(GameManager::instance->dPadControls->activeSelf());
  EXPECT_FALSE(GameManager::instance->touchControls->activeSelf());
}

TEST(ThreeSetBlinkers, EachSetShowsForALittleOverChangeAfter) {
  eng::Engine engine;
  eng::Object* root = engine.CreateRoot("blinker");
  auto* blinker = root->AddComponent<ThreeSetBlinkers_Tutorial2>();
  blinker->changeAfter = 0.5f;
  for (int i = 0; i < 3; ++i) {
    eng::Object* set = root->CreateChild("set" + std::to_string(i));
    // Set 0 is shown at the start to agree with the blinker's index, which starts at 0.
    set->SetActive(i == 0);
    blinker->sets.emplace_back(set);
  }
  engine.Tick();  // the start frame
  std::vector<int> shownAt;
  int last = 0;
  for (int frame = 0; frame < 100; ++frame) {
    engine.Tick();
    // Stays -1 when no set is shown, so a frame with nothing showing would be recorded as a change
    // too.
    int now = -1;
    for (int i = 0; i < 3; ++i)
      if (blinker->sets[static_cast<size_t>(i)]->activeSelf()) now = i;
    if (now != last) shownAt.push_back(frame);
    last = now;
  }
  // 30 frames of 1/60 s add up to a hair over 0.5 s: each set shows for 30 frames.
  ASSERT_GE(shownAt.size(), 3u);
  // The gaps between changes are measured, not the frame of the first change, which also depends
  // on the start frame.
  EXPECT_EQ(shownAt[1] - shownAt[0], 30);
  EXPECT_EQ(shownAt[2] - shownAt[1], 30);
  // Starting from set 0, the index equals the number of changes modulo 3: after three changes it
  // is back at 0.
  EXPECT_EQ(blinker->index, static_cast<int>(shownAt.size() % 3));
}

// Every step card of both tutorials, at phone sizes and on a wide screen: clear of the undo and
// redo buttons and of the board's clues and cells, its text inside it with room below.
TEST_F(TutorialTest, StepCardsCoverNothingAndHoldTheirText) {
  // Three sizes share the 9:16 shape of the 1080 x 1920 reference; 1280 x 720 is the wide one,
  // where the height limits the scale.
  const std::pair<int, int> sizes[] = {{360, 640}, {540, 960}, {1080, 1920}, {1280, 720}};
  for (int number : {1, 2})
    for (auto [w, h] : sizes) {
      SCOPED_TRACE("tutorial " + std::to_string(number) + " at " + std::to_string(w) + "x" + std::to_string(h));
      Play(number, w, h);
      // A fatal failure inside Play ends Play alone; going on would use a board that may not be
      // there.
      if (HasFatalFailure()) return;
      auto& ui = eng::UiSystem::Install(*engine);
      // Screen pixels per reference unit: 360 x 640 gives 0.333, and 1280 x 720 gives the smaller
      // of 1.185 and 0.375, so 0.375.
      const float scale = std::min(w / 1080.0f, h / 1920.0f);
      std::vector<eng::Rect> keepClear;
      for (eng::Button* b : {BoardKeeper::Live()->undoButton.Get(), BoardKeeper::Live()->redoButton.Get()})
        keepClear.push_back(ui.ScreenRect(*b->gameObject()));
      for (const auto* strips : {&grid().leftHints_Holder, &grid().topHints_Holder})
        for (const auto& strip : *strips) keepClear.push_back(ui.ScreenRect(*strip.Get()));
      keepClear.push_back(ui.ScreenRect(*GameManager::instance->currentActiveGrid.Get()));
      std::vector<eng::Ref<eng::Object>>& steps = tutorial().currentTutorial->steps;
      for (size_t k = 0; k < steps.size(); ++k) {
        SCOPED_TRACE("step " + std::to_string(k + 1));
        // Switches the cards by hand instead of playing the steps. The tutorial's index does not
        // move, so the board areas measured above stay valid for each card.
        for (size_t j = 0; j < steps.size(); ++j) steps[j]->SetActive(j == k);
        engine->Tick();
        const eng::Rect card = ui.ScreenRect(*steps[k]->Find("surface"));
        for (const eng::Rect& other : keepClear) {
          const eng::Rect both = eng::Intersect(card, other);
          // An overlap counts when it exceeds half a pixel in both directions, so edges that touch
          // or differ by rounding pass.
          EXPECT_FALSE(both.w > 0.5f && both.h > 0.5f) << "card over (" << other.x << ", " << other.y << ")";
        }
        const std::string& words = steps[k]->Find("instruction")->GetComponent<eng::Text>()->text;
        bool drawn = false;
        for (const eng::DrawCommand& c : ui.CurrentDrawList().commands) {
          if (c.kind != eng::DrawCommand::Kind::Text || c.text != words) continue;
          drawn = true;
          // Checks each wrapped line by itself. The room below is 16 reference units, which is 6
          // pixels at 1280 x 720.
          for (const eng::Rect& line : ui.TextLineBoxes(c)) {
            EXPECT_GE(line.x, card.x);
            EXPECT_LE(line.x + line.w, card.x + card.w);
            EXPECT_GE(card.y + card.h - (line.y + line.h), 16 * scale) << "the last line sits on the card's edge";
          }
        }
        // Without this, a card whose text was never drawn would pass, since the checks inside the
        // loop would not run.
        EXPECT_TRUE(drawn);
      }
      // Ends this engine before Play builds the next one. Assigning over it would construct the
      // new engine first and destroy the old one after.
      engine.reset();
    }
}

// Builds the least the popup needs: a manager, an overlay with two step panels, and a button on
// the first. Calling the button's handler must move from panel 0 to panel 1.
TEST(TutorialPopupTest, ItsOkButtonCompletesTheStep) {
  eng::Engine engine;
  auto* manager = engine.CreateRoot("TutorialManager")->AddComponent<TutorialManager>();
  eng::Object* overlay = engine.CreateRoot("overlay");
  auto* tutorial = overlay->AddComponent<Tutorial>();
  eng::Object* panels = overlay->CreateChild("panels");
  for (int i = 0; i < 2; ++i) tutorial->steps.emplace_back(panels->CreateChild("step"));
  auto* popup = tutorial->steps[0]->AddComponent<TutorialPopup>();
  // The button is set before the first Tick, because the popup's listener is expected on it right
  // after that frame.
  popup->okayButtonOnPopup = tutorial->steps[0]->AddComponent<eng::Button>();
  manager->currentTutorial = tutorial;
  manager->currentTutorialNumber = 2;
  engine.Tick();
  auto listeners = popup->okayButtonOnPopup->onClick.Listeners();
  // Exactly one listener: a second one could advance the tutorial twice on a single press.
  ASSERT_EQ(listeners.size(), 1u);
  listeners[0].fn();
  EXPECT_EQ(manager->index, 1);
  EXPECT_FALSE(tutorial->steps[0]->activeSelf());
  EXPECT_TRUE(tutorial->steps[1]->activeSelf());
}

}  // namespace
}  // namespace tess::testing
