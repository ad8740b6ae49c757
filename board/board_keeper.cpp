#include "board/board_keeper.h"

#include <algorithm>
#include <charconv>
#include <memory>

#include "board/button_handler.h"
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
#include "progress/progress_keys.h"
#include "tutorial/tutorial_manager.h"

namespace tess {

namespace {

constexpr const char* kMagic = "kept 1";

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

bool ParseInt(std::string_view s, int& out) {
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size();
}

bool StateOf(char ch, CURRENT_STATUS& out) {
  if (ch < '0' || ch > '3') return false;
  out = static_cast<CURRENT_STATUS>(ch - '0');
  return true;
}

}  // namespace

std::string BoardKeeper::KeyOf(const std::string& set, const std::string& puzzle) {
  return ProgressKeys::KeptBoard(set, puzzle);
}
std::string BoardKeeper::HistoryKeyOf(const std::string& set, const std::string& puzzle) {
  return ProgressKeys::KeptBoard(set, puzzle) + "_History";
}

bool BoardKeeper::HasKept(const std::string& set, const std::string& puzzle) {
  return !eng::Engine::Current().store().GetString(KeyOf(set, puzzle), "").empty();
}

void BoardKeeper::Forget(const std::string& set, const std::string& puzzle) {
  eng::KeyValueStore& store = eng::Engine::Current().store();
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
  if (eng::Object* h = historyButtons.Get(); h && h->activeSelf() != playing) h->SetActive(playing);
  if (eng::Button* b = undoButton.Get()) b->interactable = CanUndo();
  if (eng::Button* b = redoButton.Get()) b->interactable = CanRedo();
}

void BoardKeeper::BindKeys(eng::Engine& engine) {
  struct Held {
    bool ctrl = false, shift = false;
  };
  auto held = std::make_shared<Held>();
  eng::UiSystem& ui = eng::UiSystem::Install(engine);
  ui.BindKey(eng::KeyCode::Ctrl, [held](bool down) { held->ctrl = down; });
  ui.BindKey(eng::KeyCode::Shift, [held](bool down) { held->shift = down; });
  auto press = [&engine](bool redo) {
    BoardKeeper* keeper = instance.Get();
    if (GameManager* gm = GameManager::instance.Get(); !gm || !gm->BoardTakesKeys()) return;
    eng::Button* b = keeper ? (redo ? keeper->redoButton : keeper->undoButton).Get() : nullptr;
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
  if (!gm || !gm->puzzleContainer || (TutorialManager::IsTutorial() && !tutorialToo)) return false;
  const eng::Object* cells = gm->currentActiveGrid.Get();
  if (!cells) return false;
  for (const eng::Object* o = cells; o; o = o->Parent())
    if (o->IsDestroyPending()) return false;
  const int n = gm->currPuzzleSize;
  return n > 0 && gm->boardState.side() == n && GridSystem::instance;
}

void BoardKeeper::BeginBoard() {
  GameManager* gm = GameManager::instance.Get();
  board_ = gm->currentActiveGrid;
  puzzle_ = gm->puzzleName;
  key_ = KeyOf(gm->puzzleContainer->name, puzzle_);
  historyKey_ = HistoryKeyOf(gm->puzzleContainer->name, puzzle_);
  side_ = gm->currPuzzleSize;
  eng::KeyValueStore& store = engine().store();
  savedBoard_ = store.GetString(key_, "");
  savedHistory_ = store.GetString(historyKey_, "");
  const size_t cells = static_cast<size_t>(side_) * side_;
  snapshot_.assign(cells, CURRENT_STATUS::WHITE);
  for (int r = 0; r < side_; ++r)
    for (int c = 0; c < side_; ++c) snapshot_[static_cast<size_t>(r) * side_ + c] = gm->boardState.State(r, c);
  paid_.assign(cells, 0);
  open_.clear();
  undo_.clear();
  redo_.clear();
  historyChanged_ = false;
  restarted_ = false;
  seenVersion_ = gm->boardState.version();
  seenHints_ = HintMask(true) + HintMask(false);
}

// Per strip: 1 hinted (locked, hint colour), 2 hint colour only (a hinted strip after a
// restart), 0 neither.
std::string BoardKeeper::HintMask(bool rows) const {
  GameManager* gm = GameManager::instance.Get();
  GridSystem* grid = GridSystem::instance.Get();
  std::string mask;
  if (!gm || !grid) return mask;
  for (const eng::Ref<eng::Object>& ref : rows ? grid->leftHints_Holder : grid->topHints_Holder) {
    const eng::Object* strip = ref.Get();
    const auto* button = strip ? strip->GetComponent<eng::Button>() : nullptr;
    const auto* image = strip ? strip->GetComponent<eng::Image>() : nullptr;
    const bool coloured = image && image->color == gm->hintBorderColor;
    mask += button && !button->interactable ? '1' : coloured ? '2' : '0';
  }
  return mask;
}

std::string BoardKeeper::EncodeBoard() const {
  std::string states;
  states.reserve(snapshot_.size());
  for (CURRENT_STATUS s : snapshot_) states += static_cast<char>('0' + static_cast<int>(s));
  std::string paid;
  paid.reserve(paid_.size());
  for (char p : paid_) paid += static_cast<char>('0' + p);
  return std::string(kMagic) + "\n" + std::to_string(side_) + "\n" + puzzle_ + "\n" + states + "\n" + HintMask(true) +
         "\n" + HintMask(false) + "\n" + paid;
}

std::string BoardKeeper::EncodeSteps(const std::deque<Step>& steps) {
  std::string out;
  for (const Step& step : steps) {
    if (!out.empty()) out += ';';
    for (size_t k = 0; k < step.size(); ++k) {
      if (k) out += ',';
      out += std::to_string(step[k].index) + "." + std::to_string(static_cast<int>(step[k].before)) + "." +
             std::to_string(static_cast<int>(step[k].after));
    }
  }
  return out;
}

bool BoardKeeper::DecodeSteps(const std::string& text, int cellCount, std::deque<Step>& steps) {
  steps.clear();
  if (text.empty()) return true;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find(';', start);
    if (end == std::string::npos) end = text.size();
    Step step;
    std::string_view stepText(text.data() + start, end - start);
    size_t at = 0;
    while (at <= stepText.size()) {
      size_t comma = stepText.find(',', at);
      if (comma == std::string_view::npos) comma = stepText.size();
      std::string_view change = stepText.substr(at, comma - at);
      const size_t dot1 = change.find('.'), dot2 = change.rfind('.');
      int index = 0;
      CURRENT_STATUS before, after;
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

bool BoardKeeper::RestoreKept() {
  if (!BoardIsKept()) return false;
  BeginBoard();
  GameManager* gm = GameManager::instance.Get();
  GridSystem* grid = GridSystem::instance.Get();
  const std::vector<std::string> lines = SplitLines(savedBoard_);
  const size_t cells = static_cast<size_t>(side_) * side_;
  int side = 0;
  const bool fits = lines.size() == 7 && lines[0] == kMagic && ParseInt(lines[1], side) && side == side_ &&
                    lines[2] == puzzle_ && lines[3].size() == cells && lines[4].size() == static_cast<size_t>(side_) &&
                    lines[5].size() == static_cast<size_t>(side_) && lines[6].size() == cells &&
                    std::all_of(lines[3].begin(), lines[3].end(), [](char ch) { return ch >= '0' && ch <= '3'; }) &&
                    std::all_of(lines[6].begin(), lines[6].end(), [](char ch) { return ch >= '0' && ch <= '2'; });
  if (!fits) {
    if (!savedBoard_.empty()) eng::Log::Warning("the kept board of \"" + puzzle_ + "\" does not fit it; starting afresh");
    return false;
  }
  for (size_t i = 0; i < cells; ++i) {
    auto state = static_cast<CURRENT_STATUS>(lines[3][i] - '0');
    paid_[i] = static_cast<char>(lines[6][i] - '0');
    Cell* cell = gm->CellAt(static_cast<int>(i) / side_, static_cast<int>(i) % side_);
    if (!cell) continue;
    // Bought but cut short by the end of the last run: the purchase is finished now.
    if (paid_[i] == 2) {
      state = cell->cellValue != 0 ? CURRENT_STATUS::BLUE : CURRENT_STATUS::CROSS;
      paid_[i] = 1;
    }
    if (state == CURRENT_STATUS::WHITE) continue;
    cell->RestoreState(state);
    if (state == CURRENT_STATUS::BLUE && cell->cellValue != 0) {
      cell->isSolvedCorrectly = true;
      auto& boxes = gm->blueBoxes;
      boxes.erase(std::remove_if(boxes.begin(), boxes.end(),
                                 [cell](const eng::Ref<eng::Object>& o) { return o.Get() == cell->gameObject(); }),
                  boxes.end());
    }
  }
  for (int rows = 1; rows >= 0; --rows) {
    const std::string& mask = lines[rows ? 4 : 5];
    const auto& strips = rows ? grid->leftHints_Holder : grid->topHints_Holder;
    for (size_t i = 0; i < strips.size() && i < mask.size(); ++i) {
      eng::Object* strip = strips[i].Get();
      if (!strip || mask[i] == '0') continue;
      if (auto* image = strip->GetComponent<eng::Image>()) image->color = gm->hintBorderColor;
      if (auto* button = strip->GetComponent<eng::Button>(); button && mask[i] == '1') button->interactable = false;
    }
  }
  // The lines finished before are finished again without their completion sounds.
  std::fill(gm->soundFlagsForRows.begin(), gm->soundFlagsForRows.end(), true);
  std::fill(gm->soundFlagsForColmns.begin(), gm->soundFlagsForColmns.end(), true);
  gm->CheckRowColumnCompletion();
  const std::vector<std::string> history = SplitLines(savedHistory_);
  if (history.size() == 2) {
    DecodeSteps(history[0], static_cast<int>(cells), undo_);
    DecodeSteps(history[1], static_cast<int>(cells), redo_);
  }
  for (int r = 0; r < side_; ++r)
    for (int c = 0; c < side_; ++c) snapshot_[static_cast<size_t>(r) * side_ + c] = gm->boardState.State(r, c);
  seenVersion_ = gm->boardState.version();
  seenHints_ = HintMask(true) + HintMask(false);
  gm->CheckIfPuzzleSolved();
  return true;
}

void BoardKeeper::NotePaidCell(int r, int c) {
  if (r < 0 || c < 0 || r >= side_ || c >= side_) return;
  GameManager* gm = GameManager::instance.Get();
  if (!gm || gm->currentActiveGrid.Get() != board_.Get()) return;
  paid_[static_cast<size_t>(r) * side_ + c] = 1;
}

void BoardKeeper::NoteOwedCells(const std::vector<std::pair<int, int>>& cells) {
  GameManager* gm = GameManager::instance.Get();
  if (!gm || gm->currentActiveGrid.Get() != board_.Get()) return;
  for (const auto& [r, c] : cells)
    if (r >= 0 && c >= 0 && r < side_ && c < side_ && paid_[static_cast<size_t>(r) * side_ + c] == 0)
      paid_[static_cast<size_t>(r) * side_ + c] = 2;
}

void BoardKeeper::OnRestart() {
  std::fill(paid_.begin(), paid_.end(), 0);
  open_.clear();
  undo_.clear();
  redo_.clear();
  historyChanged_ = true;
  restarted_ = true;
}

bool BoardKeeper::GestureInProgress() const {
  if (const auto* ui = eng::Engine::Current().GetService<eng::UiSystem>(); ui && ui->PointerHeld()) return true;
  const ButtonHandler* b = ButtonHandler::instance.Get();
  return b && (b->isBoxPressed_onDpad || b->isCrossPressed_onDpad);
}

void BoardKeeper::KeepNow() {
  // A tutorial board has a history but is not kept in the store.
  if (!BoardIsKept(true)) return;
  GameManager* gm = GameManager::instance.Get();
  if (gm->currentActiveGrid.Get() != board_.Get()) BeginBoard();
  std::string boardText, historyText;
  if (gm->hasGameWon) {
    // Won: nothing is left to resume.
    undo_.clear();
    redo_.clear();
    open_.clear();
  } else {
    const uint64_t version = gm->boardState.version();
    const std::string hints = HintMask(true) + HintMask(false);
    if (restarted_) {
      // The restart's blank board is where the history begins, not a step in it.
      for (int r = 0; r < side_; ++r)
        for (int c = 0; c < side_; ++c) snapshot_[static_cast<size_t>(r) * side_ + c] = gm->boardState.State(r, c);
      restarted_ = false;
      seenVersion_ = UINT64_MAX - 1;
    }
    if (version != seenVersion_) {
      for (int r = 0; r < side_; ++r)
        for (int c = 0; c < side_; ++c) {
          const size_t i = static_cast<size_t>(r) * side_ + c;
          const CURRENT_STATUS now = gm->boardState.State(r, c);
          if (now == snapshot_[i]) continue;
          if (!paid_[i]) {
            auto same = std::find_if(open_.begin(), open_.end(), [&](const Change& k) { return k.index == static_cast<int>(i); });
            if (same == open_.end()) open_.push_back({static_cast<int>(i), snapshot_[i], now});
            else if (same->before == now) open_.erase(same);
            else same->after = now;
          }
          snapshot_[i] = now;
        }
    }
    if (!open_.empty() && !GestureInProgress()) {
      undo_.push_back(std::move(open_));
      open_.clear();
      while (undo_.size() > kMaxSteps) undo_.pop_front();
      redo_.clear();
      historyChanged_ = true;
    }
    if (version == seenVersion_ && hints == seenHints_ && !historyChanged_) return;
    seenVersion_ = version;
    seenHints_ = hints;
    const bool blank = std::all_of(snapshot_.begin(), snapshot_.end(), [](CURRENT_STATUS s) { return s == CURRENT_STATUS::WHITE; }) &&
                       hints.find('1') == std::string::npos;
    if (!blank) boardText = EncodeBoard();
  }
  historyText = boardText.empty() ? "" : EncodeSteps(undo_) + "\n" + EncodeSteps(redo_);
  historyChanged_ = false;
  if (TutorialManager::IsTutorial() || (boardText == savedBoard_ && historyText == savedHistory_)) return;
  eng::KeyValueStore& store = engine().store();
  // A draft: it must survive a kill, not a power cut, so the frame does not wait for the disk.
  eng::StoreTransaction t(store, eng::StoreTransaction::kDraft);
  if (boardText != savedBoard_) store.SetString(key_, boardText);
  if (historyText != savedHistory_) store.SetString(historyKey_, historyText);
  if (t.Commit()) {
    savedBoard_ = std::move(boardText);
    savedHistory_ = std::move(historyText);
  }
}

bool BoardKeeper::CanUndo() const {
  GameManager* gm = GameManager::instance.Get();
  if (!gm || gm->hasGameWon || gm->currentActiveGrid.Get() != board_.Get() || !board_.Get()) return false;
  if (!open_.empty()) return TutorialAllows(open_, false);
  return !undo_.empty() && TutorialAllows(undo_.back(), false);
}

bool BoardKeeper::CanRedo() const {
  GameManager* gm = GameManager::instance.Get();
  return gm && !gm->hasGameWon && gm->currentActiveGrid.Get() == board_.Get() && board_.Get() && !redo_.empty() &&
         open_.empty() && TutorialAllows(redo_.back(), true);
}

// In a tutorial, undo and redo may make only the changes the current step allows a tap to make,
// and never take back a cell counted toward a step already done: the steps stay in step with
// the board.
bool BoardKeeper::TutorialAllows(const Step& step, bool forward) const {
  TutorialManager* tutorial = TutorialManager::instance.Get();
  if (!TutorialManager::IsTutorial()) return true;
  GameManager* gm = GameManager::instance.Get();
  for (const Change& k : step) {
    const size_t i = static_cast<size_t>(k.index);
    if (i >= paid_.size() || paid_[i]) continue;  // left alone by ApplyStep
    const Cell* cell = gm->CellAt(k.index / side_, k.index % side_);
    const CURRENT_STATUS target = forward ? k.after : k.before;
    if (cell && cell->currentStatus != target && !tutorial->MayChange(*cell, cell->currentStatus, target)) return false;
  }
  return true;
}

void BoardKeeper::ApplyStep(const Step& step, bool forward) {
  GameManager* gm = GameManager::instance.Get();
  auto apply = [&](const Change& k) {
    const size_t i = static_cast<size_t>(k.index);
    if (i >= snapshot_.size() || paid_[i]) return;  // what coins paid for stays
    Cell* cell = gm->CellAt(k.index / side_, k.index % side_);
    if (!cell) return;
    const CURRENT_STATUS target = forward ? k.after : k.before;
    snapshot_[i] = target;
    // A cleared cell no longer counts toward the step (the step itself is not done: see
    // TutorialAllows), so marking it again counts it again.
    if (target == CURRENT_STATUS::WHITE && TutorialManager::IsTutorial()) TutorialManager::instance->Uncount(*cell);
    cell->ApplyFromHistory(target);
  };
  if (forward)
    for (const Change& k : step) apply(k);
  else
    for (auto it = step.rbegin(); it != step.rend(); ++it) apply(*it);
  seenVersion_ = gm->boardState.version();
}

void BoardKeeper::Undo() {
  if (!CanUndo()) return;
  if (!open_.empty()) {
    undo_.push_back(std::move(open_));
    open_.clear();
  }
  Step step = std::move(undo_.back());
  undo_.pop_back();
  ApplyStep(step, false);
  redo_.push_back(std::move(step));
  historyChanged_ = true;
  seenVersion_ = UINT64_MAX - 1;  // the board changed: write it at the end of the frame
}

void BoardKeeper::Redo() {
  if (!CanRedo()) return;
  Step step = std::move(redo_.back());
  redo_.pop_back();
  ApplyStep(step, true);
  undo_.push_back(std::move(step));
  historyChanged_ = true;
  seenVersion_ = UINT64_MAX - 1;
}

}  // namespace tess
