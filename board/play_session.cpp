/*
 * Holds one play of a puzzle: the marks, which lines match their clues, what coins paid for, the
 * strip marks and the undo history. Begin sizes everything and SetClues must follow it. Moves
 * enter through Apply, which changes cells through Set, has the row and column of each rechecked,
 * records the player's marks and then tells the observers. Changes of a stroke gather in open_
 * until it closes, so one undo takes back the whole drag. recordVersion_ rises as marks, history,
 * paid cells or strips change.
 */
#include "board/play_session.h"

#include <algorithm>

#include "board/line_rule.h"

namespace tess {

namespace {

// Clues returns a reference, so an index off the board needs an empty list that outlives the call.
const std::vector<int> kNoClues;

bool IsZeroClue(const std::vector<int>& clues) { return clues.size() == 1 && clues[0] == 0; }

// These sources enter the undo history and may set off the automatic crosses. The paid sources
// below do the reverse and take their cells out of the history; a source in neither group only
// sets its cells.
bool IsPlayerMark(MoveSource s) { return s == MoveSource::tap || s == MoveSource::stroke || s == MoveSource::dpad; }
bool IsPaidWalk(MoveSource s) { return s == MoveSource::hint || s == MoveSource::bomb || s == MoveSource::frame; }

}  // namespace

void PlaySession::Begin(int side) {
  board_ = BoardState(side);
  const size_t n = static_cast<size_t>(board_.side());
  // No clues yet: no line matches and the board cannot be won until SetClues.
  rowClues_.assign(n, {});
  columnClues_.assign(n, {});
  rowMatched_.assign(n, 0);
  columnMatched_.assign(n, 0);
  // In the fit caches -1 means not worked out yet, 0 that the line cannot be finished and 1 that
  // it can.
  rowFits_.assign(n, -1);
  columnFits_.assign(n, -1);
  unmatched_ = static_cast<int>(2 * n);
  rowStrips_.assign(n, StripMark::none);
  columnStrips_.assign(n, StripMark::none);
  paid_.assign(n * n, PaidMark::player);
  open_.clear();
  strokeOpen_ = false;
  undo_.clear();
  redo_.clear();
  ++recordVersion_;
}

// Both lists are brought to the side of the board: surplus lines are dropped, and missing or empty
// ones become {0}, a line that must stay unfilled. Matches are worked out from the marks already
// there, so the board need not be empty.
void PlaySession::SetClues(std::vector<std::vector<int>> rows, std::vector<std::vector<int>> columns) {
  const size_t n = static_cast<size_t>(side());
  rows.resize(n);
  columns.resize(n);
  for (auto* lines : {&rows, &columns})
    for (auto& clues : *lines)
      if (clues.empty()) clues = {0};
  rowClues_ = std::move(rows);
  columnClues_ = std::move(columns);
  rowFits_.assign(n, -1);
  columnFits_.assign(n, -1);
  unmatched_ = 0;
  for (int isRow = 0; isRow < 2; ++isRow)
    for (int i = 0; i < side(); ++i) {
      const bool matched = ComputeMatched(isRow, i);
      (isRow ? rowMatched_ : columnMatched_)[static_cast<size_t>(i)] = matched;
      // Lines with the clue 0 are left out of the count here and in RecheckLine; the two must
      // agree, or unmatched_ would drift.
      if (!matched && !IsZeroClue(Clues(isRow, i))) ++unmatched_;
    }
}

const std::vector<int>& PlaySession::Clues(bool isRow, int index) const {
  const auto& lines = isRow ? rowClues_ : columnClues_;
  return index >= 0 && static_cast<size_t>(index) < lines.size() ? lines[static_cast<size_t>(index)] : kNoClues;
}

// Contains(index, index) tests the one index for rows and columns alike, as the board is square.
// The line buffer is kept between calls to spare an allocation for each recheck.
bool PlaySession::ComputeMatched(bool isRow, int index) const {
  static thread_local std::vector<CURRENT_STATUS> line;
  if (!board_.Contains(index, index)) return false;
  if (isRow) board_.ReadRow(index, line);
  else board_.ReadColumn(index, line);
  const std::vector<int>& clues = Clues(isRow, index);
  return IsZeroClue(clues) ? !LineRule::AnyFilled(line) : LineRule::Matches(line, clues);
}

bool PlaySession::LineMatched(bool isRow, int index) const {
  const auto& matched = isRow ? rowMatched_ : columnMatched_;
  return index >= 0 && static_cast<size_t>(index) < matched.size() && matched[static_cast<size_t>(index)];
}

std::vector<bool> PlaySession::SettledClues(bool isRow, int index) const {
  std::vector<CURRENT_STATUS> line;
  if (!board_.Contains(index, index)) return {};
  if (isRow) board_.ReadRow(index, line);
  else board_.ReadColumn(index, line);
  return LineRule::SettledClues(line, Clues(isRow, index));
}

// Answers from the cache where it can, and Set decides when an entry is dropped. A matched line
// fits without asking the rule, and an index off the board counts as fitting.
bool PlaySession::LineFits(bool isRow, int index) const {
  static thread_local std::vector<CURRENT_STATUS> line;
  if (!board_.Contains(index, index)) return true;
  int8_t& fits = (isRow ? rowFits_ : columnFits_)[static_cast<size_t>(index)];
  if (fits >= 0) return fits != 0;
  if (LineMatched(isRow, index)) {
    fits = 1;
  } else {
    if (isRow) board_.ReadRow(index, line);
    else board_.ReadColumn(index, line);
    fits = LineRule::Fits(line, Clues(isRow, index)) ? 1 : 0;
  }
  return fits != 0;
}

// Must run after the board has the new state, because it reads the line afresh. Only a flip is
// reported: filling the last cell of a line's only run lowers unmatched_ by one, and clearing it
// again raises it by one.
void PlaySession::RecheckLine(bool isRow, int index, MoveResult& result) {
  auto& matched = (isRow ? rowMatched_ : columnMatched_)[static_cast<size_t>(index)];
  const bool now = ComputeMatched(isRow, index);
  if (now == static_cast<bool>(matched)) return;
  matched = now;
  // A line with the clue 0 is struck from the start and never stands in the way of the win.
  if (!IsZeroClue(Clues(isRow, index))) unmatched_ += now ? -1 : 1;
  result.lines.push_back({isRow, index, now});
}

// The cell must be on the board, which callers test first. Setting the state a cell already has
// returns false and leaves no trace in the result, the caches or the version.
bool PlaySession::Set(int r, int c, CURRENT_STATUS to, MoveResult& result) {
  const CURRENT_STATUS from = board_.State(r, c);
  if (from == to) return false;
  board_.SetState(r, c, to);
  // Marking a WHITE cell only takes ways of finishing the line away, and clearing a mark only
  // gives some back: a line that could not fit still cannot, one that fitted still does. A red
  // cross drops out of its line and may do either.
  const int8_t kept = from == CURRENT_STATUS::WHITE && to != CURRENT_STATUS::RED_CROSS ? 0
                      : to == CURRENT_STATUS::WHITE && from != CURRENT_STATUS::RED_CROSS ? 1
                                                                                        : -2;
  // Example: a line cached as 0 stays 0 when a WHITE cell is filled, while one cached as 1 goes
  // back to -1. The value -2 equals no cache entry, so it drops whatever is there.
  for (int8_t* fits : {&rowFits_[static_cast<size_t>(r)], &columnFits_[static_cast<size_t>(c)]})
    if (*fits != kept) *fits = -1;
  result.cells.push_back({static_cast<int>(Index(r, c)), from, to});
  RecheckLine(false, c, result);
  RecheckLine(true, r, result);
  ++recordVersion_;
  return true;
}

void PlaySession::Notify(const Move& move, const MoveResult& result) {
  // Observers added or removed by an observer take effect once the outermost move is told.
  ++notifying_;
  // An observer removed during this round is skipped from then on, but its entry stays in the list
  // so the loop's iterators remain valid.
  for (const auto& [id, observer] : observers_)
    if (std::find(removed_.begin(), removed_.end(), id) == removed_.end()) observer(move, result);
  if (--notifying_ > 0) return;
  for (int id : removed_)
    observers_.erase(std::remove_if(observers_.begin(), observers_.end(), [id](const auto& o) { return o.first == id; }),
                     observers_.end());
  removed_.clear();
  for (auto& added : added_) observers_.push_back(std::move(added));
  added_.clear();
}

// Each nesting depth has its own result: a move applied by an observer fills results_[1] and
// leaves the contents of results_[0] alone. The next Apply at the same depth overwrites the
// returned result, so copy what must last.
const MoveResult& PlaySession::Apply(const Move& move) {
  if (results_.size() <= depth_) results_.emplace_back();
  MoveResult& result = results_[depth_];
  result.cells.clear();
  result.lines.clear();
  ++depth_;
  // Takes the depth back on every way out, also when an observer throws.
  struct Leave {
    size_t& depth;
    ~Leave() { --depth; }
  } leave{depth_};
  switch (move.source) {
    case MoveSource::undo: Undo(result); break;
    case MoveSource::redo: Redo(result); break;
    case MoveSource::restart: Restart(move, result); break;
    default:
      for (const CellSpot& spot : move.cells) {
        if (!board_.Contains(spot.row, spot.col)) continue;
        // Done whether or not Set then changes anything: a cell that already has the target state
        // still becomes paid and leaves the history, so undo cannot take it back.
        if (IsPaidWalk(move.source)) {
          const size_t i = Index(spot.row, spot.col);
          paid_[i] = PaidMark::paid;
          ForgetCell(static_cast<int>(i));
          ++recordVersion_;
        }
        Set(spot.row, spot.col, move.target, result);
      }
      if (IsPlayerMark(move.source)) {
        // The crosses must be added before recording; that puts them in the same step as the mark
        // that finished the line, and one undo removes both.
        if (autoCross_) CrossFinishedLines(result);
        RecordPlayerChanges(result);
      }
      break;
  }
  result.solved = Solved();
  Notify(move, result);
  return result;
}

void PlaySession::CrossFinishedLines(MoveResult& result) {
  // Crossing an empty cell changes no line's status (both are gaps), so this never cascades.
  const size_t flipped = result.lines.size();
  for (size_t k = 0; k < flipped; ++k) {
    // A copy, because Set writes to the same result while the line is being crossed.
    const LineChange line = result.lines[k];
    if (!line.matched) continue;
    for (int i = 0; i < side(); ++i) {
      const int r = line.isRow ? line.index : i, c = line.isRow ? i : line.index;
      if (board_.State(r, c) == CURRENT_STATUS::WHITE) Set(r, c, CURRENT_STATUS::CROSS, result);
    }
  }
}

// Folds the changes into open_ with one entry per cell, keeping the first `before` and the latest
// `after`. WHITE to BLUE and then BLUE to CROSS in one stroke becomes WHITE to CROSS. With no
// stroke open the changes become a step at once.
void PlaySession::RecordPlayerChanges(const MoveResult& result) {
  if (result.cells.empty()) return;
  for (const CellChange& change : result.cells) {
    auto same = std::find_if(open_.begin(), open_.end(), [&](const CellChange& k) { return k.index == change.index; });
    if (same == open_.end()) open_.push_back(change);
    else if (same->before == change.after) open_.erase(same);  // back where the stroke found it
    else same->after = change.after;
  }
  if (!strokeOpen_) CommitOpen();
  ++recordVersion_;
}

// With nothing gathered it returns early, so a press that changed nothing does not cost the player
// the redo list. A real step clears that list, since its steps were made from a board that is no
// longer there.
void PlaySession::CommitOpen() {
  if (open_.empty()) return;
  undo_.push_back(std::move(open_));
  open_.clear();
  while (undo_.size() > kMaxSteps) {
    // The oldest step's storage serves the next one.
    open_ = std::move(undo_.front());
    open_.clear();
    undo_.pop_front();
  }
  redo_.clear();
  ++recordVersion_;
}

void PlaySession::OpenStroke() {
  // A stroke whose release never came (the press became a two-finger gesture) ends here.
  CommitOpen();
  strokeOpen_ = true;
}

void PlaySession::CloseStroke() {
  strokeOpen_ = false;
  CommitOpen();
}

// Takes the cell out of undo, redo and the open stroke, so no later step can change it back. Steps
// that named only this cell go too, or an undo press would do nothing.
void PlaySession::ForgetCell(int index) {
  for (auto* steps : {&undo_, &redo_}) {
    for (HistoryStep& step : *steps)
      step.erase(std::remove_if(step.begin(), step.end(), [index](const CellChange& k) { return k.index == index; }),
                 step.end());
    steps->erase(std::remove_if(steps->begin(), steps->end(), [](const HistoryStep& s) { return s.empty(); }), steps->end());
  }
  open_.erase(std::remove_if(open_.begin(), open_.end(), [index](const CellChange& k) { return k.index == index; }),
              open_.end());
}

// One refused cell refuses the whole step, so a step is never half applied. Cells already in the
// wanted state are not put to the filter. On side 5, index 13 is row 2, column 3.
bool PlaySession::Allowed(const Move& move, const HistoryStep& step, bool forward) const {
  if (!filter_) return true;
  const int n = side();
  for (const CellChange& k : step) {
    const int r = k.index / n, c = k.index % n;
    if (!board_.Contains(r, c)) continue;
    const CURRENT_STATUS from = board_.State(r, c), to = forward ? k.after : k.before;
    if (from != to && !filter_(move, r, c, from, to)) return false;
  }
  return true;
}

// The changes of an unfinished stroke count as the newest step.
bool PlaySession::CanUndo() const {
  const Move move{{}, CURRENT_STATUS::WHITE, MoveSource::undo};
  if (!open_.empty()) return Allowed(move, open_, false);
  return !undo_.empty() && Allowed(move, undo_.back(), false);
}

// Redo waits while open_ holds changes, because committing them will clear the redo list.
bool PlaySession::CanRedo() const {
  const Move move{{}, CURRENT_STATUS::WHITE, MoveSource::redo};
  return open_.empty() && !redo_.empty() && Allowed(move, redo_.back(), true);
}

// Going back runs in reverse order, which matters if a loaded step names a cell twice: 0 to 1 and
// then 1 to 2 must end at 0, not at 1.
void PlaySession::ApplyStep(const HistoryStep& step, bool forward, MoveResult& result) {
  const int n = side();
  auto apply = [&](const CellChange& k) {
    const int r = k.index / n, c = k.index % n;
    if (board_.Contains(r, c)) Set(r, c, forward ? k.after : k.before, result);
  };
  if (forward)
    for (const CellChange& k : step) apply(k);
  else
    for (auto it = step.rbegin(); it != step.rend(); ++it) apply(*it);
}

// In the middle of a drag this takes back what the drag has marked so far. strokeOpen_ is left as
// it is, so the rest of the drag gathers into a new step.
void PlaySession::Undo(MoveResult& result) {
  if (!CanUndo()) return;
  if (!open_.empty()) {
    undo_.push_back(std::move(open_));
    open_.clear();
  }
  HistoryStep step = std::move(undo_.back());
  undo_.pop_back();
  ApplyStep(step, false, result);
  redo_.push_back(std::move(step));
  ++recordVersion_;
}

// The step goes straight back to undo_ and not through CommitOpen, which would clear the redo
// steps still waiting.
void PlaySession::Redo(MoveResult& result) {
  if (!CanRedo()) return;
  HistoryStep step = std::move(redo_.back());
  redo_.pop_back();
  ApplyStep(step, true, result);
  undo_.push_back(std::move(step));
  ++recordVersion_;
}

// With cells named, only those start over, and that is not recorded as a step; with none named,
// the whole board does.
void PlaySession::Restart(const Move& move, MoveResult& result) {
  if (!move.cells.empty()) {
    // Only these cells start over: their marks, their part of the history, what coins bought.
    // A cell that is empty and the player's has nothing to start over (the board's restart
    // has been before it, and its step stays whole).
    for (const CellSpot& spot : move.cells) {
      if (!board_.Contains(spot.row, spot.col)) continue;
      const size_t i = Index(spot.row, spot.col);
      if (board_.State(spot.row, spot.col) == CURRENT_STATUS::WHITE && paid_[i] == PaidMark::player) continue;
      Set(spot.row, spot.col, CURRENT_STATUS::WHITE, result);
      paid_[i] = PaidMark::player;
      ForgetCell(static_cast<int>(i));
      ++recordVersion_;
    }
    return;
  }
  // The whole board starts over as one step that undo takes back; what coins bought goes with
  // the marks and comes back as the player's, and a hinted strip keeps its colour only.
  CommitOpen();
  strokeOpen_ = false;
  const size_t first = result.cells.size();
  for (int r = 0; r < side(); ++r)
    for (int c = 0; c < side(); ++c) Set(r, c, CURRENT_STATUS::WHITE, result);
  // Set reports only real changes, so a board with three marks gives a step of three cells and an
  // empty board gives no step.
  HistoryStep step(result.cells.begin() + static_cast<std::ptrdiff_t>(first), result.cells.end());
  std::fill(paid_.begin(), paid_.end(), PaidMark::player);
  for (auto* strips : {&rowStrips_, &columnStrips_})
    for (StripMark& s : *strips)
      if (s == StripMark::hinted) s = StripMark::coloured;
  if (!step.empty()) {
    // Passing through open_ lets CommitOpen apply the step limit and clear the redo list.
    open_ = std::move(step);
    CommitOpen();
  }
  ++recordVersion_;
}

// Call it after Begin, which empties the history and fixes the side used for the check. A step
// that is empty or names one cell off the board is dropped whole; if too many undo steps remain,
// the oldest go first.
void PlaySession::LoadHistory(std::deque<HistoryStep> undo, std::deque<HistoryStep> redo) {
  const int cells = side() * side();
  auto fits = [cells](const HistoryStep& step) {
    return !step.empty() && std::all_of(step.begin(), step.end(), [cells](const CellChange& k) { return k.index >= 0 && k.index < cells; });
  };
  for (auto* steps : {&undo, &redo})
    steps->erase(std::remove_if(steps->begin(), steps->end(), [&](const HistoryStep& s) { return !fits(s); }), steps->end());
  undo_ = std::move(undo);
  redo_ = std::move(redo);
  while (undo_.size() > kMaxSteps) undo_.pop_front();
  open_.clear();
  ++recordVersion_;
}

StripMark PlaySession::Strip(bool isRow, int index) const {
  const auto& strips = isRow ? rowStrips_ : columnStrips_;
  return index >= 0 && static_cast<size_t>(index) < strips.size() ? strips[static_cast<size_t>(index)] : StripMark::none;
}

// An unchanged mark returns early, so it does not raise the version.
void PlaySession::SetStrip(bool isRow, int index, StripMark mark) {
  auto& strips = isRow ? rowStrips_ : columnStrips_;
  if (index < 0 || static_cast<size_t>(index) >= strips.size() || strips[static_cast<size_t>(index)] == mark) return;
  strips[static_cast<size_t>(index)] = mark;
  ++recordVersion_;
}

PaidMark PlaySession::Paid(int r, int c) const {
  return board_.Contains(r, c) ? paid_[Index(r, c)] : PaidMark::player;
}

// Only a cell that is still the player's becomes owed: a paid one stays paid, and a cell listed
// twice counts once. The history keeps the cell until a paid move walks over it.
void PlaySession::Owe(const std::vector<CellSpot>& cells) {
  for (const CellSpot& s : cells)
    if (board_.Contains(s.row, s.col) && paid_[Index(s.row, s.col)] == PaidMark::player) {
      paid_[Index(s.row, s.col)] = PaidMark::owed;
      ++recordVersion_;
    }
}

// Goes round Apply, so nothing is recorded for undo and no observer hears of it; the matches and
// fit caches are still kept right through Set.
void PlaySession::RestoreCell(int r, int c, CURRENT_STATUS state, PaidMark paid) {
  if (!board_.Contains(r, c)) return;
  MoveResult ignored;
  Set(r, c, state, ignored);
  paid_[Index(r, c)] = paid;
  ++recordVersion_;
}

// The id is what RemoveObserver takes. During a round the newcomer waits in added_, since growing
// observers_ would break the loop in Notify.
int PlaySession::AddObserver(MoveObserver observer) {
  (notifying_ ? added_ : observers_).emplace_back(nextObserver_, std::move(observer));
  return nextObserver_++;
}

// During a round only the id is noted; Notify skips that observer at once and erases it when the
// outermost round ends.
void PlaySession::RemoveObserver(int id) {
  if (notifying_) {
    removed_.push_back(id);
    return;
  }
  observers_.erase(std::remove_if(observers_.begin(), observers_.end(), [id](const auto& o) { return o.first == id; }),
                   observers_.end());
}

}  // namespace tess
