// The board on a tall phone screen and a wide tablet screen: it fits between the top bar and
// the play controls, every clue label stays inside its strip, and the cells are big enough to
// tap. Set TESS_BOARD_SHOTS to a folder to also write the screens as PNGs to look at.
#include <cstdlib>
#include <string>

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "board/board_zoom.h"
#include "board/grid_line_scan.h"
#include "progress/keys/progress_keys.h"
#include "engine/font_library.h"
#include "engine/ui_system.h"
#include "tests/board/board_session.h"

namespace tess::testing {
namespace {

struct LookCase {
  int n;
  int width, height;
  float minCellPixels;  // the 5 x 5 cells are full tap targets; the 25 x 25 board's own scale decides
};

class BoardLookTest : public BoardSession, public ::testing::WithParamInterface<LookCase> {};

std::vector<std::string> Alternating(int n) {
  // Runs of every length up to two digits, and single squares: the widest clue rows.
  std::vector<std::string> rows(n);
  for (int r = 0; r < n; ++r)
    for (int c = 0; c < n; ++c) rows[r] += r == 0 ? (c < n - 2 ? '1' : '0') : ((r + c) % 2 == 0 ? '1' : '0');
  return rows;
}

bool Inside(const eng::Rect& inner, const eng::Rect& outer, float slack = 0.5f) {
  return inner.x >= outer.x - slack && inner.y >= outer.y - slack && inner.x + inner.w <= outer.x + outer.w + slack &&
         inner.y + inner.h <= outer.y + outer.h + slack;
}

TEST_P(BoardLookTest, FitsTheScreenWithLabelsInsideTheirStrips) {
  const LookCase& k = GetParam();
  engine.screen().width = k.width;
  engine.screen().height = k.height;
  engine.screen().safeW = static_cast<float>(k.width);
  engine.screen().safeH = static_cast<float>(k.height);
  eng::UiSystem& ui = eng::UiSystem::Install(engine);
  Open(Alternating(k.n));
  ui.Layout();

  const eng::Rect screen{0, 0, static_cast<float>(k.width), static_cast<float>(k.height)};
  eng::Object* board = GridSystem::instance->gameObject();
  const eng::Rect cells = ui.ScreenRect(*board->GetChild(1));
  EXPECT_TRUE(Inside(cells, screen)) << "cells " << cells.x << "," << cells.y << " " << cells.w << "x" << cells.h;
  const eng::Rect top = ui.ScreenRect(*engine.Find("TopBar"));
  EXPECT_GE(ui.ScreenRect(ColumnStrip(0)).y, top.y + top.h) << "column clues under the top bar";
  if (eng::Object* controls = gm().playControls_Panel.Get()) {
    EXPECT_LE(cells.y + cells.h, ui.ScreenRect(*controls).y) << "cells under the play controls";
  }
  EXPECT_GE(cells.w / k.n, k.minCellPixels);

  for (int i = 0; i < k.n; ++i)
    for (eng::Object* strip : {&RowStrip(i), &ColumnStrip(i)}) {
      const eng::Rect s = ui.ScreenRect(*strip);
      EXPECT_TRUE(Inside(s, screen)) << strip->name;
      // Along the strip: labels are laid out side by side (rows) or stacked (columns).
      const bool row = strip->name.find("Row") != std::string::npos;
      for (auto& label : strip->GetChild(1)->Children()) {
        const eng::Rect l = ui.ScreenRect(*label);
        const bool inside = row ? l.x >= s.x - 0.5f && l.x + l.w <= s.x + s.w + 0.5f : l.y >= s.y - 0.5f && l.y + l.h <= s.y + s.h + 0.5f;
        EXPECT_TRUE(inside) << strip->name << " label " << label->GetComponent<eng::Text>()->text << " at " << l.x << ","
                            << l.y << " " << l.w << "x" << l.h << " in " << s.x << "," << s.y << " " << s.w << "x" << s.h;
      }
    }

  if (const char* dir = std::getenv("TESS_BOARD_SHOTS")) {
    Fill(0, 0);
    for (int c = 0; c < k.n - 2; ++c) Fill(0, c);  // row 0 finished: struck and greyed
    engine.Tick();
    ui.Screenshot(std::string(dir) + "/board_" + std::to_string(k.n) + "_" + std::to_string(k.width) + "x" +
                  std::to_string(k.height) + ".png");
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, BoardLookTest,
                         ::testing::Values(LookCase{5, 1080, 1920, 120}, LookCase{25, 1080, 1920, 28},
                                           LookCase{5, 1536, 2048, 120}, LookCase{25, 1536, 2048, 28}),
                         [](const ::testing::TestParamInfo<LookCase>& p) {
                           return std::to_string(p.param.n) + "x" + std::to_string(p.param.n) + "_" +
                                  std::to_string(p.param.width) + "x" + std::to_string(p.param.height);
                         });

// Clue margins follow the clues of the puzzle at hand: the longest line of labels fills its
// strip but for a little air, and every number, two digits included, fits inside its own label
// with a pixel to spare, so neighbouring numbers never touch.
struct ClueCase {
  int n;
  int gapA, gapB;  // the empty rows and columns: every other line has three runs
  int width, height;
};

class ClueMarginTest : public BoardSession, public ::testing::WithParamInterface<ClueCase> {};

TEST_P(ClueMarginTest, MarginsFitTheLongestClueAndNumbersKeepClear) {
  const ClueCase& k = GetParam();
  engine.screen().width = k.width;
  engine.screen().height = k.height;
  engine.screen().safeW = static_cast<float>(k.width);
  engine.screen().safeH = static_cast<float>(k.height);
  eng::UiSystem& ui = eng::UiSystem::Install(engine);
  std::vector<std::string> rows(static_cast<size_t>(k.n), std::string(static_cast<size_t>(k.n), '1'));
  for (int gap : {k.gapA, k.gapB})
    for (int i = 0; i < k.n; ++i) {
      rows[static_cast<size_t>(gap)][static_cast<size_t>(i)] = '0';
      rows[static_cast<size_t>(i)][static_cast<size_t>(gap)] = '0';
    }
  Open(rows);
  ui.Layout();
  const float cell = ui.ScreenRect(*GridSystem::instance->gameObject()->GetChild(1)).w / k.n;
  const int r = 0;  // a line with the three clues
  for (eng::Object* strip : {&RowStrip(r), &ColumnStrip(r)}) {
    const bool row = strip == &RowStrip(r);
    const eng::Rect s = ui.ScreenRect(*strip);
    float labels = 0;
    for (auto& label : strip->GetChild(1)->Children()) labels += row ? ui.ScreenRect(*label).w : ui.ScreenRect(*label).h;
    const float blank = (row ? s.w : s.h) - labels;
    EXPECT_LT(blank, 0.8f * cell) << strip->name << ": " << blank / cell << " cells of the strip stay blank";
  }
  for (int i = 0; i < k.n; ++i)
    for (eng::Object* strip : {&RowStrip(i), &ColumnStrip(i)})
      for (auto& label : strip->GetChild(1)->Children()) {
        const eng::Text& text = *label->GetComponent<eng::Text>();
        const int index = ui.layout().IndexOf(label.get());
        ASSERT_GE(index, 0);
        const float px = text.fontSize * ui.layout().Nodes()[static_cast<size_t>(index)].xf.sy;
        _TTF_Font* font = eng::FontLibrary::Get().Font(static_cast<int>(std::lround(px)), text.bold);
        ASSERT_TRUE(font);
        const int wide = eng::FontLibrary::Get().LineWidth(font, text.text);
        // A column's numbers are stacked: the strip's width is all they have.
        const float room = std::min(ui.ScreenRect(*label).w, ui.ScreenRect(*strip).w);
        EXPECT_LE(wide + 1, room) << strip->name << " \"" << text.text << "\" at " << px << " px";
      }
}

INSTANTIATE_TEST_SUITE_P(Boards, ClueMarginTest,
                         ::testing::Values(ClueCase{15, 10, 12, 540, 960}, ClueCase{20, 10, 12, 540, 960},
                                           ClueCase{25, 11, 13, 540, 960}, ClueCase{25, 11, 13, 360, 640},
                                           ClueCase{25, 11, 13, 1080, 1920}, ClueCase{20, 10, 12, 1080, 1920},
                                           ClueCase{10, 3, 5, 540, 960}),
                         [](const ::testing::TestParamInfo<ClueCase>& p) {
                           return std::to_string(p.param.n) + "x" + std::to_string(p.param.n) + "_" +
                                  std::to_string(p.param.width) + "x" + std::to_string(p.param.height);
                         });

// One type for every number of a board, two-digit column numbers included, so that the digits
// of neighbouring labels stand on one line: in every strip the labels share their height, and
// the numbers at the same place from the grid in neighbouring columns share their line.
class ClueTypeTest : public BoardSession, public ::testing::WithParamInterface<int> {};

TEST_P(ClueTypeTest, OneTypePerBoardAndDigitsOnOneLine) {
  const int n = GetParam();
  engine.screen().width = 540;
  engine.screen().height = 960;
  engine.screen().safeW = 540;
  engine.screen().safeH = 960;
  eng::UiSystem& ui = eng::UiSystem::Install(engine);
  // Most lines run "11 1 1" on a 15 x 15 (two digits beside one), the two gaps read "0".
  const int gapA = n - 4, gapB = n - 2;
  std::vector<std::string> rows(static_cast<size_t>(n), std::string(static_cast<size_t>(n), '1'));
  for (int gap : {gapA, gapB})
    for (int i = 0; i < n; ++i) rows[static_cast<size_t>(gap)][static_cast<size_t>(i)] = rows[static_cast<size_t>(i)][static_cast<size_t>(gap)] = '0';
  Open(rows);
  ui.Layout();
  ASSERT_EQ(Clues(ColumnStrip(0)), std::to_string(gapA) + " 1 1");

  const float type = RowStrip(0).GetChild(1)->GetChild(0)->GetComponent<eng::Text>()->fontSize;
  for (int i = 0; i < n; ++i)
    for (eng::Object* strip : {&RowStrip(i), &ColumnStrip(i)})
      for (auto& label : strip->GetChild(1)->Children())
        EXPECT_EQ(label->GetComponent<eng::Text>()->fontSize, type) << strip->name << " \"" << label->GetComponent<eng::Text>()->text << "\"";

  // Stacked from the grid upwards: the k-th number of every three-number column on one line.
  auto lineOf = [&](eng::Object& strip, size_t fromGrid) {
    const auto& labels = strip.GetChild(1)->Children();
    const eng::Rect r = ui.ScreenRect(*labels.at(labels.size() - 1 - fromGrid));
    return std::pair{r.y, r.h};
  };
  for (int c = 1; c < n; ++c) {
    if (c == gapA || c == gapB) continue;
    for (size_t k = 0; k < 3; ++k) {
      EXPECT_NEAR(lineOf(ColumnStrip(c), k).first, lineOf(ColumnStrip(0), k).first, 0.01f) << "column " << c << " number " << k;
      EXPECT_NEAR(lineOf(ColumnStrip(c), k).second, lineOf(ColumnStrip(0), k).second, 0.01f) << "column " << c << " number " << k;
    }
  }
  for (int r = 0; r < n; ++r) {
    const eng::Rect first = ui.ScreenRect(*RowStrip(r).GetChild(1)->GetChild(0));
    for (auto& label : RowStrip(r).GetChild(1)->Children()) {
      EXPECT_NEAR(ui.ScreenRect(*label).y, first.y, 0.01f) << "row " << r;
      EXPECT_NEAR(ui.ScreenRect(*label).h, first.h, 0.01f) << "row " << r;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Boards, ClueTypeTest, ::testing::Values(15, 20, 25),
                         [](const ::testing::TestParamInfo<int>& p) { return std::to_string(p.param) + "x" + std::to_string(p.param); });

// Large clues: the numbers are at least 12 pixels tall on a 540-wide phone (and as large for
// the screen elsewhere), on the view the board opens with, zooming in where the whole board
// cannot hold them; every number fits its label and its strip there and on the whole board.
struct LargeCase {
  int n;
  int width, height;
  int minDigitPixels;
};

class LargeClueTest : public BoardSession, public ::testing::WithParamInterface<LargeCase> {
 protected:
  // The tallest digit of the board's type as drawn, and whether every number fits.
  struct Seen {
    int digitPixels = 0;
    std::vector<std::string> misfits;
  };
  Seen Look(eng::UiSystem& ui, int n) {
    ui.Layout();
    Seen seen;
    for (int i = 0; i < n; ++i)
      for (eng::Object* strip : {&RowStrip(i), &ColumnStrip(i)})
        for (auto& label : strip->GetChild(1)->Children()) {
          const eng::Text& text = *label->GetComponent<eng::Text>();
          const int index = ui.layout().IndexOf(label.get());
          if (index < 0) continue;
          const int px = static_cast<int>(std::lround(text.fontSize * ui.layout().Nodes()[static_cast<size_t>(index)].xf.sy));
          _TTF_Font* font = eng::FontLibrary::Get().Font(px, text.bold);
          if (!font) continue;
          for (char d : text.text.get()) {
            int minx, maxx, miny, maxy, advance;
            if (TTF_GlyphMetrics(font, static_cast<Uint16>(d), &minx, &maxx, &miny, &maxy, &advance) == 0)
              seen.digitPixels = std::max(seen.digitPixels, maxy - miny);
          }
          const int wide = eng::FontLibrary::Get().LineWidth(font, text.text);
          const float room = std::min(ui.ScreenRect(*label).w, ui.ScreenRect(*strip).w);
          if (wide + 1 > room) seen.misfits.push_back(strip->name + " \"" + text.text.get() + "\"");
        }
    return seen;
  }
};

TEST_P(LargeClueTest, DigitsReachTheirSizeAndEveryNumberFits) {
  const LargeCase& k = GetParam();
  engine.screen().width = k.width;
  engine.screen().height = k.height;
  engine.screen().safeW = static_cast<float>(k.width);
  engine.screen().safeH = static_cast<float>(k.height);
  eng::UiSystem& ui = eng::UiSystem::Install(engine);
  // Columns with two-digit runs beside single squares; two empty lines.
  std::vector<std::string> rows(static_cast<size_t>(k.n), std::string(static_cast<size_t>(k.n), '1'));
  for (int gap : {k.n - 4, k.n - 2})
    for (int i = 0; i < k.n; ++i) rows[static_cast<size_t>(gap)][static_cast<size_t>(i)] = rows[static_cast<size_t>(i)][static_cast<size_t>(gap)] = '0';
  store.SetInt(ProgressKeys::largeClues, 1);
  Open(rows);
  ClosePowerUps();
  const Seen opened = Look(ui, k.n);
  EXPECT_GE(opened.digitPixels, k.minDigitPixels);
  EXPECT_TRUE(opened.misfits.empty()) << opened.misfits.front();
  // The whole board: smaller where the columns decide, and still fitting.
  if (BoardZoom* zoom = BoardZoom::Live()) zoom->Fit();
  const Seen whole = Look(ui, k.n);
  EXPECT_TRUE(whole.misfits.empty()) << whole.misfits.front();

  // Normal clues on the same screen are the smaller ones.
  store.SetInt(ProgressKeys::largeClues, 0);
  engine.Destroy(GridSystem::instance->gameObject());
  engine.Tick();
  Open(rows);
  ClosePowerUps();
  EXPECT_LT(Look(ui, k.n).digitPixels, opened.digitPixels);
}

INSTANTIATE_TEST_SUITE_P(Screens, LargeClueTest,
                         ::testing::Values(LargeCase{25, 540, 960, 12}, LargeCase{20, 540, 960, 12}, LargeCase{15, 540, 960, 12},
                                           LargeCase{25, 360, 640, 8}, LargeCase{25, 1080, 1920, 24}),
                         [](const ::testing::TestParamInfo<LargeCase>& p) {
                           return std::to_string(p.param.n) + "x" + std::to_string(p.param.n) + "_" +
                                  std::to_string(p.param.width) + "x" + std::to_string(p.param.height);
                         });

// Every grid line shows on the screen, at least a pixel wide, and the guide every five cells
// is wider than the hairlines, on every large board at phone sizes from small to full HD.
struct LineCase {
  int n;
  int width, height;
};

class GridLinesTest : public BoardSession, public ::testing::WithParamInterface<LineCase> {};

TEST_P(GridLinesTest, EveryLineShowsAndTheGuidesAreHeavier) {
  const LineCase& k = GetParam();
  engine.screen().width = k.width;
  engine.screen().height = k.height;
  engine.screen().safeW = static_cast<float>(k.width);
  engine.screen().safeH = static_cast<float>(k.height);
  eng::UiSystem& ui = eng::UiSystem::Install(engine);
  Open(Alternating(k.n));
  ClosePowerUps();
  const eng::png::Image screen = ui.ScreenImage();
  const eng::Rect cells = ui.ScreenRect(*GridSystem::instance->gameObject()->GetChild(1));
  for (int line : {k.n / 2, k.n - 1}) {
    const GridLineScan scan = GridLineScan::Of(screen, cells, k.n, line);
    for (const auto* runs : {&scan.vertical, &scan.horizontal}) {
      ASSERT_EQ(runs->size(), static_cast<size_t>(k.n + 1)) << (runs == &scan.vertical ? "vertical" : "horizontal")
                                                            << " lines across line " << line;
      EXPECT_GE(*std::min_element(runs->begin(), runs->end()), 1);
      EXPECT_TRUE(GridLineScan::GuidesHeavier(*runs)) << "guides every five cells read heavier";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, GridLinesTest,
                         ::testing::Values(LineCase{15, 540, 960}, LineCase{20, 540, 960}, LineCase{25, 540, 960},
                                           LineCase{25, 360, 640}, LineCase{20, 360, 640}, LineCase{25, 1080, 1920},
                                           LineCase{15, 1080, 1920}, LineCase{25, 1536, 2048},
                                           LineCase{10, 360, 640}, LineCase{5, 540, 960}),
                         [](const ::testing::TestParamInfo<LineCase>& p) {
                           return std::to_string(p.param.n) + "x" + std::to_string(p.param.n) + "_" +
                                  std::to_string(p.param.width) + "x" + std::to_string(p.param.height);
                         });

}  // namespace
}  // namespace tess::testing
