// Holding a D-pad direction: the repeat starts after the hold time and speeds up; clicks and
// the held fill button mark the cells the cursor enters.
#include <gtest/gtest.h>

#include <vector>

#include "board/board_template.h"
#include "board/button_handler.h"
#include "board/cell.h"
#include "board/game_manager.h"
#include "board/grid_system.h"
#include "engine/engine.h"
#include "engine/ui_system.h"
#include "app/panel_registry.h"

namespace {

class DpadHoldTest : public ::testing::Test {
 protected:
  void Build(int templateNumber) {
    eng::UiSystem::Install(engine);
    tess::BoardTemplate::RegisterAll(engine);
    tess::RegisterPanelTemplates(engine);
    eng::Object* canvas = engine.CreateRoot("Canvas");
    canvas->AddComponent<eng::Canvas>();
    gm = engine.CreateRoot("GameManager")->AddComponent<tess::GameManager>();
    bh = engine.CreateRoot("ButtonHandler")->AddComponent<tess::ButtonHandler>();
    for (int n : tess::BoardTemplate::kSides) bh->grids.push_back(tess::BoardTemplate::BoardPath(n));
    bh->gridCanvas = canvas;
    bh->Create_Grid(templateNumber);
    engine.Tick();
    gm->isTouchControlSelected = false;
    // The play routine numbers the cells; Create_Grid alone does not.
    eng::Object* grid = gm->currentActiveGrid.Get();
    const int side = 5 * templateNumber;
    for (int i = 0; i < side * side; ++i) {
      auto* c = grid->GetChild(static_cast<size_t>(i))->GetComponent<tess::Cell>();
      c->rowNum = i / side;
      c->colNum = i % side;
    }
  }
  int CursorIndex() { return static_cast<int>(bh->currentSelectedObject->GetSiblingIndex()); }
  eng::Engine engine;
  tess::GameManager* gm = nullptr;
  tess::ButtonHandler* bh = nullptr;
};

TEST_F(DpadHoldTest, HoldingRightRepeatsWithShrinkingWaitsAndStopsAtTheEdge) {
  Build(2);  // 10 x 10
  bh->On_Right_Button_down();
  const double pressedAt = engine.Time();
  std::vector<double> moves;
  int last = CursorIndex();
  const int64_t ms = eng::Engine::kTicksPerSecond / 1000;
  for (int i = 0; i < 3000; ++i) {
    engine.Tick(ms);
    if (CursorIndex() != last) {
      last = CursorIndex();
      moves.push_back(engine.Time() - pressedAt);
    }
  }
  ASSERT_EQ(moves.size(), 9u);  // column 0 to column 9, then held at the edge
  EXPECT_NEAR(moves[0], 1.25, 0.0015);
  const double waits[] = {0.18, 0.16, 0.14, 0.12, 0.10, 0.08, 0.06, 0.04};
  for (size_t i = 1; i < moves.size(); ++i) EXPECT_NEAR(moves[i] - moves[i - 1], waits[i - 1], 0.0015) << i;
  EXPECT_EQ(last, 9);
}

TEST_F(DpadHoldTest, AtSixtyFramesASecondTheRepeatStartsOnFrame75) {
  Build(2);
  bh->On_Right_Button_down();
  engine.RunFrames(74);
  EXPECT_EQ(CursorIndex(), 0);
  engine.RunFrames(1);
  EXPECT_EQ(CursorIndex(), 1);
}

TEST_F(DpadHoldTest, AClickAfterTheHoldAddsNoStep) {
  Build(2);
  bh->On_Right_Button_down();
  engine.RunFrames(75);
  bh->OnClik_D_PAD_Button(3);  // the timer is at its maximum: no step
  EXPECT_EQ(CursorIndex(), 1);
}

TEST_F(DpadHoldTest, EdgesKeepTheCursorAndTheFrameFollowsIt) {
  Build(1);
  auto cellObject = [&](int i) { return gm->currentActiveGrid->GetChild(static_cast<size_t>(i)); };
  bh->OnClik_D_PAD_Button(1);  // row 0: stays
  EXPECT_EQ(CursorIndex(), 0);
  bh->OnClik_D_PAD_Button(2);
  EXPECT_EQ(CursorIndex(), 5);
  // Moving leaves every cell's looks as they were.
  for (int i : {0, 5}) EXPECT_TRUE(cellObject(i)->Find("White")->activeSelf()) << i;
  eng::Object* frame = tess::GridSystem::instance->greyLines.Get();
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->rect.anchorMin, cellObject(5)->rect.anchorMin);
  EXPECT_EQ(frame->rect.anchorMax, cellObject(5)->rect.anchorMax);
}

}  // namespace
