// Every state of a cell and of a clue strip stays apart for a viewer with deuteranopia or
// protanopia, in both mark palettes and both themes, drawn as players see it.
//
// The measure: both renderings of a region go through the Machado, Oliveira and Fernandes (2009)
// simulation at full severity (a 3 x 3 matrix on linear RGB), and are then compared in CIE
// lightness L* alone, pixel by pixel. Lightness is what is left when hue cannot be trusted, so
// two states that differ in it over part of the region differ in shape or pattern, not only in
// colour: they count as apart when at least kMinShare of the region's pixels differ by kMinDelta
// L* or more (ten units is a difference seen at a glance; the share is a few strokes of a
// 20-pixel cell).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <string>
#include <tuple>
#include <vector>

#include "board/board_template.h"
#include "engine/png_codec.h"
#include "engine/ui_system.h"
#include "progress/keys/progress_keys.h"
#include "shell/look.h"
#include "shell/mark_palette.h"
#include "shell/settings_ui.h"
#include "tests/board/board_session.h"

namespace tess::testing {
namespace {

constexpr double kMinDelta = 10;
constexpr double kMinShare = 0.03;

using Matrix = std::array<std::array<double, 3>, 3>;
// Machado et al. 2009, severity 1.0.
constexpr Matrix kProtanopia{{{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}};
constexpr Matrix kDeuteranopia{{{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}};

double Linear(uint8_t v) {
  const double c = v / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// The simulated lightness L* of each pixel of `box` in `image`.
std::vector<double> Lightness(const eng::png::Image& image, const eng::Rect& box, const Matrix& m) {
  std::vector<double> out;
  const int x0 = static_cast<int>(std::lround(box.x)), y0 = static_cast<int>(std::lround(box.y));
  const int w = static_cast<int>(box.w), h = static_cast<int>(box.h);
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x) {
      if (x < 0 || y < 0 || x >= image.width || y >= image.height) {
        out.push_back(-1000);  // outside the screen: never like anything
        continue;
      }
      const size_t at = (static_cast<size_t>(y) * image.width + x) * image.channels;
      const double rgb[3] = {Linear(image.pixels[at]), Linear(image.pixels[at + 1]), Linear(image.pixels[at + 2])};
      double sim[3];
      for (int i = 0; i < 3; ++i) sim[i] = std::clamp(m[i][0] * rgb[0] + m[i][1] * rgb[1] + m[i][2] * rgb[2], 0.0, 1.0);
      const double Y = 0.2126 * sim[0] + 0.7152 * sim[1] + 0.0722 * sim[2];
      out.push_back(Y > 216.0 / 24389 ? 116 * std::cbrt(Y) - 16 : Y * 24389.0 / 27);
    }
  return out;
}

double ShareApart(const std::vector<double>& a, const std::vector<double>& b) {
  if (a.size() != b.size() || a.empty()) return 0;
  size_t apart = 0;
  for (size_t i = 0; i < a.size(); ++i) apart += std::abs(a[i] - b[i]) >= kMinDelta;
  return static_cast<double>(apart) / a.size();
}

struct Region {
  std::string state;
  eng::Rect box;
};

// (colour-blind palette, dark theme)
class MarkColourVision : public BoardSession, public ::testing::WithParamInterface<std::tuple<bool, bool>> {
 protected:
  void TearDown() override {
    MarkPalette::colourBlind = false;
    look::ApplyPalette(look::LightPalette());  // the process-wide palette
  }
};

// Every row is "1 1 1" (columns 0, 2 and 4 are the picture), so the row strips show the same
// numbers and differ only by their state; rows 6 to 8 hold the cell states.
TEST_P(MarkColourVision, EveryStateStaysApartUnderDeuteranopiaAndProtanopia) {
  const auto [blind, dark] = GetParam();
  look::ApplyPalette(dark ? look::DarkPalette() : look::LightPalette());
  engine.screen().width = 540;
  engine.screen().height = 960;
  engine.screen().safeW = 540;
  engine.screen().safeH = 960;
  eng::UiSystem& ui = eng::UiSystem::Install(engine);
  store.SetInt(ProgressKeys::colourBlindPalette, blind ? 1 : 0);
  store.SetInt(ProgressKeys::showMistakes, 1);
  Settings_UI::applyMarks();
  Open(std::vector<std::string>(10, "1010100000"));
  ClosePowerUps();

  // Strips.
  for (int c : {0, 2, 4}) Mark(1, c, 'B');  // struck
  Mark(2, 0, 'B');
  Mark(2, 1, 'B');  // danger
  for (int r : {3, 4, 5}) {
    gm().session.SetStrip(true, r, StripMark::hinted);
    BoardTemplate::PaintHinted(RowStrip(r), gm().hintBorderColor);
  }
  for (int c : {0, 2, 4}) Mark(4, c, 'B');  // hinted and struck
  for (int c : {0, 1}) Mark(5, c, 'B');  // hinted and in danger
  // Cells.
  Mark(6, 0, 'B');
  Mark(6, 6, 'X');
  At(7, 0).SolveCellCorrectly(nullptr, MoveSource::hint);
  At(7, 6).SolveCellCorrectly(nullptr, MoveSource::hint);
  Mark(8, 1, 'B');  // not in the picture
  Mark(8, 6, 'R');
  At(9, 9).SolveCellCorrectly(nullptr, MoveSource::hint);  // the cursor's bars away from the rest
  engine.RunSeconds(Cell::kFlashSeconds + 0.1);
  ui.Layout();
  const eng::png::Image shot = ui.RenderImage(3);
  ASSERT_EQ(shot.width, 540);

  auto inset = [](eng::Rect r, eng::Rect size) {
    // The same size for every region of a kind, inside the grid lines.
    const float w = std::floor(size.w * 0.8f), h = std::floor(size.h * 0.8f);
    return eng::Rect{std::round(r.x + (r.w - w) / 2), std::round(r.y + (r.h - h) / 2), w, h};
  };
  const eng::Rect cellSize = ui.ScreenRect(*At(6, 5).gameObject());
  auto cell = [&](int r, int c) { return inset(ui.ScreenRect(*At(r, c).gameObject()), cellSize); };
  const std::vector<Region> cells = {{"empty", cell(6, 5)},        {"filled", cell(6, 0)},     {"crossed", cell(6, 6)},
                                     {"paid filled", cell(7, 0)},  {"paid crossed", cell(7, 6)},
                                     {"wrong fill shown", cell(8, 1)}, {"red cross", cell(8, 6)}};
  const eng::Rect stripSize = ui.ScreenRect(RowStrip(0));
  auto strip = [&](int r) {
    eng::Rect s = ui.ScreenRect(RowStrip(r));
    return eng::Rect{std::round(s.x), std::round(s.y), std::floor(stripSize.w), std::floor(stripSize.h)};
  };
  const std::vector<Region> strips = {{"plain", strip(0)},  {"struck", strip(1)},         {"danger", strip(2)},
                                      {"hinted", strip(3)}, {"hinted, struck", strip(4)}, {"hinted, danger", strip(5)}};

  for (auto [name, matrix] : {std::pair{"deuteranopia", kDeuteranopia}, std::pair{"protanopia", kProtanopia}})
    for (const auto* regions : {&cells, &strips})
      for (size_t i = 0; i < regions->size(); ++i)
        for (size_t j = i + 1; j < regions->size(); ++j) {
          const Region& a = (*regions)[i];
          const Region& b = (*regions)[j];
          const double share = ShareApart(Lightness(shot, a.box, matrix), Lightness(shot, b.box, matrix));
          EXPECT_GE(share, kMinShare) << name << (dark ? ", dark" : ", light") << (blind ? ", colour-blind palette: " : ": ") << a.state << " and "
                                      << b.state << " differ in " << share * 100 << " % of their pixels";
        }
  if (const char* dir = std::getenv("TESS_BOARD_SHOTS"))
    eng::png::WriteFile(std::string(dir) + "/marks_" + (dark ? "dark_" : "light_") + (blind ? "colour_blind" : "first") + ".png", shot);
}

INSTANTIATE_TEST_SUITE_P(Palettes, MarkColourVision, ::testing::Combine(::testing::Bool(), ::testing::Bool()),
                         [](const auto& palette) {
                           return std::string(std::get<1>(palette.param) ? "Dark" : "Light") +
                                  (std::get<0>(palette.param) ? "ColourBlind" : "First");
                         });

}  // namespace
}  // namespace tess::testing
