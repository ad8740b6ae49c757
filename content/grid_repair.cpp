#include "content/grid_repair.h"

#include "content/line_logic_trace.h"

namespace tess {
namespace {

bool NearOpen(const LineLogicTrace& trace, int r, int c) {
  for (int dr = -1; dr <= 1; ++dr)
    for (int dc = -1; dc <= 1; ++dc)
      if (trace.board.contains(r + dr, c + dc) && trace.board.at(r + dr, c + dc) < 0) return true;
  return false;
}

// A cell beside one of the other state: flipping it moves an outline, rather than punching a
// hole or dropping a speck.
bool OnEdge(const Grid<int32_t>& g, int r, int c) {
  const int dr[] = {-1, 1, 0, 0}, dc[] = {0, 0, -1, 1};
  for (int i = 0; i < 4; ++i)
    if (g.contains(r + dr[i], c + dc[i]) && (g.at(r + dr[i], c + dc[i]) == 1) != (g.at(r, c) == 1)) return true;
  return false;
}

}  // namespace

std::optional<std::vector<GridRepair::Change>> GridRepair::Repair(Grid<int32_t>& grid, int maxChanges) {
  Grid<int32_t> g = grid;
  std::vector<Change> changes;
  LineLogicTrace trace = LineLogicTrace::Of(g);
  bool wide = false;
  while (!trace.Solved()) {
    if (static_cast<int>(changes.size()) >= maxChanges) return std::nullopt;
    // Greedy: the flip that leaves the fewest open cells; edge cells win ties.
    int bestOpen = trace.OpenCells(), br = -1, bc = -1;
    bool bestEdge = false;
    LineLogicTrace best;
    for (int r = 0; r < g.rows(); ++r)
      for (int c = 0; c < g.cols(); ++c) {
        if (!wide && !NearOpen(trace, r, c)) continue;
        bool edge = OnEdge(g, r, c);
        g.at(r, c) = g.at(r, c) == 1 ? 0 : 1;
        LineLogicTrace t = LineLogicTrace::Of(g);
        g.at(r, c) = g.at(r, c) == 1 ? 0 : 1;
        if (t.contradiction) continue;
        int open = t.OpenCells();
        if (open < bestOpen || (open == bestOpen && br >= 0 && edge && !bestEdge)) {
          bestOpen = open, br = r, bc = c, bestEdge = edge, best = std::move(t);
        }
      }
    if (br < 0 && !wide) {
      // Nothing near the open region helps: look at every cell once before giving up.
      wide = true;
      continue;
    }
    if (br < 0) return std::nullopt;
    wide = false;
    g.at(br, bc) = g.at(br, bc) == 1 ? 0 : 1;
    changes.emplace_back(br, bc);
    trace = std::move(best);
  }
  grid = std::move(g);
  return changes;
}

}  // namespace tess
