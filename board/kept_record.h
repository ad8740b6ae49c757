// The stored text of an unfinished board and of its undo history, made from and read back into
// a PlaySession. Reading checks every field: a record that does not fit is refused whole.
#pragma once
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "board/play_session.h"

namespace tess {

class KeptRecord {
 public:
  // What a board record holds, each cell row-major.
  struct Board {
    std::vector<CURRENT_STATUS> states;
    std::vector<StripMark> rows, columns;
    std::vector<PaidMark> paid;
  };
  struct History {
    std::deque<HistoryStep> undo, redo;
  };

  // "kept 1", the side, the puzzle name, the states, the row and column strip marks, the paid
  // marks; one a line.
  static std::string EncodeBoard(const PlaySession& session, const std::string& puzzle);
  // Nothing when the text is not a record of this puzzle on a board of this side.
  static std::optional<Board> DecodeBoard(const std::string& text, int side, const std::string& puzzle);

  // The undo and redo steps. Histories written before this form counted no change of a paid
  // cell, and their steps may still name cells coins paid for since; `paid` drops those.
  static std::string EncodeHistory(const PlaySession& session);
  static History DecodeHistory(const std::string& text, int side, const std::vector<PaidMark>& paid);

  // One list of steps: changes "index.before.after" joined by ',', steps by ';'.
  static std::string EncodeSteps(const std::deque<HistoryStep>& steps);
  // False on any malformed text; `steps` is then empty.
  static bool DecodeSteps(const std::string& text, int cellCount, std::deque<HistoryStep>& steps);
};

}  // namespace tess
