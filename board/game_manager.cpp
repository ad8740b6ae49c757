/*
 * Runs the live board: the session's moves become painted cells, rows and columns are checked
 * against their clues, and a win or a restart changes the screen around them. Awake hooks up the
 * settings callbacks, the shared look-ups and the session's observer; Start then applies the
 * stored control choices. A move arrives in ShowMove, which repaints the cells it touched. The
 * line checks read the clues from the strips' labels and set strikes and overlays.
 * CheckIfPuzzleSolved reads those strikes back, so the line checks must have run before it, and a
 * full board ends in GameWin.
 */
#include "board/game_manager.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

#include "board/board_keeper.h"
#include "board/board_menus.h"
#include "board/button_handler.h"
#include "board/cell.h"
#include "board/dpad_controls.h"
#include "board/grid_system.h"
#include "board/play_guide.h"
#include "board/hints_holder_grid_system.h"
#include "board/puzzle_start_popup_ui.h"
#include "engine/engine.h"
#include "engine/key_value_store.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/ui_components.h"
#include "engine/ui_system.h"
#include "platform/screen_reader.h"
#include "progress/keys/progress_keys.h"
#include "shell/app_options.h"
#include "shell/game_over_ui.h"
#include "shell/localization_manager.h"
#include "shell/mark_palette.h"
#include "shell/panel.h"
#include "shell/settings_ui.h"
#include "shell/sound_manager.h"

