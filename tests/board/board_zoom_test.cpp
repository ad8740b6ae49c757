// Zoom and pan on the large boards: limits, clue strips beside the cells they describe, and
// gestures that never mark.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "board/board_zoom.h"
#include "engine/ui_system.h"
#include "board/button_handler.h"
#include "tests/board/board_session.h"

namespace tess::testing {
namespace {

// Drives zoom and pan on a live board through real layout, touch and wheel input, then checks the
// outcome in screen pixels and cell states. Stripes builds an n x n picture whose filled cells run
// in diagonals, every third cell of a line, so a puzzle of any size can be opened. The fixture
// sizes the screen, opens that puzzle, lets it settle and closes the power-up panel before handing
// over the zoom. From there a test zooms directly or sends pointer events, runs frames so that
// they take effect, and measures rectangles from a fresh layout.
std::vector<std::string> Stripes(int n) {
  std::vector<std::string> rows(n);
  for (int r = 0; r < n; ++r)
    for (int c = 0; c < n; ++c) rows[r] += (r + c) % 3 == 0 ? '1' : '0';
  return rows;
}

class BoardZoomTest : public BoardSession {
 protected:
  eng::UiSystem& ui() { return eng::UiSystem::Install(engine); }
  // The screen is sized before Open, so the board is built for that size. The power-up panel is
  // closed last because zoom gestures do not pass through it.
  BoardZoom& OpenZoomable(int n, int width = 540, int height = 960) {
    engine.screen().width = width;
    engine.screen().height = height;
    engine.screen().safeW = static_cast<float>(width);
    engine.screen().safeH = static_cast<float>(height);
    Open(Stripes(n));
    engine.RunSeconds(6);
    ClosePowerUps();
    BoardZoom* zoom = BoardZoom::Live();
    EXPECT_NE(zoom, nullptr);
    return *zoom;
  }
  // Lays out first, so a zoom or pan made just before is measured without running a frame.
  eng::Rect CellRect(int r, int c) {
    ui().Layout();
    return ui().ScreenRect(*At(r, c).gameObject());
  }
  eng::Rect StripRect(bool row, int i) {
    ui().Layout();
    return ui().ScreenRect(row ? RowStrip(i) : ColumnStrip(i));
  }
  // Counts crosses as well as fills: whatever is not WHITE.
  int MarkedCells() {
    int marked = 0;
    for (int r = 0; r < gm().currPuzzleSize; ++r)
      for (int c = 0; c < gm().currPuzzleSize; ++c) marked += At(r, c).currentStatus != CURRENT_STATUS::WHITE;
    return marked;
  }
};

TEST_F(BoardZoomTest, OnlyLargeBoardsZoom) {
  Open(Stripes(10));
  engine.RunSeconds(6);
  EXPECT_EQ(BoardZoom::Live(), nullptr);
}

TEST_F(BoardZoomTest, ZoomStaysBetweenTheWholeBoardAndAFingerSizedCell) {
  struct Size {
    int n, width, height;
  };
  for (const Size s : {Size{25, 540, 960}, Size{25, 1080, 1920}, Size{15, 540, 960}}) {
    SCOPED_TRACE(std::to_string(s.n) + " at " + std::to_string(s.width));
    BoardZoom& zoom = OpenZoomable(s.n, s.width, s.height);
    eng::Object* cells = gm().currentActiveGrid.Get();
    const eng::Vec2 builtAt = cells->rect.anchoredPosition, builtScale = cells->rect.localScale;
    const eng::Rect builtStrip = StripRect(true, 0);
    // Far beyond the limit, so the zoom must stop at MaxZoom, where a cell is finger-sized: 72
    // pixels on a 540 x 960 screen, 144 on 1080 x 1920.
    zoom.ZoomBy(1000);
    EXPECT_FLOAT_EQ(zoom.Zoom(), zoom.MaxZoom());
    // 48 dp: 144 of the 1080 canvas units.
    const float finger = 144 * std::min(s.width / 1080.0f, s.height / 1920.0f);
    EXPECT_NEAR(CellRect(0, 0).w, finger, 0.5f);
    zoom.ZoomBy(0.0001f);
    EXPECT_FALSE(zoom.Zoomed());
    // Compared exactly, not nearly: zooming in and out again must leave no drift in the cells or
    // the strips.
    EXPECT_EQ(cells->rect.anchoredPosition.get(), builtAt);
    EXPECT_EQ(cells->rect.localScale.get(), builtScale);
    EXPECT_EQ(StripRect(true, 0), builtStrip);
    // Infinity matters most here: merely clamped, it would land on MaxZoom, so it has to be
    // ignored.
    for (float bad : {0.0f, -2.0f, NAN, INFINITY}) zoom.ZoomBy(bad);
    EXPECT_FALSE(zoom.Zoomed());
    // The next size opens a new board, so this one is destroyed and a frame run first; zoom and
    // cells are fetched afresh on each pass.
    engine.Destroy(GridSystem::instance->gameObject());
    engine.Tick();
  }
}

TEST_F(BoardZoomTest, ClueStripsStayBesideTheVisibleCells) {
  BoardZoom& zoom = OpenZoomable(25);
  struct View {
    float zoom;
    eng::Vec2 pan;  // pixels
  };
  const View views[] = {{2, {0, 0}}, {3, {-200, -150}}, {1000, {-5000, -5000}}, {1.3f, {90, 40}}, {4, {0, -400}}};
  for (const View& v : views) {
    SCOPED_TRACE(std::to_string(v.zoom) + " pan " + std::to_string(v.pan.x) + "," + std::to_string(v.pan.y));
    // Starts each view from the whole board, so the zoom and pan of the one before do not carry
    // over.
    zoom.Fit();
    zoom.ZoomBy(v.zoom);
    zoom.PanBy(v.pan);
    int r0, r1, c0, c1;
    zoom.VisibleLines(r0, r1, c0, c1);
    // The range includes both ends. An empty one would let the loops below pass without checking a
    // strip.
    ASSERT_LT(r0, r1);
    ASSERT_LT(c0, c1);
    const eng::Rect window = zoom.CellWindow();
    for (int r = r0; r <= r1; ++r) {
      const eng::Rect cell = CellRect(r, c0), strip = StripRect(true, r);
      EXPECT_NEAR(strip.Center().y, cell.Center().y, 0.5f) << "row " << r;
      EXPECT_LE(strip.x + strip.w, window.x + 0.5f) << "row clues left of the cells";
    }
    for (int c = c0; c <= c1; ++c) {
      const eng::Rect cell = CellRect(r0, c), strip = StripRect(false, c);
      EXPECT_NEAR(strip.Center().x, cell.Center().x, 0.5f) << "column " << c;
      EXPECT_LE(strip.y + strip.h, window.y + 0.5f) << "column clues above the cells";
    }
    // What is out of view takes no touch: under a hidden row's strip is no strip of it.
    if (r0 > 0) {
      const eng::Rect hidden = StripRect(true, r0 - 1);
      const eng::Vec2 mid = hidden.Center();
      eng::Object* hit = ui().HitTest(mid);
      EXPECT_TRUE(hit != &RowStrip(r0 - 1)) << "a row scrolled out of view is still hit";
    }
  }
}

TEST_F(BoardZoomTest, APinchOrAPanNeverMarks) {
  BoardZoom& zoom = OpenZoomable(25);
  // Taken on the fitted board, which is why each pass calls Fit before pressing at the same
  // points.
  const eng::Vec2 a = CellRect(12, 11).Center(), b = CellRect(12, 14).Center();
  // Both fingers in one frame, and the second a frame after the first.
  for (bool sameFrame : {true, false}) {
    zoom.Fit();
    ui().PointerDown(a);
    // With this frame the first finger is down alone, as if to mark, before the second makes it a
    // pinch; nothing of that press may remain.
    if (!sameFrame) engine.Tick();
    ui().SecondPointerDown(b);
    engine.Tick();
    for (int i = 1; i <= 5; ++i) {
      // Each step parts the fingers by 20 pixels and moves both down by 4, so one gesture zooms
      // and pans.
      ui().PointerMove({a.x - 10.0f * i, a.y + 4.0f * i});
      ui().SecondPointerMove({b.x + 10.0f * i, b.y + 4.0f * i});
      engine.Tick();
    }
    ui().SecondPointerUp({b.x + 50, b.y + 20});
    ui().PointerMove({a.x - 200, a.y});  // the first finger slides on alone over cells
    engine.Tick();
    ui().PointerUp({a.x - 200, a.y});
    engine.Tick();
    EXPECT_TRUE(zoom.Zoomed()) << sameFrame;
    EXPECT_EQ(MarkedCells(), 0) << sameFrame;
  }
}

TEST_F(BoardZoomTest, MarksLandOnTheCellsUnderTheFingerAtAnyZoom) {
  BoardZoom& zoom = OpenZoomable(25);
  const eng::Rect view = zoom.CellWindow();
  zoom.ZoomAt({view.x + 1, view.y + 1}, 1000);  // on the corner
  engine.Tick();
  const eng::Rect tl = CellRect(0, 0);
  int r0, r1, c0, c1;
  zoom.VisibleLines(r0, r1, c0, c1);
  EXPECT_TRUE(r0 == 0 && c0 == 0) << "the corner zoomed on is in view";
  ui().PointerDown(CellRect(1, 1).Center());
  engine.Tick();
  // One move jumps two columns, so (1, 2) is marked only if the drag fills in the cells between.
  ui().PointerMove(CellRect(1, 3).Center());
  engine.Tick();
  ui().PointerUp(CellRect(1, 3).Center());
  engine.Tick();
  zoom.PanBy({-100000, -100000});  // the far corner
  // Down and up with no frame between: a quick tap must still mark.
  ui().PointerDown(CellRect(24, 24).Center());
  ui().PointerUp(CellRect(24, 24).Center());
  engine.Tick();
  zoom.Fit();
  EXPECT_GT(tl.w, CellRect(0, 0).w * 3);
  for (int c : {1, 2, 3}) EXPECT_NE(At(1, c).currentStatus, CURRENT_STATUS::WHITE) << c;
  EXPECT_NE(At(24, 24).currentStatus, CURRENT_STATUS::WHITE);
  // Three from the drag and one from the tap, so no neighbour was marked by mistake.
  EXPECT_EQ(MarkedCells(), 4);
}

TEST_F(BoardZoomTest, TheWheelZoomsAroundThePointerOnlyOverTheBoard) {
  BoardZoom& zoom = OpenZoomable(25);
  const eng::Vec2 at = CellRect(18, 18).Center();
  ui().Scroll({5, 5}, 120);  // the top bar's corner
  engine.Tick();
  EXPECT_FALSE(zoom.Zoomed());
  ui().Scroll(at, 120);
  engine.Tick();
  ui().Scroll(at, 120);  // while the first turn still eases
  engine.Tick();
  EXPECT_LT(zoom.Zoom(), 1.5f) << "a wheel turn eases, it does not jump";
  engine.RunSeconds(0.3);
  // Two turns of 1.25 each: 1.25 x 1.25 = 1.5625. The second must build on the zoom the first was
  // heading for; building on the half-eased value would end lower.
  EXPECT_NEAR(zoom.Zoom(), 1.5625f, 1e-4f);
  const eng::Rect under = CellRect(18, 18);
  EXPECT_TRUE(under.Contains(at)) << "the cell under the pointer stays under it";
  ui().Scroll(at, -100000);
  engine.RunSeconds(0.3);
  EXPECT_FALSE(zoom.Zoomed());
}

TEST_F(BoardZoomTest, NoZoomThroughAPanelOverTheBoard) {
  // Opened without the fixture's helper, which would close the panel.
  engine.screen().SetSize(540, 960);
  Open(Stripes(25));
  engine.RunSeconds(6);  // the power-up panel stays open over the board
  ASSERT_NE(PowerUps_UI::instance.Get(), nullptr);
  BoardZoom& zoom = *BoardZoom::Live();
  const eng::Vec2 middle = CellRect(12, 12).Center();
  ui().Scroll(middle, 360);
  engine.RunSeconds(0.3);
  EXPECT_FALSE(zoom.Zoomed());
  ui().PointerDown({middle.x - 60, middle.y});
  ui().SecondPointerDown({middle.x + 60, middle.y});
  engine.Tick();
  // The fingers go from 120 to 260 pixels apart, which would plainly zoom an uncovered board.
  ui().SecondPointerMove({middle.x + 200, middle.y});
  engine.Tick();
  ui().SecondPointerUp({middle.x + 200, middle.y});
  ui().PointerUp({middle.x - 60, middle.y});
  engine.Tick();
  EXPECT_FALSE(zoom.Zoomed());
}

TEST_F(BoardZoomTest, TheDpadCursorKeepsItselfInView) {
  BoardZoom& zoom = OpenZoomable(25);
  // At the largest zoom a cell is 72 pixels wide here, so column 20 starts 1440 pixels right of
  // column 0, well off a 540-pixel screen: the view has to follow the cursor.
  zoom.ZoomAt(CellRect(0, 0).Center(), 1000);
  ButtonHandler* bh = ButtonHandler::instance.Get();
  for (int i = 0; i < 20; ++i) bh->DPAD_Functionality(3);  // right
  for (int i = 0; i < 22; ++i) bh->DPAD_Functionality(2);  // down
  engine.Tick();
  int r0, r1, c0, c1;
  zoom.VisibleLines(r0, r1, c0, c1);
  // From (0, 0), 20 steps right and 22 down end on row 22, column 20.
  EXPECT_TRUE(r0 <= 22 && 22 <= r1 && c0 <= 20 && 20 <= c1)
      << "rows " << r0 << ".." << r1 << " columns " << c0 << ".." << c1;
}

}  // namespace
}  // namespace tess::testing
