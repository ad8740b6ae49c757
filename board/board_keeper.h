// Keeps the live board in the store as the player marks it, brings an unfinished board back
// when its puzzle is played again, and holds its undo and redo history.
//
// Every frame ends with at most one write: the cells, the hinted strips and the cells that coins
// paid for, as one record, and the history (only when a step closed) beside it, in one store
// transaction. A kill therefore loses at most the move that was being made. A solved board stays
// kept until the completion booking ends it.
#pragma once
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "board/board_state.h"
#include "engine/behaviour.h"
#include "engine/button.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/ref.h"
#include "engine/routine.h"

namespace tess {

class BoardKeeper : public eng::Behaviour {
 public:
  static inline eng::Ref<BoardKeeper> instance;

  struct Change {
    int index;  // r * n + c
    CURRENT_STATUS before, after;
    bool operator==(const Change&) const = default;
  };
  using Step = std::vector<Change>;

  // Steps kept for undo; the oldest go first.
  static constexpr size_t kMaxSteps = 200;

  // The undo and redo buttons (scene), shown while the play controls are.
  eng::Ref<eng::Button> undoButton, redoButton;
  eng::Ref<eng::Object> historyButtons;

  void Awake() override { instance = this; }
  void Start() override;
  void Update() override;
  // Ctrl+Z undoes, Ctrl+Y and Ctrl+Shift+Z redo, through the on-screen buttons.
  static void BindKeys(eng::Engine& engine);

  // True when the store keeps an unfinished board of the puzzle.
  static bool HasKept(const std::string& set, const std::string& puzzle);
  // Forgets the kept board of the puzzle (start over).
  static void Forget(const std::string& set, const std::string& puzzle);
  // Puts the kept board of the current puzzle back on the freshly built live board: cells,
  // hinted strips, paid cells and history; then the board's checks run once. False when there
  // is none (or it does not fit this board).
  bool RestoreKept();

  // A hint or power-up solved cell (r, c): coins paid for it, so undo leaves it alone.
  void NotePaidCell(int r, int c);
  // A hint or power-up has been bought for these cells: a board that comes back before the
  // walk reached them gets them solved at once.
  void NoteOwedCells(const std::vector<std::pair<int, int>>& cells);
  // The board was restarted: its history and paid cells go with its marks.
  void OnRestart();

  bool CanUndo() const;
  bool CanRedo() const;
  void Undo();
  void Redo();

  // The end-of-frame work, also called by tests: records the frame's changes into the
  // history and writes what changed.
  void KeepNow();

  const std::deque<Step>& undoSteps() const { return undo_; }
  const std::deque<Step>& redoSteps() const { return redo_; }

  // Record texts (exposed for tests and tools).
  static std::string KeyOf(const std::string& set, const std::string& puzzle);
  static std::string HistoryKeyOf(const std::string& set, const std::string& puzzle);
  static std::string EncodeSteps(const std::deque<Step>& steps);
  // False on any malformed text; `steps` is then empty.
  static bool DecodeSteps(const std::string& text, int cellCount, std::deque<Step>& steps);

 private:
  eng::Routine waitAndKeep();
  // True when the live board is one this keeper keeps (not being destroyed; not a tutorial,
  // unless `tutorialToo`: a tutorial board has a history but is not stored).
  bool BoardIsKept(bool tutorialToo = false);
  bool TutorialAllows(const Step& step, bool forward) const;
  void BeginBoard();
  std::string EncodeBoard() const;
  std::string HintMask(bool rows) const;
  void ApplyStep(const Step& step, bool forward);
  bool GestureInProgress() const;

  eng::Ref<eng::Object> board_;  // the cell container kept
  std::string key_, historyKey_, puzzle_;
  int side_ = 0;
  std::string savedBoard_, savedHistory_;
  uint64_t seenVersion_ = UINT64_MAX;
  std::string seenHints_;
  std::vector<CURRENT_STATUS> snapshot_;  // states at the end of the last frame
  // Per cell: 0 the player's, 1 solved by what coins bought, 2 bought and not yet solved.
  std::vector<char> paid_;
  Step open_;
  std::deque<Step> undo_, redo_;
  bool historyChanged_ = false;
  bool restarted_ = false;
  bool wonKept_ = false;  // the solved board has been written
};

}  // namespace tess
