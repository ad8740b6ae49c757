/*
 * Turns input on one square into a state change and draws the result. The input methods pick a
 * target state from the current mark and the chosen tool, then SetDisplayImage applies it and runs
 * the line and win checks. On the live board the change goes to the session as a Move and comes
 * back through ShowState; a cell elsewhere calls ShowState directly. ShowState is where
 * currentStatus is written, so code that needs the new state must run after it.
 */
#include "board/cell.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "board/board_cursor.h"
#include "board/board_template.h"
#include "board/button_handler.h"
#include "board/game_manager.h"
#include "board/grid_system.h"
#include "engine/animator.h"
#include "engine/engine.h"
#include "shell/look.h"
#include "shell/mark_palette.h"
#include "shell/sound_manager.h"

namespace tess {

namespace {

void PlayFill() {
  if (SoundManager* s = SoundManager::instance.Get()) s->Play_Place_BOX_Clip();
}
void PlayCross() {
  if (SoundManager* s = SoundManager::instance.Get()) s->Play_Place_X_Clip();
}
// With no GameManager the fill tool counts as selected.
bool FillToolSelected() {
  GameManager* gm = GameManager::instance.Get();
  return !gm || gm->isboxSelected;
}
bool DpadBoxHeld() {
  ButtonHandler* b = ButtonHandler::instance.Get();
  return b && b->isBoxPressed_onDpad;
}
bool DpadCrossHeld() {
  ButtonHandler* b = ButtonHandler::instance.Get();
  return b && b->isCrossPressed_onDpad;
}
void Show(const eng::Ref<eng::Object>& o, bool shown) {
  if (eng::Object* p = o.Get()) p->SetActive(shown);
}

}  // namespace

// The parent test matters because a cell of another grid can have the same row and column; without
// it that cell would change the live session.
GameManager* Cell::LiveGame() const {
  GameManager* gm = GameManager::instance.Get();
  return gm && gameObject()->Parent() == gm->currentActiveGrid.Get() && gm->session.Contains(rowNum, colNum) ? gm
                                                                                                           : nullptr;
}

void Cell::ShowState(CURRENT_STATUS state, bool fresh) {
  Show(white_img, state == CURRENT_STATUS::WHITE);
  Show(blue_img, state == CURRENT_STATUS::BLUE);
  Show(cross_img, state == CURRENT_STATUS::CROSS);
  ShowSign(CellSign::redCross, state == CURRENT_STATUS::RED_CROSS);
  // Must precede ShowSigns, which reads currentStatus to choose the paid and mistake signs.
  currentStatus = state;
  ShowSigns(fresh);
}

void Cell::ShowSigns(bool fresh) {
  GameManager* gm = LiveGame();
  ShowSign(CellSign::paid, gm && currentStatus != CURRENT_STATUS::WHITE && gm->session.Paid(rowNum, colNum) == PaidMark::paid);
  const bool mistake = gm && gm->showMistakes && currentStatus == CURRENT_STATUS::BLUE && cellValue == 0;
  // A mistake creates the slash if needed; otherwise only a slash that already exists is touched,
  // so hiding one never builds it.
  if (eng::Object* mark = mistake ? &MadeSign(CellSign::mistake) : mistake_img.Get()) {
    // Read before SetActive, so a slash already on screen does not flash again when the same state
    // is redrawn as fresh.
    const bool was = mark->activeSelf();
    mark->SetActive(mistake);
    if (mistake && fresh && !was)
      if (auto* anim = mark->GetComponent<eng::Animator>()) {
        anim->enabled = true;
        anim->Play(eng::Animator::reducedMotion ? kFadeState : kFlashState);
      }
    // Coloured on every call, not just at creation, so a changed palette reaches signs made
    // earlier.
    if (auto* image = mark->GetComponent<eng::Image>()) image->color = MarkPalette::Danger();
  }
  if (eng::Object* red = redCross_img.Get()) {
    if (auto* text = red->GetComponent<eng::Text>()) text->color = MarkPalette::Danger();
    if (auto* box = red->GetComponent<eng::Outline>()) box->effectColor = MarkPalette::Danger();
  }
}

const eng::Ref<eng::Object>& Cell::SignRef(CellSign sign) const {
  switch (sign) {
    case CellSign::redCross: return redCross_img;
    case CellSign::paid: return paid_img;
    case CellSign::mistake: return mistake_img;
    case CellSign::colourful: break;
  }
  return colorFul_img;
}

eng::Object& Cell::MadeSign(CellSign sign) {
  if (eng::Object* o = SignRef(sign).Get()) return *o;
  return BoardTemplate::BuildCellSign(*this, sign);
}

void Cell::ShowSign(CellSign sign, bool shown) {
  if (shown) MadeSign(sign).SetActive(true);
  else Show(SignRef(sign), false);
}

void Cell::ApplyState(CURRENT_STATUS state, MoveSource source) {
  if (GameManager* gm = LiveGame()) {
    // One move per nesting depth (an observer may mark cells too), reused: a mark allocates
    // nothing once warm.
    static std::vector<std::unique_ptr<Move>> moves;
    // Shared by all cells. An outer move uses moves[0] and raises depth to 1; a cell marked from
    // inside its Apply then uses moves[1], leaving the outer move intact.
    static size_t depth = 0;
    if (moves.size() <= depth) moves.push_back(std::make_unique<Move>());
    // This reference survives a nested call that grows the vector, because growth relocates the
    // unique_ptrs and not the Moves they own.
    Move& move = *moves[depth];
    move.cells.assign(1, CellSpot{rowNum, colNum});
    move.target = state;
    move.source = source;
    // Lowers depth on every way out of the block, exceptions included; a missed decrement would
    // leave later moves on ever higher slots.
    struct Leave {
      size_t& depth;
      ~Leave() { --depth; }
    } leave{++depth};
    gm->session.Apply(move);
  } else
    ShowState(state);
}

bool Cell::KeptFromStroke() const {
  GameManager* gm = LiveGame();
  return gm && gm->session.Paid(rowNum, colNum) == PaidMark::paid &&
         currentStatus == gm->session.SolvedState(rowNum, colNum);
}

void Cell::SetDisplayImage(std::string_view s) {
  SetDisplayImage(s == "white"   ? CURRENT_STATUS::WHITE
                  : s == "blue"  ? CURRENT_STATUS::BLUE
                  : s == "cross" ? CURRENT_STATUS::CROSS
                                 : CURRENT_STATUS::RED_CROSS);
}

// The state is applied first because the checks read currentStatus. They run even if the session
// left the cell as it was.
void Cell::SetDisplayImage(CURRENT_STATUS state, MoveSource source) {
  ApplyState(state, source);
  AfterStateChange();
}

void Cell::AfterStateChange() {
  // Means marked, not right: a wrong fill or a cross also sets it.
  isSolved = currentStatus != CURRENT_STATUS::WHITE;
  if (GameManager* gm = GameManager::instance.Get()) {
    gm->CheckRowColumnCompletion(rowNum, colNum);
    gm->CheckIfPuzzleSolved();
  }
}

// True in D-pad mode while the engine's selected object is a direct child of this cell; callers
// then return before moving the cursor or marking.
bool Cell::DpadGuard() const {
  GameManager* gm = GameManager::instance.Get();
  if (!gm || gm->isTouchControlSelected) return false;
  eng::Object* selected = engine().currentSelectedObject.Get();
  return selected && selected->Parent() == gameObject();
}

void Cell::MoveCursor(eng::Object* highlight, const eng::Object* rectOf) {
  if (ButtonHandler* b = ButtonHandler::instance.Get()) b->currentSelectedObject = gameObject();
  BoardCursor::PlaceHighlight(highlight, rectOf ? rectOf : gameObject());
}

void Cell::MoveCursor() {
  if (ButtonHandler* b = ButtonHandler::instance.Get()) b->currentSelectedObject = gameObject();
  BoardCursor::PlaceHighlight(gameObject());
}

// The tool that matches a mark clears it, and the other tool only moves the cursor. The filter is
// asked before the cursor moves, so a refused tap leaves that alone too.
void Cell::OnClick_Cell(eng::Object* g, bool /*isHint*/) {
  // A tap on a marked square clears it, unless the play's filter (a guided step) refuses that.
  if (GameManager* live = LiveGame(); live && currentStatus != CURRENT_STATUS::WHITE &&
                                      !live->session.Allows(Move{{{rowNum, colNum}}, CURRENT_STATUS::WHITE, MoveSource::tap},
                                                            rowNum, colNum, currentStatus, CURRENT_STATUS::WHITE))
    return;
  if (DpadGuard()) return;
  if (g) {
    GridSystem* grid = nullptr;
    // Climbs from the touched object to the nearest ancestor holding a GridSystem; with none, the
    // highlight passed on is null.
    for (eng::Object* p = g; p && !grid; p = p->Parent()) grid = p->GetComponent<GridSystem>();
    MoveCursor(grid ? grid->greyLines.Get() : nullptr, g->Parent() ? g->Parent() : gameObject());
  } else {
    MoveCursor();
  }
  GameManager* gm = GameManager::instance.Get();
  const bool fill = FillToolSelected();
  switch (currentStatus) {
    case CURRENT_STATUS::WHITE:
      if (!fill) {
        SetDisplayImage(CURRENT_STATUS::CROSS);
        PlayCross();
      } else if (cellValue != 0) {
        // Set ahead of SetDisplayImage, so it already holds while the line and win checks run.
        isSolvedCorrectly = true;
        SetDisplayImage(CURRENT_STATUS::BLUE);
        PlayFill();
        if (gm) {
          auto& boxes = gm->blueBoxes;
          // Drops every entry for this cell, after the checks have run with it still listed.
          boxes.erase(std::remove_if(boxes.begin(), boxes.end(),
                                     [this](const eng::Ref<eng::Object>& o) { return o.Get() == gameObject(); }),
                      boxes.end());
        }
      } else if (gm && gm->usingBombPower) {
        // While the bomb power is in use, a fill on an empty square becomes a silent cross, not a
        // mistake.
        SetDisplayImage(CURRENT_STATUS::CROSS);
      } else {
        SetDisplayImage(CURRENT_STATUS::BLUE);
        PlayFill();
      }
      break;
    case CURRENT_STATUS::BLUE:
      if (fill) {
        SetDisplayImage(CURRENT_STATUS::WHITE);
        isSolved = isSolvedCorrectly = false;
        if (gm) gm->lastOperation = 0;
      }
      break;
    case CURRENT_STATUS::CROSS:
      if (!fill) {
        SetDisplayImage(CURRENT_STATUS::WHITE);
        isSolved = isSolvedCorrectly = false;
        if (gm) gm->lastOperation = 0;
      }
      break;
    case CURRENT_STATUS::RED_CROSS:
      break;
  }
}

// A stroke marks white cells only; over a marked one just the cursor moves.
void Cell::CellPressed_throughInputDrag() {
  MoveCursor();
  if (currentStatus != CURRENT_STATUS::WHITE) return;
  if (FillToolSelected()) {
    SetDisplayImage(CURRENT_STATUS::BLUE, MoveSource::stroke);
    PlayFill();
  } else {
    SetDisplayImage(CURRENT_STATUS::CROSS, MoveSource::stroke);
    PlayCross();
  }
}

// Clears only the selected tool's kind of mark: a fill drag over BLUE, CROSS, BLUE clears the two
// fills and leaves the cross.
void Cell::MakeCellWhite() {
  MoveCursor();
  const bool fill = FillToolSelected();
  if (((currentStatus == CURRENT_STATUS::CROSS && !fill) || (currentStatus == CURRENT_STATUS::BLUE && fill)) &&
      !KeptFromStroke())
    SetDisplayImage(CURRENT_STATUS::WHITE, MoveSource::stroke);
}

void Cell::CellPressed_throughDpad() {
  if (DpadGuard()) return;
  MoveCursor();
  if (currentStatus != CURRENT_STATUS::WHITE) return;
  // Tested first, so with both keys held the cell gets a cross.
  if (DpadCrossHeld()) {
    SetDisplayImage(CURRENT_STATUS::CROSS, MoveSource::dpad);
    PlayCross();
  } else if (DpadBoxHeld()) {
    SetDisplayImage(CURRENT_STATUS::BLUE, MoveSource::dpad);
    PlayFill();
  }
}

void Cell::MakeCellWhite_throughDPAD() {
  MoveCursor();
  if (((currentStatus == CURRENT_STATUS::CROSS && DpadCrossHeld()) ||
       (currentStatus == CURRENT_STATUS::BLUE && DpadBoxHeld())) &&
      !KeptFromStroke())
    SetDisplayImage(CURRENT_STATUS::WHITE, MoveSource::dpad);
}

void Cell::SolveCellCorrectly(eng::Object* g, MoveSource source) {
  if (DpadGuard()) return;
  GridSystem* grid = GridSystem::instance.Get();
  MoveCursor(grid ? grid->greyLines.Get() : nullptr, g ? g : gameObject());
  // Asked for whatever the cell shows now: a wrong fill on a cell of value 0 becomes a cross.
  SetDisplayImage(cellValue != 0 ? CURRENT_STATUS::BLUE : CURRENT_STATUS::CROSS, source);
}

void Cell::ResetCell() {
  isSolved = isSolvedCorrectly = false;
  if (eng::Button* b = buttoon.Get()) b->interactable = true;
  if (eng::Component* receiver = cell_EventButton.Get()) receiver->enabled = true;
  if (eng::Object* w = white_img.Get())
    if (auto* image = w->GetComponent<eng::Image>()) image->color = look::kSurface;
  if (auto* button = gameObject()->GetComponentInChildren<eng::Button>(true))
    if (auto* image = button->gameObject()->GetComponent<eng::Image>()) image->color = look::kSurface;
  // On the live board this cell starts over: its marks, its history and what coins bought for it.
  if (GameManager* gm = LiveGame())
    gm->session.Apply(Move{{{rowNum, colNum}}, CURRENT_STATUS::WHITE, MoveSource::restart});
  // Needed for a cell off the live board, which no session move redraws.
  ShowState(CURRENT_STATUS::WHITE);
}

void Cell::RestoreState(CURRENT_STATUS state) {
  // Hands the cell's present paid mark back unchanged, and runs before ShowState because the paid
  // sign is read from the session.
  if (GameManager* gm = LiveGame()) gm->session.RestoreCell(rowNum, colNum, state, gm->session.Paid(rowNum, colNum));
  ShowState(state);
  // Set by hand, since this path skips AfterStateChange.
  isSolved = state != CURRENT_STATUS::WHITE;
}

void Cell::ApplyFromHistory(CURRENT_STATUS state) { SetDisplayImage(state, MoveSource::stroke); }

}  // namespace tess
