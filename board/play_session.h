// The truth of one play: the cells, the clues, each line's status, the win, the hinted strips,
// the cells coins paid for, and the undo history as the list of applied moves. Every change is
// a Move; the views (cells, strikes, overlays, sounds) follow what Apply reports.
#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "board/board_state.h"

namespace tess {

enum class MoveSource { tap, stroke, dpad, hint, bomb, frame, undo, redo, restart };

struct CellSpot {
  int row = 0, col = 0;
  bool operator==(const CellSpot&) const = default;
};

struct Move {
  std::vector<CellSpot> cells;
  CURRENT_STATUS target = CURRENT_STATUS::WHITE;
  MoveSource source = MoveSource::tap;
};

struct CellChange {
  int index;  // r * side + c
  CURRENT_STATUS before, after;
  bool operator==(const CellChange&) const = default;
};
using HistoryStep = std::vector<CellChange>;

struct LineChange {
  bool isRow;
  int index;
  bool matched;  // the line's status after the move
  bool operator==(const LineChange&) const = default;
};

struct MoveResult {
  std::vector<CellChange> cells;  // in the order they were made
  std::vector<LineChange> lines;  // lines whose matched status flipped
  bool solved = false;            // the board after the move
};

// A strip's hint: 1 hinted (locked, hint colour), 2 hint colour only (a hinted strip after a
// restart), 0 neither. The digits are those of the kept record.
enum class StripMark : char { none = 0, hinted = 1, coloured = 2 };
// Per cell: 0 the player's, 1 solved by what coins bought, 2 bought and not yet solved.
enum class PaidMark : char { player = 0, paid = 1, owed = 2 };

class PlaySession {
 public:
  // Steps kept for undo; the oldest go first.
  static constexpr size_t kMaxSteps = 200;

  // May the move set cell (r, c) from `from` to `to`? Undo and redo are refused whole when a
  // cell of their step is; a mark is asked about (Allows) by the operation that makes it.
  using MoveFilter = std::function<bool(const Move&, int r, int c, CURRENT_STATUS from, CURRENT_STATUS to)>;
  using MoveObserver = std::function<void(const Move&, const MoveResult&)>;

  // A fresh board of side n: every cell WHITE, no clues (no line matches), no history.
  void Begin(int side);
  void SetSolution(int r, int c, int32_t value, std::string colorCode) {
    board_.SetSolution(r, c, value, std::move(colorCode));
  }
  // The clues of every row and column (content's run lengths; a line without runs is {0} or
  // empty). Line statuses are worked out afresh.
  void SetClues(std::vector<std::vector<int>> rows, std::vector<std::vector<int>> columns);

  int side() const { return board_.side(); }
  const BoardState& board() const { return board_; }
  CURRENT_STATUS State(int r, int c) const { return board_.State(r, c); }
  bool Contains(int r, int c) const { return board_.Contains(r, c); }
  // The clues of a line; empty outside the board.
  const std::vector<int>& Clues(bool isRow, int index) const;

  // The line's marks match its clue (a clue 0 line: nothing filled). False outside the board.
  bool LineMatched(bool isRow, int index) const;
  // LineRule::SettledClues of the line.
  std::vector<bool> SettledClues(bool isRow, int index) const;
  // LineRule::Fits of the line: false once its marks can no longer match its clue. True
  // outside the board.
  bool LineFits(bool isRow, int index) const;
  // Every row and column matches.
  bool Solved() const { return unmatched_ == 0 && side() > 0; }

  // Applies a move: marks and strokes join the open stroke (or are a step alone when none is
  // open); hints and power-ups mark their cells paid and are not undoable; undo and redo take
  // their cells from the history; a restart of the board is one step that undo takes back (a
  // restart naming cells clears only those, with their part of the history).
  // Cells outside the board are passed over. The result stays valid until the next Apply at
  // the same depth (an observer may apply moves of its own).
  const MoveResult& Apply(const Move& move);

  // A press or a held D-pad key begins a stroke; its release ends it. Everything the stroke
  // marks is one undo step.
  void OpenStroke();
  void CloseStroke();
  bool StrokeOpen() const { return strokeOpen_; }

