/*
 * Turns a board in play and its undo history into short line-based text, and reads such text back
 * into plain values. Encoding only reads the session; decoding touches none, so putting the values
 * back is the caller's step. A board record is checked in full before a digit is cast to an enum.
 * The two lists of a history are read separately, so a malformed undo list comes back empty while
 * a good redo list is kept.
 */
#include "board/kept_record.h"

#include <algorithm>
#include <charconv>
#include <string_view>

namespace tess {

namespace {

// Compared with the whole first line on reading, so changing this text makes boards stored with it
// unreadable.
constexpr const char* kBoardMagic = "kept 1";
// Histories that count changes of paid cells; older ones are two bare lines.
constexpr const char* kHistoryMagic = "steps 2";

// Gives at least one line, even for empty text. A trailing newline adds an empty last line ("a\n"
// gives "a" and ""), which is enough to fail the line counts below.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (true) {
    const size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

// The whole text must be the number: "12x", "" and a value too large for int all fail. A minus
// sign is accepted, so callers check the range themselves.
bool ParseInt(std::string_view s, int& out) {
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size();
}

bool StateOf(char ch, CURRENT_STATUS& out) {
  if (ch < '0' || ch > '3') return false;
  out = static_cast<CURRENT_STATUS>(ch - '0');
  return true;
}

// Holds for 0 to 9 only; a larger value would give a character that AllDigits refuses on reading.
char Digit(int v) { return static_cast<char>('0' + v); }

// True for empty text as well, so the lengths are checked separately.
bool AllDigits(const std::string& s, char highest) {
  return std::all_of(s.begin(), s.end(), [highest](char ch) { return ch >= '0' && ch <= highest; });
}

}  // namespace

// Each cell is one character, so cell (r, c) sits at r * side + c and needs no separator. The
// order of the lines must stay that of DecodeBoard, and a puzzle name with a line break would make
// the record unreadable.
std::string KeptRecord::EncodeBoard(const PlaySession& session, const std::string& puzzle) {
  const int n = session.side();
  std::string states, paid, rows, columns;
  for (int r = 0; r < n; ++r)
    for (int c = 0; c < n; ++c) {
      states += Digit(static_cast<int>(session.State(r, c)));
      paid += Digit(static_cast<int>(session.Paid(r, c)));
    }
  for (int i = 0; i < n; ++i) {
    rows += Digit(static_cast<int>(session.Strip(true, i)));
    columns += Digit(static_cast<int>(session.Strip(false, i)));
  }
  return std::string(kBoardMagic) + "\n" + std::to_string(n) + "\n" + puzzle + "\n" + states + "\n" + rows + "\n" +
         columns + "\n" + paid;
}

std::optional<KeptRecord::Board> KeptRecord::DecodeBoard(const std::string& text, int side, const std::string& puzzle) {
  if (side <= 0) return std::nullopt;
  const std::vector<std::string> lines = SplitLines(text);
  const size_t cells = static_cast<size_t>(side) * static_cast<size_t>(side);
  int storedSide = 0;
  // The line count comes first because the later tests index into `lines`. For side 5 the states
  // and paid marks need 25 characters each and the strips 5 each. The digit limits are what make
  // the enum casts below valid.
  const bool fits = lines.size() == 7 && lines[0] == kBoardMagic && ParseInt(lines[1], storedSide) &&
                    storedSide == side && lines[2] == puzzle && lines[3].size() == cells &&
                    lines[4].size() == static_cast<size_t>(side) && lines[5].size() == static_cast<size_t>(side) &&
                    lines[6].size() == cells && AllDigits(lines[3], '3') && AllDigits(lines[4], '2') &&
                    AllDigits(lines[5], '2') && AllDigits(lines[6], '2');
  if (!fits) return std::nullopt;
  Board board;
  for (char ch : lines[3]) board.states.push_back(static_cast<CURRENT_STATUS>(ch - '0'));
  for (char ch : lines[4]) board.rows.push_back(static_cast<StripMark>(ch - '0'));
  for (char ch : lines[5]) board.columns.push_back(static_cast<StripMark>(ch - '0'));
  for (char ch : lines[6]) board.paid.push_back(static_cast<PaidMark>(ch - '0'));
  return board;
}

std::string KeptRecord::EncodeHistory(const PlaySession& session) {
  return std::string(kHistoryMagic) + "\n" + EncodeSteps(session.undoSteps()) + "\n" + EncodeSteps(session.redoSteps());
}

// Reports no failure: text with the wrong number of lines gives an empty history.
KeptRecord::History KeptRecord::DecodeHistory(const std::string& text, int side, const std::vector<PaidMark>& paid) {
  History history;
  const int cells = side > 0 ? side * side : 0;
  std::vector<std::string> lines = SplitLines(text);
  const bool current = lines.size() == 3 && lines[0] == kHistoryMagic;
  // With the first line gone, both forms have undo in lines[0] and redo in lines[1].
  if (current) lines.erase(lines.begin());
  else if (lines.size() != 2) return history;
  DecodeSteps(lines[0], cells, history.undo);
  DecodeSteps(lines[1], cells, history.redo);
  if (!current) {
    // Such a history never counted what coins paid for, and undo passed over those cells.
    auto isPaid = [&paid](const CellChange& k) {
      // A cell beyond the end of `paid` counts as the player's, so an empty `paid` drops nothing.
      return static_cast<size_t>(k.index) < paid.size() && paid[static_cast<size_t>(k.index)] != PaidMark::player;
    };
    for (auto* steps : {&history.undo, &history.redo}) {
      for (HistoryStep& step : *steps) step.erase(std::remove_if(step.begin(), step.end(), isPaid), step.end());
      // A step left empty would make an undo press that changes nothing.
      steps->erase(std::remove_if(steps->begin(), steps->end(), [](const HistoryStep& s) { return s.empty(); }), steps->end());
    }
  }
  return history;
}

// A step of two changes followed by a step of one reads "7.0.1,8.0.1;7.1.0". Steps must not be
// empty: one in the middle would write ";;", and DecodeSteps then refuses the whole list.
std::string KeptRecord::EncodeSteps(const std::deque<HistoryStep>& steps) {
  std::string out;
  for (const HistoryStep& step : steps) {
    if (!out.empty()) out += ';';
    for (size_t k = 0; k < step.size(); ++k) {
      if (k) out += ',';
      out += std::to_string(step[k].index) + "." + std::to_string(static_cast<int>(step[k].before)) + "." +
             std::to_string(static_cast<int>(step[k].after));
    }
  }
  return out;
}

bool KeptRecord::DecodeSteps(const std::string& text, int cellCount, std::deque<HistoryStep>& steps) {
  steps.clear();
  if (text.empty()) return true;
  size_t start = 0;
  // The `<=` lets text ending in ';' yield one more, empty piece, which fails the checks below;
  // after the last proper step `start` is size + 1 and the loop ends.
  while (start <= text.size()) {
    size_t end = text.find(';', start);
    if (end == std::string::npos) end = text.size();
    HistoryStep step;
    std::string_view stepText(text.data() + start, end - start);
    size_t at = 0;
    while (at <= stepText.size()) {
      size_t comma = stepText.find(',', at);
      if (comma == std::string_view::npos) comma = stepText.size();
      std::string_view change = stepText.substr(at, comma - at);
      const size_t dot1 = change.find('.'), dot2 = change.rfind('.');
      int index = 0;
      CURRENT_STATUS before, after;
      // In "12.0.1" the dots are at 2 and 4 and the size is 6, so the two distance tests force
      // exactly one character for each state. They also run before `change` is indexed.
      if (dot1 == std::string_view::npos || dot2 != dot1 + 2 || dot2 + 2 != change.size() ||
          !ParseInt(change.substr(0, dot1), index) || index < 0 || index >= cellCount ||
          !StateOf(change[dot1 + 1], before) || !StateOf(change[dot2 + 1], after)) {
        steps.clear();
        return false;
      }
      step.push_back({index, before, after});
      at = comma + 1;
    }
    steps.push_back(std::move(step));
    start = end + 1;
  }
  return true;
}

}  // namespace tess
