#include "board/line_rule.h"

#include <algorithm>

#include "content/line_solver.h"

namespace tess {

void LineRule::Runs(Line line, std::vector<int>& out) {
  out.clear();
  int run = 0;
  for (CURRENT_STATUS s : line) {
    if (s == CURRENT_STATUS::BLUE) {
      ++run;
    } else if (s != CURRENT_STATUS::RED_CROSS && run > 0) {
      out.push_back(run);
      run = 0;
    }
  }
  if (run > 0) out.push_back(run);
}

bool LineRule::Matches(Line line, Clues clues) {
  // Two markers walk the line against the clues: inside a run that must go on, or just past a
  // run that must not.
  if (clues.empty()) return false;
  size_t next = 0;  // clues[next..] are still to be matched
  int count = clues[0];
  bool insideRun = false, runEnded = false;
  for (CURRENT_STATUS s : line) {
    switch (s) {
      case CURRENT_STATUS::BLUE:
        if (next >= clues.size() || runEnded) return false;
        --count;
        if (count > 0) {
          insideRun = true;
          runEnded = false;
        } else if (count == 0) {
          ++next;
          if (next < clues.size()) count = clues[next];
          insideRun = false;
          runEnded = true;
        }
        break;
      case CURRENT_STATUS::WHITE:
      case CURRENT_STATUS::CROSS:
        if (insideRun) return false;
        insideRun = runEnded = false;
        break;
      case CURRENT_STATUS::RED_CROSS:
        break;
    }
  }
  return next >= clues.size();
}

bool LineRule::AnyFilled(Line line) {
  return std::find(line.begin(), line.end(), CURRENT_STATUS::BLUE) != line.end();
}

namespace {

// The runs closed before the first WHITE cell, walking `line` from its start; a run that
// touches that WHITE cell could still grow, so it is not closed.
template <typename It>
std::vector<int> ClosedLeadingRuns(It begin, It end) {
  std::vector<int> runs;
  int run = 0;
  for (It it = begin; it != end; ++it) {
    CURRENT_STATUS s = *it;
    if (s == CURRENT_STATUS::WHITE) return runs;
    if (s == CURRENT_STATUS::BLUE) {
      ++run;
    } else if (s == CURRENT_STATUS::CROSS && run > 0) {
      runs.push_back(run);
      run = 0;
    }
  }
  if (run > 0) runs.push_back(run);  // the line's end closes it
  return runs;
}

}  // namespace

std::vector<bool> LineRule::SettledClues(Line line, Clues clues) {
  std::vector<bool> settled(clues.size(), false);
  if (Matches(line, clues)) {
    settled.assign(clues.size(), true);
    return settled;
  }
  const bool anyWhite = std::find(line.begin(), line.end(), CURRENT_STATUS::WHITE) != line.end();
  // Without a WHITE cell nothing can change, and the line does not match.
  if (!anyWhite) return settled;
  const std::vector<int> front = ClosedLeadingRuns(line.begin(), line.end());
  const std::vector<int> back = ClosedLeadingRuns(line.rbegin(), line.rend());
  // Settled runs from both ends must be different clues, and must be the clues at their end.
  if (front.size() + back.size() > clues.size()) return settled;
  bool frontFits = std::equal(front.begin(), front.end(), clues.begin());
  bool backFits = std::equal(back.begin(), back.end(), clues.rbegin());
  if (!frontFits || !backFits) return settled;
  for (size_t k = 0; k < front.size(); ++k) settled[k] = true;
  for (size_t k = 0; k < back.size(); ++k) settled[clues.size() - 1 - k] = true;
  return settled;
}

namespace {

// Fits for a line too long for one mask, through the full line solver.
bool FitsLong(LineRule::Line line, LineRule::Clues clues) {
  static thread_local std::vector<int8_t> cells;
  cells.clear();
  for (CURRENT_STATUS s : line) {
    if (s == CURRENT_STATUS::RED_CROSS) continue;
    cells.push_back(s == CURRENT_STATUS::BLUE ? LineSolver::kFilled
                    : s == CURRENT_STATUS::CROSS ? LineSolver::kEmpty
                                                 : LineSolver::kUnknown);
  }
  // Longer than the line: no placement, and the solver's sums stay small.
  for (int clue : clues)
    if (static_cast<size_t>(clue) > cells.size()) return false;
  static thread_local LineSolver solver;
  static thread_local tess::Clues runs;
  runs.assign(clues.begin(), clues.end());
  bool changed = false;
  return solver.Solve(runs, cells.data(), static_cast<int>(cells.size()), 1, changed);
}

}  // namespace

bool LineRule::Fits(Line line, Clues clues) {
  if (clues.empty() || (clues.size() == 1 && clues[0] == 0)) return !AnyFilled(line);
  for (int clue : clues)
    if (clue < 1) return true;
  // A red cross is passed over, as the match does: the line is the other cells.
  uint64_t mayFill = 0, mayEmpty = 0;
  int length = 0;
  for (CURRENT_STATUS s : line) {
    if (s == CURRENT_STATUS::RED_CROSS) continue;
    if (length == LineSolver::kMaskLineMax) return FitsLong(line, clues);
    const uint64_t bit = uint64_t{1} << length++;
    if (s != CURRENT_STATUS::CROSS) mayFill |= bit;
    if (s != CURRENT_STATUS::BLUE) mayEmpty |= bit;
  }
  return LineSolver::FitsMask(clues, length, mayFill, mayEmpty);
}

}  // namespace tess
