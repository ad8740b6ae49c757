/*
 * Replays the solving of a puzzle from its clues alone, alternating between rows and columns and
 * noting the pass in which each cell settles. Run drives LineSolver over one shared board;
 * SettleLine applies the same solver to a single line. Both turn away runs below 1 before the
 * solver sees them.
 */
#include "content/line_logic_trace.h"

#include <algorithm>

#include "content/line_solver.h"

namespace tess {
namespace {

// Looks only for runs below 1; a run too long for its line is left to LineSolver::Solve, which
// returns false. A line with nothing filled must have an empty clue, not a 0.
bool RunsFit(const std::vector<Clues>& lines) {
  for (const Clues& line : lines)
    for (int run : line)
      if (run <= 0) return false;
  return true;
}

}  // namespace

int LineLogicTrace::OpenCells() const {
  int open = 0;
  for (int r = 0; r < board.rows(); ++r)
    for (int c = 0; c < board.cols(); ++c) open += board.at(r, c) == LineSolver::kUnknown;
  return open;
}

bool LineLogicTrace::SettleLine(const Clues& clues, std::vector<int8_t>& cells) {
  if (!RunsFit({clues})) return false;
  bool changed = false;
  return LineSolver().Solve(clues, cells.data(), static_cast<int>(cells.size()), 1, changed);
}

LineLogicTrace LineLogicTrace::Of(const Grid<int32_t>& solution) {
  return Run(NonogramClues::Rows(solution), NonogramClues::Columns(solution));
}

LineLogicTrace LineLogicTrace::Run(const std::vector<Clues>& rows, const std::vector<Clues>& cols) {
  const int h = static_cast<int>(rows.size()), w = static_cast<int>(cols.size());
  LineLogicTrace trace;
  trace.board = Grid<int8_t>(h, w, LineSolver::kUnknown);
  trace.settledIn = Grid<int32_t>(h, w, 0);
  if (!RunsFit(rows) || !RunsFit(cols)) {
    trace.contradiction = true;
    return trace;
  }
  if (h == 0 || w == 0) return trace;
  std::vector<int8_t> board(static_cast<size_t>(h) * static_cast<size_t>(w), LineSolver::kUnknown);
  // A line needs another look only when a crossing line settled one of its cells.
  std::vector<uint8_t> dirty(static_cast<size_t>(h + w), 1);
  std::vector<int8_t> before;
  LineSolver solver;
  // Comes to an end because a line is marked again only when a crossing line settles a cell, and
  // each cell settles only once.
  for (int pass = 1; std::find(dirty.begin(), dirty.end(), 1) != dirty.end(); ++pass) {
    const bool isRow = pass % 2 == 1;
    bool settled = false;
    for (int index = 0; index < (isRow ? h : w); ++index) {
      const size_t line = static_cast<size_t>(isRow ? index : h + index);
      if (!dirty[line]) continue;
      dirty[line] = 0;
      const int length = isRow ? w : h, stride = isRow ? 1 : w;
      int8_t* cells = board.data() + (isRow ? static_cast<size_t>(index) * static_cast<size_t>(w) : static_cast<size_t>(index));
      before.resize(static_cast<size_t>(length));
      // Solve writes straight into the board and tells only that something changed, so this copy
      // is needed to find which cells did.
      for (int i = 0; i < length; ++i) before[static_cast<size_t>(i)] = cells[i * stride];
      bool changed = false;
      if (!solver.Solve(isRow ? rows[static_cast<size_t>(index)] : cols[static_cast<size_t>(index)], cells, length, stride,
                        changed)) {
        trace.contradiction = true;
        break;
      }
      if (!changed) continue;
      settled = true;
      for (int i = 0; i < length; ++i) {
        if (cells[i * stride] == before[static_cast<size_t>(i)]) continue;
        int r = isRow ? index : i, c = isRow ? i : index;
        trace.settledIn.at(r, c) = pass;
        // Rows have entries 0 ... h - 1 and columns follow them: with 10 rows, column 3 is entry
        // 13.
        dirty[static_cast<size_t>(isRow ? h + c : r)] = 1;
      }
    }
    if (trace.contradiction) break;
    // A last pass that merely confirms the board is not counted.
    if (settled) trace.passes = pass;
  }
  for (int r = 0; r < h; ++r)
    for (int c = 0; c < w; ++c)
      trace.board.at(r, c) = board[static_cast<size_t>(r) * static_cast<size_t>(w) + static_cast<size_t>(c)];
  return trace;
}

}  // namespace tess
