// The rule of one line: do its marks match its clue numbers, and which of its clues do the
// finished runs at its ends already settle. Only filled (BLUE) cells count; WHITE and CROSS
// are gaps alike, and a RED_CROSS is passed over as if it were not there.
#pragma once
#include <span>
#include <vector>

#include "board/board_state.h"

namespace tess {

class LineRule {
 public:
  using Line = std::span<const CURRENT_STATUS>;
  using Clues = std::span<const int>;

  // The lengths of the line's runs of filled cells, in reading order, into `out`.
  static void Runs(Line line, std::vector<int>& out);
  // True when the filled cells form exactly the runs `clues`, in order. A line with the clue 0
  // is judged by AnyFilled instead: no list of runs equals {0}.
  static bool Matches(Line line, Clues clues);
  static bool AnyFilled(Line line);
  // For each clue, whether a finished run already stands for it: every clue when the line
  // matches; otherwise the runs closed before the first WHITE cell (counted from the start) and
  // after the last one (counted from the end), when they equal the clues at that end. No way
  // of marking the remaining WHITE cells that makes the line match moves a settled run.
  static std::vector<bool> SettledClues(Line line, Clues clues);
  // True while some way of filling or leaving the line's WHITE cells makes it match: its fills
  // stay filled, its crosses stay empty. A line with the clue 0 (or none) fits while nothing is
  // filled. Clues no picture can have (a 0 beside other numbers, a negative) are not judged.
  static bool Fits(Line line, Clues clues);
};

}  // namespace tess
