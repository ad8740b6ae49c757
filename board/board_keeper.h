// Keeps the live board's session in the store as the player marks it, brings an unfinished
// board back when its puzzle is played again, and offers the session's undo and redo.
//
// Every frame ends with at most one write: the cells, the hinted strips and the cells that coins
// paid for, as one record, and the history beside it, in one store transaction. A kill
// therefore loses at most the stroke that was being made. A solved board stays kept until the
// completion booking ends it.
#pragma once
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "board/play_session.h"
#include "engine/behaviour.h"
#include "engine/button.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/ref.h"
#include "engine/routine.h"

namespace tess {

class BoardKeeper : public eng::Behaviour {
 public:
  // The session's keeper: it sits on the GameManager object.
  static BoardKeeper* Live();

  using Change = CellChange;
  using Step = HistoryStep;

  static constexpr size_t kMaxSteps = PlaySession::kMaxSteps;

  // The undo and redo buttons (scene), shown while the play controls are.
  eng::Ref<eng::Button> undoButton, redoButton;
  eng::Ref<eng::Object> historyButtons;

  void Start() override;
  void Update() override;
  // Ctrl+Z undoes, Ctrl+Y and Ctrl+Shift+Z redo, through the on-screen buttons.
  static void BindKeys(eng::Engine& engine);

  // True when the store keeps an unfinished board of the puzzle.
  static bool HasKept(const std::string& set, const std::string& puzzle);
  // Forgets the kept board of the puzzle (start over).
  static void Forget(const std::string& set, const std::string& puzzle);
  // Puts the kept board of the current puzzle back on the freshly built live board: cells,
  // hinted strips, paid cells and history; then the line checks run once (the puzzle check is
  // the caller's, once the board is set up). False when there is none (or it does not fit this
  // board). Cells bought but not yet solved are solved now.
  bool RestoreKept();

  bool CanUndo() const;
  bool CanRedo() const;
  void Undo();
  void Redo();

  // The end-of-frame work, also called by tests: writes the session's record when it changed.
  void KeepNow();

  const std::deque<HistoryStep>& undoSteps() const;
  const std::deque<HistoryStep>& redoSteps() const;

  static std::string KeyOf(const std::string& set, const std::string& puzzle);
  static std::string HistoryKeyOf(const std::string& set, const std::string& puzzle);

 private:
  eng::Routine waitAndKeep();
  // True when the live board is one this keeper keeps (not being destroyed; not a tutorial,
  // unless `tutorialToo`: a tutorial board has a history but is not stored).
  bool BoardIsKept(bool tutorialToo = false);
  void BeginBoard();
  void Walk(MoveSource source);
  // The session's history as stored text. A stroke grows its open step, not the history, so
  // most frames find the text made for the same steps and reuse it.
  const std::string& HistoryText(const PlaySession& session);

  eng::Ref<eng::Object> board_;  // the cell container kept
  std::string key_, historyKey_, puzzle_;
  int side_ = 0;
  std::string savedBoard_, savedHistory_;
  uint64_t seenVersion_ = UINT64_MAX;
  bool wonKept_ = false;  // the solved board has been written
  std::deque<HistoryStep> encodedUndo_, encodedRedo_;  // what historyText_ was made from
  std::string historyText_;
  bool historyEncoded_ = false;
};

}  // namespace tess