  bool CanUndo() const;
  bool CanRedo() const;
  const std::deque<HistoryStep>& undoSteps() const { return undo_; }
  const std::deque<HistoryStep>& redoSteps() const { return redo_; }
  // A kept history coming back; steps naming cells outside the board are dropped.
  void LoadHistory(std::deque<HistoryStep> undo, std::deque<HistoryStep> redo);

  StripMark Strip(bool isRow, int index) const;
  void SetStrip(bool isRow, int index, StripMark mark);
  PaidMark Paid(int r, int c) const;
  // A hint or power-up has been bought for these cells; they are solved as its walk reaches them.
  void Owe(const std::vector<CellSpot>& cells);
  // The state a paid walk gives the cell: filled where the picture is, crossed elsewhere.
  CURRENT_STATUS SolvedState(int r, int c) const {
    return board_.Value(r, c) != 0 ? CURRENT_STATUS::BLUE : CURRENT_STATUS::CROSS;
  }

  // A kept board coming back: states and paid marks without moves or history.
  void RestoreCell(int r, int c, CURRENT_STATUS state, PaidMark paid);

  // Auto-cross: a player's mark that makes a line match crosses the line's empty cells, in the
  // same undo step (off until set).
  void SetAutoCross(bool on) { autoCross_ = on; }
  bool AutoCross() const { return autoCross_; }

  // Per-number strikes: each clue number is struck once its run is finished and closed off,
  // not only when the whole line matches (a choice of how the play is shown; off until set).
  void SetStrikeSettled(bool on) { strikeSettled_ = on; }
  bool StrikeSettled() const { return strikeSettled_; }

  void SetMoveFilter(MoveFilter filter) { filter_ = std::move(filter); }
  // What the filter says of the change; true without a filter.
  bool Allows(const Move& move, int r, int c, CURRENT_STATUS from, CURRENT_STATUS to) const {
    return !filter_ || filter_(move, r, c, from, to);
  }
  int AddObserver(MoveObserver observer);
  void RemoveObserver(int id);

  // The win has been shown: set by the win, cleared once the next board is set up (not by
  // Begin, so that a board being built never counts as unwon before it is ready).
  void SetWon(bool won) { won_ = won; }
  bool Won() const { return won_; }

  // Changes to anything the kept record holds (cells, strips, paid marks, history).
  uint64_t recordVersion() const { return recordVersion_; }

 private:
  size_t Index(int r, int c) const { return static_cast<size_t>(r) * static_cast<size_t>(side()) + static_cast<size_t>(c); }
  // Sets one cell and keeps the line statuses; returns false when nothing changed.
  bool Set(int r, int c, CURRENT_STATUS to, MoveResult& result);
  void RecheckLine(bool isRow, int index, MoveResult& result);
  bool ComputeMatched(bool isRow, int index) const;
  bool Allowed(const Move& move, const HistoryStep& step, bool forward) const;
  void RecordPlayerChanges(const MoveResult& result);
  void CrossFinishedLines(MoveResult& result);
  void CommitOpen();
  // A paid cell leaves every step: undo never takes back what coins bought.
  void ForgetCell(int index);
  void ApplyStep(const HistoryStep& step, bool forward, MoveResult& result);
  void Undo(MoveResult& result);
  void Redo(MoveResult& result);
  void Restart(const Move& move, MoveResult& result);
  void Notify(const Move& move, const MoveResult& result);

  BoardState board_;
  std::vector<std::vector<int>> rowClues_, columnClues_;
  std::vector<char> rowMatched_, columnMatched_;
  // LineFits per line, worked out when first asked after the line changed: -1 until then.
  mutable std::vector<int8_t> rowFits_, columnFits_;
  int unmatched_ = 0;
  std::vector<StripMark> rowStrips_, columnStrips_;
  std::vector<PaidMark> paid_;
  HistoryStep open_;
  bool strokeOpen_ = false;
  bool autoCross_ = false;
  bool strikeSettled_ = false;
  bool won_ = false;
  std::deque<HistoryStep> undo_, redo_;
  MoveFilter filter_;
  std::vector<std::pair<int, MoveObserver>> observers_, added_;
  std::vector<int> removed_;
  int notifying_ = 0;
  int nextObserver_ = 1;
  uint64_t recordVersion_ = 0;
  // One result per nesting depth, cleared and reused: a move costs no allocation once warm.
  std::deque<MoveResult> results_;
  size_t depth_ = 0;
};

}  // namespace tess
