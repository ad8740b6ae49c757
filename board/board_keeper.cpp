/*
 * Compares the live session's record version with the last one seen at the end of a frame and,
 * when it moved, encodes the board and its history and writes whichever text changed. RestoreKept
 * goes the other way, from the stored texts into the session and then into the cells and strips.
 * Both bind the keeper through BeginBoard, which caches the container, keys, side and stored texts
 * that later frames are compared with. Undo and redo are refused unless the bound container is the
 * live one; Update copies that answer to the buttons, and the key bindings press those buttons.
 */
#include "board/board_keeper.h"

#include <algorithm>
#include <optional>
#include <memory>

#include "board/board_template.h"
#include "board/kept_record.h"
#include "board/cell.h"
#include "board/game_manager.h"
#include "board/grid_system.h"
#include "engine/engine.h"
#include "engine/event_dispatch.h"
#include "engine/key_value_store.h"
#include "engine/log.h"
#include "engine/store_transaction.h"
#include "engine/ui_components.h"
#include "engine/ui_system.h"
#include "progress/keys/progress_keys.h"
#include "board/play_guide.h"

namespace tess {

std::string BoardKeeper::KeyOf(const std::string& set, const std::string& puzzle) {
  return ProgressKeys::KeptBoard(set, puzzle);
}
std::string BoardKeeper::HistoryKeyOf(const std::string& set, const std::string& puzzle) {
  return ProgressKeys::KeptBoardHistory(set, puzzle);
}

BoardKeeper* BoardKeeper::Live() {
  GameManager* gm = GameManager::instance.Get();
  return gm ? gm->gameObject()->GetComponent<BoardKeeper>() : nullptr;
}

// Tests for text without decoding it, so RestoreKept can still return false for a puzzle reported
// here as kept.
bool BoardKeeper::HasKept(const std::string& set, const std::string& puzzle) {
  return !eng::Engine::Current().store().GetString(KeyOf(set, puzzle), "").empty();
}

void BoardKeeper::Forget(const std::string& set, const std::string& puzzle) {
  eng::KeyValueStore& store = eng::Engine::Current().store();
  // Both texts change in one transaction, so a history cannot outlive its board. A live keeper's
  // cached texts are not touched here; they are read again at its next BeginBoard.
  eng::StoreTransaction t(store);
  store.SetString(KeyOf(set, puzzle), "");
  store.SetString(HistoryKeyOf(set, puzzle), "");
  t.Commit();
}

void BoardKeeper::Start() { StartRoutine("waitAndKeep", waitAndKeep()); }

void BoardKeeper::Update() {
  GameManager* gm = GameManager::instance.Get();
  const eng::Object* controls = gm ? gm->playControls_Panel.Get() : nullptr;
  const bool playing = controls && controls->activeSelf();
  // SetActive is called on a change of visibility, not on every frame.
  if (eng::Object* h = historyButtons.Get(); h && h->activeSelf() != playing) h->SetActive(playing);
  if (eng::Button* b = undoButton.Get()) b->interactable = CanUndo();
  if (eng::Button* b = redoButton.Get()) b->interactable = CanRedo();
}

void BoardKeeper::BindKeys(eng::Engine& engine) {
  struct Held {
    bool ctrl = false, shift = false;
  };
  // The handlers outlive this call and share the two flags, so each holds a reference to them.
  auto held = std::make_shared<Held>();
  eng::UiSystem& ui = eng::UiSystem::Install(engine);
  ui.BindKey(eng::KeyCode::Ctrl, [held](bool down) { held->ctrl = down; });
  ui.BindKey(eng::KeyCode::Shift, [held](bool down) { held->shift = down; });
  // The engine is captured by reference and must outlive the bindings. The keeper is looked up at
  // each press, so a binding never holds on to an old one.
  auto press = [&engine](bool redo) {
    BoardKeeper* keeper = Live();
    if (GameManager* gm = GameManager::instance.Get(); !gm || !gm->BoardTakesKeys()) return;
    eng::Button* b = keeper ? (redo ? keeper->redoButton : keeper->undoButton).Get() : nullptr;
    // Firing the button's own click runs the same listeners as a tap, and a hidden or disabled
    // button ignores the key.
    if (b && b->interactable && b->gameObject()->activeInHierarchy()) eng::Fire(engine, *b, b->onClick);
  };
  ui.BindKey(eng::KeyCode::Z, [held, press](bool down) {
    if (down && held->ctrl) press(held->shift);
  });
  ui.BindKey(eng::KeyCode::Y, [held, press](bool down) {
    if (down && held->ctrl) press(true);
  });
}

eng::Routine BoardKeeper::waitAndKeep() {
  for (;;) {
    // Waiting for the end of the frame gathers all the marks made during it into one record.
    co_await eng::EndOfFrame{};
    // A store that fails one write must not end the keeping of every later move.
    try {
      KeepNow();
    } catch (const std::exception& e) {
      eng::Log::Error(std::string("keeping the board: ") + e.what());
    }
  }
}

bool BoardKeeper::BoardIsKept(bool tutorialToo) {
  GameManager* gm = GameManager::instance.Get();
  if (!gm || !gm->puzzleContainer() || (PlayGuide::IsGuiding() && !tutorialToo)) return false;
  const eng::Object* cells = gm->currentActiveGrid.Get();
  if (!cells) return false;
  // A pending destroy may be flagged on an ancestor, so the whole parent chain is walked.
  for (const eng::Object* o = cells; o; o = o->Parent())
    if (o->IsDestroyPending()) return false;
  const int n = gm->currPuzzleSize;
  // The session must already have the board's side: with a board of 10 and a session still at 5,
  // the loops over side_ would leave the session's range.
  return n > 0 && gm->session.side() == n && GridSystem::instance;
}

// Call this after BoardIsKept has returned true, because the manager and the puzzle container are
// used without a null check.
void BoardKeeper::BeginBoard() {
  GameManager* gm = GameManager::instance.Get();
  board_ = gm->currentActiveGrid;
  puzzle_ = gm->puzzleName;
  key_ = KeyOf(gm->puzzleContainer()->name, puzzle_);
  historyKey_ = HistoryKeyOf(gm->puzzleContainer()->name, puzzle_);
  side_ = gm->currPuzzleSize;
  eng::KeyValueStore& store = engine().store();
  savedBoard_ = store.GetString(key_, "");
  savedHistory_ = store.GetString(historyKey_, "");
  // The present version counts as seen, so opening a board without marking it writes nothing.
  seenVersion_ = gm->session.recordVersion();
  wonKept_ = false;
}

bool BoardKeeper::RestoreKept() {
  if (!BoardIsKept()) return false;
  BeginBoard();
  GameManager* gm = GameManager::instance.Get();
  GridSystem* grid = GridSystem::instance.Get();
  PlaySession& session = gm->session;
  const std::optional<KeptRecord::Board> kept = KeptRecord::DecodeBoard(savedBoard_, side_, puzzle_);
  if (!kept) {
    if (!savedBoard_.empty()) eng::Log::Warning("the kept board of \"" + puzzle_ + "\" does not fit it; starting afresh");
    return false;
  }
  // A copy, because owed entries turn into paid ones below and the history is decoded against the
  // corrected list.
  std::vector<PaidMark> paid = kept->paid;
  for (size_t i = 0; i < paid.size(); ++i) {
    // The record is row-major: with a side of 5, index 7 is row 1, column 2.
    const int r = static_cast<int>(i) / side_, c = static_cast<int>(i) % side_;
    CURRENT_STATUS state = kept->states[i];
    // Bought but cut short by the end of the last run: the purchase is finished now.
    if (paid[i] == PaidMark::owed) {
      state = session.SolvedState(r, c);
      paid[i] = PaidMark::paid;
    }
    session.RestoreCell(r, c, state, paid[i]);
    Cell* cell = gm->CellAt(r, c);
    // The session has the cell by now; a WHITE cell on a freshly built board needs no change of
    // look.
    if (!cell || state == CURRENT_STATUS::WHITE) continue;
    cell->RestoreState(state);
    // A filled cell that belongs to the solution leaves blueBoxes; a wrongly filled one stays BLUE
    // without the solved flag.
    if (state == CURRENT_STATUS::BLUE && cell->cellValue != 0) {
      cell->isSolvedCorrectly = true;
      auto& boxes = gm->blueBoxes;
      boxes.erase(std::remove_if(boxes.begin(), boxes.end(),
                                 [cell](const eng::Ref<eng::Object>& o) { return o.Get() == cell->gameObject(); }),
                  boxes.end());
    }
  }
  // Two passes, rows first and then columns.
  for (int rows = 1; rows >= 0; --rows) {
    const std::vector<StripMark>& marks = rows ? kept->rows : kept->columns;
    const auto& strips = rows ? grid->leftHints_Holder : grid->topHints_Holder;
    for (size_t i = 0; i < marks.size(); ++i) {
      session.SetStrip(rows, static_cast<int>(i), marks[i]);
      // The session takes the mark even when the strip's object is missing.
      eng::Object* strip = i < strips.size() ? strips[i].Get() : nullptr;
      if (!strip || marks[i] == StripMark::none) continue;
      BoardTemplate::PaintHinted(*strip, gm->hintBorderColor);
      // Any mark other than none is painted, but a hinted strip alone loses its button.
      if (auto* button = strip->GetComponent<eng::Button>(); button && marks[i] == StripMark::hinted)
        button->interactable = false;
    }
  }
  // The lines finished before are finished again without their completion sounds.
  std::fill(gm->soundFlagsForRows.begin(), gm->soundFlagsForRows.end(), true);
  // Both sets of flags must be set before the completion check that follows.
  std::fill(gm->soundFlagsForColmns.begin(), gm->soundFlagsForColmns.end(), true);
  gm->CheckRowColumnCompletion();
  KeptRecord::History history = KeptRecord::DecodeHistory(savedHistory_, side_, paid);
  session.LoadHistory(std::move(history.undo), std::move(history.redo));
  // Taken last, so nothing done while restoring looks like a new move to KeepNow.
  seenVersion_ = session.recordVersion();
  return true;
}

void BoardKeeper::KeepNow() {
  // A tutorial board has a history but is not kept in the store.
  if (!BoardIsKept(true)) return;
  GameManager* gm = GameManager::instance.Get();
  PlaySession& session = gm->session;
  // A new container rebinds the keeper. BeginBoard also marks the version as seen, so an
  // unfinished board is first written after a later change.
  if (gm->currentActiveGrid.Get() != board_.Get()) BeginBoard();
  std::string boardText, historyText;
  if (gm->hasGameWon()) {
    // Won: the solved board is kept once more, with no history, and stays kept until the
    // completion booking ends it in its own transaction; a kill before that brings it back.
    if (wonKept_) return;
    wonKept_ = true;
    if (!session.undoSteps().empty() || !session.redoSteps().empty()) session.LoadHistory({}, {});
    boardText = KeptRecord::EncodeBoard(session, puzzle_);
    historyText = HistoryText(session);
  } else {
    if (session.recordVersion() == seenVersion_) return;
    // With every cell WHITE and no strip hinted, both texts stay empty and replace what was
    // stored: a single mark that is undone leaves no kept board.
    bool blank = true;
    for (int r = 0; r < side_ && blank; ++r)
      for (int c = 0; c < side_ && blank; ++c) blank = session.State(r, c) == CURRENT_STATUS::WHITE;
    for (int i = 0; i < side_ && blank; ++i)
      blank = session.Strip(true, i) != StripMark::hinted && session.Strip(false, i) != StripMark::hinted;
    if (!blank) {
      boardText = KeptRecord::EncodeBoard(session, puzzle_);
      historyText = HistoryText(session);
    }
  }
  seenVersion_ = session.recordVersion();
  // While a tutorial guides, the version still advances but nothing is stored.
  if (PlayGuide::IsGuiding() || (boardText == savedBoard_ && historyText == savedHistory_)) return;
  eng::KeyValueStore& store = engine().store();
  // A draft: it must survive a kill, not a power cut, so the frame does not wait for the disk.
  eng::StoreTransaction t(store, eng::StoreTransaction::kDraft);
  if (boardText != savedBoard_) store.SetString(key_, boardText);
  if (historyText != savedHistory_) store.SetString(historyKey_, historyText);
  // The cached texts move after a successful commit, so after a failed one the next change is
  // still compared with the last text stored.
  if (t.Commit()) {
    savedBoard_ = std::move(boardText);
    savedHistory_ = std::move(historyText);
  }
}

const std::string& BoardKeeper::HistoryText(const PlaySession& session) {
  // Before the first encoding, two empty histories would match the empty copies, so
  // historyEncoded_ forces that first one.
  if (!historyEncoded_ || session.undoSteps() != encodedUndo_ || session.redoSteps() != encodedRedo_) {
    historyText_ = KeptRecord::EncodeHistory(session);
    encodedUndo_ = session.undoSteps();
    encodedRedo_ = session.redoSteps();
    historyEncoded_ = true;
  }
  return historyText_;
}

// These two accessors need a live GameManager; the instance is not checked.
const std::deque<HistoryStep>& BoardKeeper::undoSteps() const { return GameManager::instance->session.undoSteps(); }
const std::deque<HistoryStep>& BoardKeeper::redoSteps() const { return GameManager::instance->session.redoSteps(); }

bool BoardKeeper::CanUndo() const {
  GameManager* gm = GameManager::instance.Get();
  // Two null references compare equal, hence the separate test of board_. After a board change
  // this stays false until BeginBoard has run.
  if (!gm || gm->hasGameWon() || gm->currentActiveGrid.Get() != board_.Get() || !board_.Get()) return false;
  return gm->session.CanUndo();
}

bool BoardKeeper::CanRedo() const {
  GameManager* gm = GameManager::instance.Get();
  return gm && !gm->hasGameWon() && gm->currentActiveGrid.Get() == board_.Get() && board_.Get() && gm->session.CanRedo();
}

// A step walked back or forth counts as its marks did: the lines and the win are checked.
void BoardKeeper::Walk(MoveSource source) {
  GameManager* gm = GameManager::instance.Get();
  // The move names no cells; its source tells the session which way to walk, and the result lists
  // the cells that changed.
  const MoveResult result = gm->session.Apply(Move{{}, CURRENT_STATUS::WHITE, source});
  const int n = gm->session.side();
  // Indices are row-major: 13 on a side of 5 is row 2, column 3.
  for (const CellChange& k : result.cells)
    if (Cell* cell = gm->CellAt(k.index / n, k.index % n)) cell->AfterStateChange();
}

void BoardKeeper::Undo() {
  if (CanUndo()) Walk(MoveSource::undo);
}

void BoardKeeper::Redo() {
  if (CanRedo()) Walk(MoveSource::redo);
}

}  // namespace tess
