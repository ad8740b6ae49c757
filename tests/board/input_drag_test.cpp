// Press-then-drag over cells: what the first cell's tap did decides what the drag does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/board_template.h"
#include "board/button_handler.h"
#include "board/cell.h"
#include "board/cell_event_button.h"
#include "board/game_manager.h"
#include "board/grid_system.h"
#include "board/line_lock.h"
#include "engine/engine.h"
#include "engine/key_value_store.h"
#include "engine/ui_system.h"
#include "app/panel_registry.h"

namespace {

using tess::CURRENT_STATUS;
constexpr CURRENT_STATUS W = CURRENT_STATUS::WHITE, B = CURRENT_STATUS::BLUE, X = CURRENT_STATUS::CROSS,
                         R = CURRENT_STATUS::RED_CROSS;

// Most tests here call the cells' pointer listeners directly, so a press is only the first Enter
// after a Release and every later Enter is part of the drag. The fixture sets up the canvas,
// managers and grid itself because no scene is loaded.
class InputDragTest : public ::testing::Test {
 protected:
  // ui is a reference into the engine, so the engine member has to be declared, and thus
  // constructed, before it.
  InputDragTest() : ui(eng::UiSystem::Install(engine)) {
    tess::BoardTemplate::RegisterAll(engine);
    tess::RegisterPanelTemplates(engine);
    eng::Object* canvas = engine.CreateRoot("Canvas");
    canvas->tag = "mainCanvas";
    canvas->AddComponent<eng::Canvas>();
    gm = engine.CreateRoot("GameManager")->AddComponent<tess::GameManager>();
    gm->mainCanvas = canvas;
    bh = engine.CreateRoot("ButtonHandler")->AddComponent<tess::ButtonHandler>();
    for (int n : tess::BoardTemplate::kSides) bh->grids.push_back(tess::BoardTemplate::BoardPath(n));
    bh->gridCanvas = canvas;
    bh->Create_Grid(1);
    // Five lines with one unstruck clue each, as a built board has, so a drag never wins it.
    gm->currPuzzleSize = 5;
    // The GridSystem sits on the parent of the active grid object, and it holds the clue strips
    // for rows and columns.
    auto* grid = gm->currentActiveGrid->Parent()->GetComponent<tess::GridSystem>();
    for (auto* strips : {&grid->leftHints_Holder, &grid->topHints_Holder})
      for (auto& strip : *strips) {
        // The label goes under the strip's second child. Its clue of 9 can't be met by a line of
        // five cells, so no line is ever satisfied and the board can't be won halfway through a
        // drag.
        eng::Object* label = engine.Instantiate(tess::BoardTemplate::RowLabelPath(5), strip->GetChild(1));
        label->GetComponent<eng::Text>()->text = "9";
      }
    engine.Tick();
  }
  tess::Cell* CellAt(int i) { return gm->currentActiveGrid->GetChild(static_cast<size_t>(i))->GetComponent<tess::Cell>(); }
  // Runs each pointer-enter listener on the cell's first child, without screen positions or
  // hit-testing. Whether it acts as a tap or as a drag depends on what earlier calls left in the
  // game manager.
  void Enter(int i) {
    auto* r = gm->currentActiveGrid->GetChild(static_cast<size_t>(i))->GetChild(0)->GetComponent<eng::PointerReceiver>();
    for (auto& l : r->onPointerEnter.Listeners()) l.fn();
  }
  // Ends the press. The pointer goes down first so that there is something to let go, and the tick
  // lets the game see the release. Without it the next Enter would continue the old drag.
  void Release() {
    ui.PointerDown({1, 1});
    ui.PointerUp({1, 1});
    engine.Tick();
  }
  // The build gives every cell its row and column; the line lock reads them.
  void NumberCells() {
    // Cell 13, for example, gets row 2 and column 3.
    for (int i = 0; i < 25; ++i) {
      CellAt(i)->rowNum = i / 5;
      CellAt(i)->colNum = i % 5;
    }
  }
  void SetState(int i, CURRENT_STATUS s) {
    // Indexed by the enum's value, so the names must stay in the order of CURRENT_STATUS: white 0,
    // blue 1, cross 2, red cross 3.
    const char* names[] = {"white", "blue", "cross", "redcross"};
    CellAt(i)->SetDisplayImageForTest(names[static_cast<int>(s)]);
  }
  eng::Engine engine;
  eng::UiSystem& ui;
  tess::GameManager* gm = nullptr;
  tess::ButtonHandler* bh = nullptr;
};

TEST_F(InputDragTest, PressThenDrag) {
  struct Case {
    const char* what;
    bool fillTool;
    std::vector<CURRENT_STATUS> before, after;  // cells 0.. entered in order
  };
  // The first cell decides the operation. In the second row the tap clears a BLUE cell, so the
  // drag turns the later blues WHITE and leaves the cross alone. In the last row the tap crosses a
  // WHITE cell, so the drag crosses whites but does not overwrite the BLUE one.
  const Case cases[] = {
      {"fill over white, blue, white", true, {W, B, W}, {B, B, B}},
      {"fill from blue clears blues only", true, {B, B, X, B}, {W, W, X, W}},
      {"cross from blue changes nothing there, then crosses whites", false, {B, W, W}, {B, X, X}},
      {"fill from cross marks whites after", true, {X, W, B, W}, {X, B, B, B}},
      {"red cross start marks whites after", true, {R, W}, {R, B}},
      {"cross from cross clears crosses only", false, {X, X, B, W}, {W, W, B, W}},
      {"cross from white passes marks", false, {W, B, X, W}, {X, B, X, X}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Five cells are enough, as the longest case enters four.
    for (int i = 0; i < 5; ++i) CellAt(i)->ResetCell();
    for (size_t i = 0; i < c.before.size(); ++i) SetState(static_cast<int>(i), c.before[i]);
    gm->isboxSelected = c.fillTool;
    for (size_t i = 0; i < c.before.size(); ++i) Enter(static_cast<int>(i));
    for (size_t i = 0; i < c.after.size(); ++i)
      EXPECT_EQ(CellAt(static_cast<int>(i))->currentStatus, c.after[i]) << "cell " << i;
    // Besides checking that the press state is dropped, this lets the next case begin with a tap
    // instead of a continued drag.
    Release();
    EXPECT_FALSE(gm->objectWhenMouseDown);
    EXPECT_EQ(gm->lastOperation, -1);
  }
}

// The first tap fills, so the drag's rule is to mark. Coming back to cell 0 finds it BLUE already
// and leaves it, where a new tap would have cleared it.
TEST_F(InputDragTest, ReenteringACellAppliesTheRuleAgain) {
  Enter(0);  // fill
  Enter(1);
  Enter(0);  // back: stays BLUE, not undone
  EXPECT_EQ(CellAt(0)->currentStatus, B);
  EXPECT_EQ(CellAt(1)->currentStatus, B);
}

// If cell 1 were still part of the first drag, the marking rule would leave it BLUE. Ending up
// WHITE, with the last operation 0, shows that the release made it a tap of its own.
TEST_F(InputDragTest, TheSecondPressStartsFresh) {
  SetState(1, B);
  Enter(0);  // marks
  Release();
  Enter(1);  // a new press on a BLUE cell: a tap that clears it
  EXPECT_EQ(CellAt(1)->currentStatus, W);
  EXPECT_EQ(gm->lastOperation, 0);
}

TEST_F(InputDragTest, DpadModeTouchesMarkNothingAndThePressTakesTheCursor) {
  gm->isTouchControlSelected = false;
  Enter(7);
  Enter(8);
  EXPECT_EQ(CellAt(7)->currentStatus, W);
  EXPECT_EQ(CellAt(8)->currentStatus, W);
  EXPECT_EQ(bh->currentSelectedObject.Get(), CellAt(7)->gameObject());  // the first cell, not the drag's
  Release();
  Enter(3);
  EXPECT_EQ(bh->currentSelectedObject.Get(), CellAt(3)->gameObject());
  EXPECT_EQ(CellAt(3)->currentStatus, W);
}

// Cells are numbered row-major on the 5 x 5 board: cell r*5 + c.
struct LockPath {
  const char* what;
  bool locked;
  std::vector<int> entered;  // cells the pointer enters, in order
  std::vector<int> blue;     // the cells that end BLUE
};

// A locked drag projects each later cell onto the first line. In the first path the step from 0 to
// 1 picks row 0, so 6 at (1,1) marks 1 and 7 at (1,2) marks 2. From 0 to 7 is one row and two
// columns, so the row wins, and a tie as from 6 to 12 also gives the row.
TEST_F(InputDragTest, LineLockedDragsFollowTheFirstLine) {
  const LockPath paths[] = {
      {"a shaky row stays in its row", true, {0, 1, 6, 7, 3}, {0, 1, 2, 3}},
      {"the same path unlocked paints the staircase", false, {0, 1, 6, 7, 3}, {0, 1, 3, 6, 7}},
      {"a first step down locks the column", true, {2, 7, 8, 13, 19, 22}, {2, 7, 12, 17, 22}},
      {"a diagonal first step keeps the row", true, {6, 12, 13}, {6, 7, 8}},
      {"a longer sideways move picks the row", true, {0, 7, 12}, {0, 2}},
      {"coming back over the first cell keeps the lock", true, {10, 11, 10, 5, 4}, {10, 11, 14}},
  };
  NumberCells();
  for (const LockPath& p : paths) {
    SCOPED_TRACE(p.what);
    engine.store().SetInt(tess::LineLock::kKey, p.locked ? 1 : 0);
    // The whole board is cleared, since a locked path can mark cells the pointer never entered,
    // such as 17 in the third path.
    for (int i = 0; i < 25; ++i) CellAt(i)->ResetCell();
    for (int i : p.entered) Enter(i);
    Release();
    // Filled in ascending cell order, so the expected list in each LockPath must be sorted too,
    // whatever order the cells were entered in.
    std::vector<int> blue;
    for (int i = 0; i < 25; ++i)
      if (CellAt(i)->currentStatus == B) blue.push_back(i);
    EXPECT_EQ(blue, p.blue);
  }
}

TEST_F(InputDragTest, LineLockIsOffUnlessStoredAndEachPressLocksAfresh) {
  NumberCells();
  EXPECT_FALSE(tess::LineLock::Enabled(engine.store()));
  engine.store().SetInt(tess::LineLock::kKey, 1);
  Enter(0);
  Enter(1);  // row 0
  Release();
  Enter(5);
  // Cell 11 at (2,1) then projects to cell 10, so it stays WHITE itself. Had row 0 still been
  // locked, cells 5 and 10 would not have been marked.
  Enter(10);  // a new press locks its own line: column 0
  Enter(11);
  Release();
  for (int i : {0, 1, 5, 10, 15}) EXPECT_EQ(CellAt(i)->currentStatus, i == 15 ? W : B) << "cell " << i;
  EXPECT_EQ(CellAt(11)->currentStatus, W);
}

}  // namespace
