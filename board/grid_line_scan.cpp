#include "board/grid_line_scan.h"

#include <algorithm>
#include <cmath>

namespace tess {

namespace {

// Darker than the paler backgrounds of a cell (white, the cursor's row and column tint).
constexpr int kLineLevel = 200;

bool Dark(const eng::png::Image& img, int x, int y) {
  const size_t at = (static_cast<size_t>(y) * img.width + x) * img.channels;
  const int level = (img.pixels[at] + img.pixels[at + 1] + img.pixels[at + 2]) / 3;
  return level < kLineLevel;
}

// Widths of the dark runs from `from` to `to` (inclusive) along one axis.
template <class At>
std::vector<int> Runs(int from, int to, At dark) {
  std::vector<int> runs;
  int length = 0;
  for (int i = from; i <= to + 1; ++i) {
    if (i <= to && dark(i)) {
      ++length;
    } else if (length > 0) {
      runs.push_back(length);
      length = 0;
    }
  }
  return runs;
}

}  // namespace

GridLineScan GridLineScan::Of(const eng::png::Image& screen, const eng::Rect& cells, int n, int line) {
  GridLineScan scan;
  const size_t need = static_cast<size_t>(screen.width) * screen.height * screen.channels;
  if (n <= 0 || screen.width <= 0 || screen.height <= 0 || screen.channels < 3 || screen.pixels.size() < need) return scan;
  const float pitchX = cells.w / n, pitchY = cells.h / n;
  auto clampX = [&](float v) { return std::clamp(static_cast<int>(std::floor(v)), 0, screen.width - 1); };
  auto clampY = [&](float v) { return std::clamp(static_cast<int>(std::floor(v)), 0, screen.height - 1); };
  // Two pixels beyond the grid on each side take in the edge lines and nothing of the clues.
  const int y = clampY(cells.y + (line + 0.5f) * pitchY);
  scan.vertical = Runs(clampX(cells.x - 2), clampX(cells.x + cells.w + 2), [&](int x) { return Dark(screen, x, y); });
  const int x = clampX(cells.x + (line + 0.5f) * pitchX);
  scan.horizontal = Runs(clampY(cells.y - 2), clampY(cells.y + cells.h + 2), [&](int yy) { return Dark(screen, x, yy); });
  return scan;
}

bool GridLineScan::GuidesHeavier(const std::vector<int>& widths) {
  int widestHair = 0, thinnestGuide = 1 << 20;
  for (size_t i = 0; i < widths.size(); ++i) {
    if (i % 5 == 0) thinnestGuide = std::min(thinnestGuide, widths[i]);
    else widestHair = std::max(widestHair, widths[i]);
  }
  return !widths.empty() && thinnestGuide > widestHair;
}

}  // namespace tess