namespace tess {

namespace {

// A finished line is heard, and told to a screen reader, counted from 1 as players count.
void PlayLineComplete(bool isRow, int index) {
  if (SoundManager* s = SoundManager::instance.Get()) s->Play_RowColumnComplete_Clip();
  plat::ScreenReader::Say(LocalizationManager::Fill(
      LocalizationManager::Text(isRow ? "spoken_row_complete" : "spoken_column_complete"), {std::to_string(index + 1)}));
}

// A strip's child order is fixed: child 0 is the overlay CheckLine shows on a finished line, child
// 1 holds the number labels. Each label's own child 0 is its strike mark.
eng::Object* LabelsOf(eng::Object& strip) { return strip.GetChild(1); }

// The clues of a strip, read back from its labels in child order; false when a label does not
// hold a decimal number (the line then never counts as finished).
bool ReadClues(eng::Object& strip, std::vector<int>& out) {
  // The caller reuses one vector for line after line, so the last line's clues must go first.
  out.clear();
  for (auto& label : LabelsOf(strip)->Children()) {
    auto* text = label->GetComponent<eng::Text>();
    if (!text) return false;
    int value = 0;
    const char* first = text->text.data();
    const char* last = first + text->text.size();
    auto [end, ec] = std::from_chars(first, last, value);
    // The whole text has to be the number: "12" gives 12, while "12a" stops early and an empty
    // label fails to parse.
    if (ec != std::errc() || end != last) return false;
    out.push_back(value);
  }
  // An empty strip is refused too, which lets CheckLine take clues[0] without a test.
  return !out.empty();
}

void StrikeAll(eng::Object& strip, bool struck) {
  for (auto& label : LabelsOf(strip)->Children())
    if (label->ChildCount() > 0) label->GetChild(0)->SetActive(struck);
}

// Each number whose run is finished and closed off is struck on its own.
void StrikeSettled(eng::Object& strip, const std::vector<bool>& settled) {
  size_t k = 0;
  for (auto& label : LabelsOf(strip)->Children()) {
    // Labels and settled flags pair up by position; a label past the end of the flags is shown
    // unstruck.
    if (label->ChildCount() > 0) label->GetChild(0)->SetActive(k < settled.size() && settled[k]);
    ++k;
  }
}

}  // namespace

// The callbacks set here look the manager up through `instance` at each call instead of capturing
// it, and do nothing when there is none. Only the session observer and the release binding hold
// `this`: the session is a member, and OnDestroy undoes the binding.
void GameManager::Awake() {
  engine().screen().neverSleep = true;
  instance = this;
  SetGameManagerMainCanvasSource([]() -> eng::Object* {
    GameManager* gm = instance.Get();
    return gm ? gm->mainCanvas.Get() : nullptr;
  });
  PuzzleChoice::SetCurrentSource([]() -> PuzzleChoice* {
    GameManager* gm = instance.Get();
    return gm ? &gm->choice : nullptr;
  });
  Settings_UI::applyControls = [](bool touch) {
    GameManager* gm = instance.Get();
    if (!gm) return;
    if (eng::Object* t = gm->touchControls.Get()) t->SetActive(touch);
    if (eng::Object* d = gm->dPadControls.Get()) d->SetActive(!touch);
    gm->isTouchControlSelected = touch;
  };
  Settings_UI::applyControlsSide = [](bool left) {
    if (GameManager* gm = instance.Get()) gm->SetControlsSide(left);
  };
  Settings_UI::applyMarks = [] {
    GameManager* gm = instance.Get();
    if (!gm) return;
    MarkPalette::Load(gm->engine().store());
    gm->showMistakes = gm->engine().store().GetInt(ProgressKeys::showMistakes, 0) == 1;
    gm->RepaintMarks();
  };
  MarkPalette::Load(engine().store());
  showMistakes = engine().store().GetInt(ProgressKeys::showMistakes, 0) == 1;
  // While the play guide is running, auto-cross stays off even if the setting is switched on.
  Settings_UI::applyAutoCross = [](bool on) {
    if (GameManager* gm = instance.Get()) gm->session.SetAutoCross(on && !PlayGuide::IsGuiding());
  };
  Settings_UI::applyClueSize = [] {
    GameManager* gm = instance.Get();
    GridSystem* grid = GridSystem::instance.Get();
    const int n = gm ? gm->currPuzzleSize : 0;
    // Clues are refitted only on an unwon board whose session has the same side as the current
    // size; otherwise the strips and n could belong to different boards.
    if (gm && grid && !gm->hasGameWon() && gm->currentActiveGrid && gm->session.side() == n)
      PuzzleStartPopup_UI::FitClues(eng::Engine::Current(), *grid, n);
  };
  session.AddObserver([this](const Move& move, const MoveResult& result) { ShowMove(move, result); });
  // A release ends the stroke its press began.
  releaseBinding_ = eng::UiSystem::Install(engine()).BindRelease([this] { session.CloseStroke(); });
  puzzleRewards() = PuzzleRewards::Load(engine().resources());
  for (const std::string& why : puzzleRewards()->LeaveOutUnusableRows()) eng::Log::Error("constants: left out " + why);
}

void GameManager::Start() {
  ReplaceReturnReminder();
  BoardMenus::ShowMainMenu();
  SetControls();
  // --open-puzzle (development): that puzzle's start popup, at the first start of the run only.
  static bool requestedPuzzleOpened = false;
  if (const auto* options = AppOptions::Of(engine()); options && options->openPuzzle && !requestedPuzzleOpened) {
    requestedPuzzleOpened = true;
    const OpenPuzzleRequest& r = *options->openPuzzle;
    PuzzleStartPopup_UI::OpenPuzzle(r.folder + r.set, r.puzzle);
  }
}

void GameManager::Update() { HandlePointerRelease(); }

void GameManager::OnDestroy() {
  // The release callback captured `this`, so it must not outlive the manager.
  if (auto* ui = engine().GetService<eng::UiSystem>(); ui && releaseBinding_) ui->UnbindRelease(releaseBinding_);
}

// Cell changes carry a row-major index: on a side of 10, index 23 is row 2, column 3. ShowState is
// also told whether the player made the move by tap, stroke or D-pad, as opposed to a hint, a
// restart or another source.
void GameManager::ShowMove(const Move& move, const MoveResult& result) {
  const int n = session.side();
  if (n <= 0) return;
  const bool players = move.source == MoveSource::tap || move.source == MoveSource::stroke || move.source == MoveSource::dpad;
  for (const CellChange& k : result.cells)
    if (Cell* cell = CellAt(k.index / n, k.index % n)) cell->ShowState(k.after, players);
  // A paid walk can buy a cell that already showed its solution: its sign changes all the same.
  for (const CellSpot& spot : move.cells)
    if (Cell* cell = CellAt(spot.row, spot.col)) cell->ShowSigns();
}

void GameManager::RepaintMarks() {
  if (eng::Object* cells = currentActiveGrid.Get())
    for (auto& child : cells->Children())
      if (auto* cell = child->GetComponent<Cell>()) cell->ShowSigns();
  if (GridSystem* grid = GridSystem::instance.Get())
    for (const auto* strips : {&grid->topHints_Holder, &grid->leftHints_Holder})
      for (const eng::Ref<eng::Object>& ref : *strips)
        if (eng::Object* strip = ref.Get())
          if (auto* holder = strip->GetComponent<HintsHolder_GridSystem>()) holder->RepaintMarks();
}

void GameManager::SetControls() {
  if (engine().store().GetInt(ProgressKeys::controls, 0) != 0) {
    if (eng::Object* d = dPadControls.Get()) d->SetActive(true);
    isTouchControlSelected = false;
  } else {
    if (eng::Object* t = touchControls.Get()) t->SetActive(true);
    isTouchControlSelected = true;
  }
  SetControlsSide(engine().store().GetInt(ProgressKeys::controlsOnLeft, 0) == 1);
}

void GameManager::SetControlsSide(bool left) {
  // Mirroring is a toggle, so asking for the side already in place must change nothing; a second
  // pass would flip the controls back. `controlsOnLeft` therefore has to match the layout at all
  // times.
  if (left == controlsOnLeft) return;
  controlsOnLeft = left;
  if (eng::Object* touch = touchControls.Get())
    for (auto& child : touch->Children()) {
      const eng::Vec2 at = child->rect.anchoredPosition;
      child->rect.anchoredPosition = eng::Vec2{-at.x, at.y};
    }
  if (eng::Object* pad = dPadControls.Get()) MirrorDpadControls(*pad);
}

// Digits before the first "(" are skipped, so "Row 3 (7)" gives 7. The sum is kept in 64 bits: it
// stops growing once it reaches 1,000,000,000, at most 9,999,999,999, and is then capped to the
// int range on return.
int GameManager::ExtractNumber(std::string_view s) {
  bool open = false;
  int64_t value = 0;
  bool any = false;
  for (char ch : s) {
    if (ch == '(') open = true;
    if (open && ch >= '0' && ch <= '9') {
      any = true;
      // Names are short; a runaway digit string saturates rather than overflowing.
      if (value < 1'000'000'000) value = value * 10 + (ch - '0');
    }
  }
  if (!any) return -10000;
  return value > INT32_MAX ? INT32_MAX : static_cast<int>(value);
}

void GameManager::RefreshCellCache() {
  eng::Object* grid = currentActiveGrid.Get();
  // The child count is compared as well as the grid, so a list taken while cells were still being
  // added is rebuilt.
  if (grid && cachedGrid_.Get() == grid && cells_.size() == grid->ChildCount()) return;
  cells_.clear();
  cachedGrid_ = grid;
  if (!grid) return;
  cells_.reserve(grid->ChildCount());
  // A child without a Cell still takes a slot, as a null reference, so that list positions stay
  // equal to child positions.
  for (auto& child : grid->Children()) cells_.emplace_back(child->GetComponent<Cell>());
}

Cell* GameManager::CellAt(int r, int c) {
  RefreshCellCache();
  const int n = currPuzzleSize;
  if (r < 0 || c < 0 || r >= n || c >= n) return nullptr;
  // Cells are the grid's children in row-major order: row 2, column 3 on a side of 10 is child 23.
  size_t index = static_cast<size_t>(r) * n + c;
  return index < cells_.size() ? cells_[index].Get() : nullptr;
}

// Brings one strip up to date with the session: danger sign, strikes, overlay and the completion
// sound. The flag per line remembers that the line was already announced; it is cleared when the
// line stops matching, so finishing it again is heard again. A strip whose clues can't be read is
// left as it is.
void GameManager::CheckLine(Line kind, int index) {
  GridSystem* grid = GridSystem::instance.Get();
  if (!grid) return;
  const int n = currPuzzleSize;
  eng::Object& strip = GridSystem::StripAt(kind == Line::Row ? grid->leftHints_Holder : grid->topHints_Holder, index);
  std::vector<bool>& flags = kind == Line::Row ? soundFlagsForRows : soundFlagsForColmns;
  if (static_cast<size_t>(index) >= flags.size()) flags.resize(std::max(static_cast<size_t>(n), static_cast<size_t>(index) + 1), false);

  static thread_local std::vector<int> clues;
  if (!ReadClues(strip, clues)) return;
  const int firstClue = clues[0];
  const size_t clueCount = clues.size();
  eng::Object* overlay = strip.GetChild(0);
  const bool isRow = kind == Line::Row;
  const bool hinted = session.Strip(isRow, index) != StripMark::none;
  // The board is square, so the diagonal cell (index, index) tells whether the session has this
  // line, whether it is a row or a column.
  if (!session.Contains(index, index)) return;
  // Whatever the clue, and whether or not mistakes are shown.
  if (auto* holder = strip.GetComponent<HintsHolder_GridSystem>()) holder->ShowDanger(!session.LineFits(isRow, index));

  count = firstClue;
  if (count != 0) {
    if (session.LineMatched(isRow, index)) {
      StrikeAll(strip, true);
      if (!flags[index]) {
        flags[index] = true;
        PlayLineComplete(isRow, index);
      }
      // In hint mode the overlay is left alone, and a strip that carries a hint mark goes without
      // it.
      if (!usingHints) overlay->SetActive(!hinted);
    } else {
      flags[index] = false;
      // An unfinished line either keeps strikes on its settled numbers or loses them all,
      // depending on the session's setting.
      if (session.StrikeSettled())
        StrikeSettled(strip, session.SettledClues(isRow, index));
      else
        StrikeAll(strip, false);
      overlay->SetActive(false);
    }
  }
  // A lone 0 is the clue of an empty line. Its strike is not touched here, and its completion is
  // announced only while the fill tool is selected. The flag is set even when silent, so a later
  // check of the still matching line does not announce it.
  if (firstClue == 0 && clueCount == 1) {
    if (!session.LineMatched(isRow, index)) {
      flags[index] = false;
      overlay->SetActive(false);
    } else {
      if (!flags[index]) {
        flags[index] = true;
        if (isboxSelected) PlayLineComplete(isRow, index);
      }
      if (!usingHints) overlay->SetActive(!hinted);
    }
  }
}

void GameManager::CheckRowColumnCompletion(int rowNum, int colNum) {
  const int n = currPuzzleSize;
  if (rowNum < 0 || colNum < 0 || rowNum >= n || colNum >= n) return;
  CheckLine(Line::Column, colNum);
  CheckLine(Line::Row, rowNum);
}

void GameManager::CheckRowColumnCompletion() {
  const int n = currPuzzleSize;
  // Going cell by cell checks each line n times; the sound flags keep a finished line to one
  // announcement.
  for (int c = 0; c < n; ++c)
    for (int r = 0; r < n; ++r) CheckRowColumnCompletion(r, c);
}

// The board counts as solved when every label on every strip shows its strike. Visibility is
// tested through the hierarchy, so a strike under a hidden parent counts as missing, and so does a
// label without a strike child.
void GameManager::CheckIfPuzzleSolved() {
  GridSystem* grid = GridSystem::instance.Get();
  if (!grid) return;
  // Numbers struck one by one can all be struck on a line that does not match yet.
  if (session.StrikeSettled() && !session.Solved()) return;
  const int n = currPuzzleSize;
  for (const auto* strips : {&grid->topHints_Holder, &grid->leftHints_Holder})
    for (int i = 0; i < n; ++i)
      for (auto& label : LabelsOf(GridSystem::StripAt(*strips, i))->Children())
        if (label->ChildCount() == 0 || !label->GetChild(0)->activeInHierarchy()) return;
  GameWin();
}

void GameManager::GameWin() {
  if (hasGameWon()) return;
  // Set before anything else, so that a further call stops at the test above and the reveal starts
  // once.
  session.SetWon(true);
  plat::ScreenReader::Say(LocalizationManager::Fill(LocalizationManager::Text("spoken_solved"), {puzzleName}));
  // A D-pad button held at the winning move is let go, since its panel is about to be hidden.
  if (ButtonHandler* b = ButtonHandler::instance.Get()) b->isBoxPressed_onDpad = b->isCrossPressed_onDpad = false;
  StartRoutine("waitAndChangeImageToColorful", waitAndChangeImageToColorful());
  for (auto* o : {&playControls_Panel, &pauseButton, &cheatButton})
    if (eng::Object* p = o->Get()) p->SetActive(false);
  if (GridSystem* grid = GridSystem::instance.Get()) {
    if (eng::Object* g = grid->greyLines.Get()) g->SetActive(false);
    if (eng::Button* h = grid->hintButton.Get()) h->interactable = false;
  }
}

void GameManager::AddMistake() {
  mistakes += 1;
  // Equality shows the screen once, at the mistake that reaches the limit: with 3 allowed, the
  // third shows it and a fourth does not.
  if (mistakes == maxMistakesAllowed) GameOver_UI::Show();
}

void GameManager::GameOver() { GameOver_UI::Show(); }

void GameManager::RestartGame() {
  // Walks still under way must stop first, or a hint or power-up would go on solving cells on the
  // emptied board.
  EndBoardRoutines();
  // The marks, the history and what coins bought go; hinted strips keep their colour only.
  session.Apply(Move{{}, CURRENT_STATUS::WHITE, MoveSource::restart});
  mistakes = 0;
  GridSystem* grid = GridSystem::instance.Get();
  const int n = currPuzzleSize;
  if (grid) {
    for (const auto* strips : {&grid->topHints_Holder, &grid->leftHints_Holder})
      for (int i = 0; i < n; ++i) {
        eng::Object& strip = GridSystem::StripAt(*strips, i);
        if (auto* holder = strip.GetComponent<HintsHolder_GridSystem>()) {
          holder->RestartColor();
          holder->ShowDanger(false);  // empty lines fit their clues
        }
        if (auto* button = strip.GetComponent<eng::Button>()) button->interactable = true;
        for (auto& label : LabelsOf(strip)->Children()) {
          auto* text = label->GetComponent<eng::Text>();
          // A "0" keeps its strike: its line is complete when empty, CheckLine does not strike it
          // again, and CheckIfPuzzleSolved needs it struck.
          if (label->ChildCount() > 0 && (!text || text->text != "0")) label->GetChild(0)->SetActive(false);
        }
      }
  }
  // The cells are reset last, after the session has already dropped their marks.
  if (eng::Object* cells = currentActiveGrid.Get())
    for (auto& child : cells->Children())
      if (auto* cell = child->GetComponent<Cell>()) cell->ResetCell();
}

}  // namespace tess
