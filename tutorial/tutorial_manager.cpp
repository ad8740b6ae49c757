#include "tutorial/tutorial_manager.h"

#include <algorithm>

#include "board/cell.h"
#include "board/cell_event_button.h"
#include "board/game_manager.h"
#include "board/grid_system.h"
#include "board/button_handler.h"
#include "engine/engine.h"
#include "engine/key_value_store.h"
#include "engine/ui_components.h"
#include "engine/ui_system.h"
#include "platform/analytics_sink.h"
#include "progress/keys/progress_keys.h"
#include "shell/sound_manager.h"
#include "tutorial/tutorial.h"
#include "tutorial/tutorial_board_steps.h"

namespace tess {

namespace {

using Cells = std::vector<eng::Ref<Cell>>;

// Compares by identity, so a reference whose cell is gone gives null and matches nothing.
bool Holds(const Cells& list, const Cell& cell) {
  return std::any_of(list.begin(), list.end(), [&](const eng::Ref<Cell>& c) { return c.Get() == &cell; });
}

// Adds the cell while the list is short of `full` and does not hold it; true when that made
// the list full.
bool CountToward(Cells& list, Cell& cell, size_t full) {
  // A repeated cell or a full list gives false, so completion is reported once: with full 5, the
  // fifth distinct cell returns true and a sixth returns false.
  if (list.size() >= full || Holds(list, cell)) return false;
  list.emplace_back(&cell);
  return list.size() == full;
}

// Whether the cell could still join the list (the order of tutorial 2's checks depends on it).
bool Open(const Cells& list, const Cell& cell, size_t full) { return list.size() < full && !Holds(list, cell); }

// Whether a tap on the cell's square reaches it now: its own touch receiver, or the blocker's
// opening over it, is what a press there lands on.
bool TapReaches(const Cell& cell) {
  const auto* ui = eng::Engine::Current().GetService<eng::UiSystem>();
  const eng::Component* own = cell.cell_EventButton.Get();
  if (!ui || !own || !own->enabled || !own->gameObject()->activeInHierarchy()) return false;
  const eng::Object* receiver = own->gameObject();
  const std::string opening = TutorialBoardSteps::OpeningName(cell.rowNum, cell.colNum);
  // Climbs from the topmost hit at the square's centre to the nearest object that receives
  // presses, and that one alone decides. A blocker lying over the square therefore gives false
  // unless its opening there is hit.
  for (const eng::Object* o = ui->HitTest(ui->ScreenRect(*receiver).Center()); o; o = o->Parent())
    if (o->GetComponent<eng::PointerReceiver>()) return o == receiver || o->name == opening;
  return false;
}

// An empty reference is skipped, so callers need not check that the board has the step object.
void Shown(const eng::Ref<eng::Object>& o, bool shown) {
  if (eng::Object* p = o.Get()) p->SetActive(shown);
}

// The pointer on tool button k (0 fill, 1 cross): the button's own first child.
void ToolPointer(size_t k, bool shown) {
  GameManager* gm = GameManager::instance.Get();
  eng::Object* touch = gm ? gm->touchControls.Get() : nullptr;
  if (!touch || k >= touch->ChildCount()) return;
  eng::Object* button = touch->GetChild(k);
  // The name check keeps a button whose first child is something else from having that child
  // hidden.
  if (button->ChildCount() > 0 && button->GetChild(0)->name == "pointer") button->GetChild(0)->SetActive(shown);
}

void Event(const std::string& name, const std::string& number, const std::string& content) {
  plat::AnalyticsSink::Send(name, {{"af_success", "true"}, {"af_tutorial_id", number}, {"af_tutorial_content", content}});
}

}  // namespace

// The sizes must equal those used in CellFilled and CellCrossed; otherwise MayChange and Uncount
// would take a finished list for an open one, or the reverse. The two single squares of tutorial 2
// are not lists, so MayChange tests them itself.
std::vector<std::pair<const std::vector<eng::Ref<Cell>>*, size_t>> TutorialManager::CountLists() const {
  return {{&row1_Tutorial1, 5},        {&row2_Tutorial1, 4},          {&row3_Tutorial1, 4},
          {&row4_Tutorial1, 4},        {&row5_Tutorial1, 1},          {&crossCell_Tutorial1, 7},
          {&row3_Tutorial2, 3},        {&col1_Tutorial2, 2},          {&col5_Tutorial2, 2},
          {&row2_crossList_Tutorial2, 2}, {&col1_cross_Tutorial2, 2}, {&col5_cross_Tutorial2, 2}};
}

void TutorialManager::Start() {
  GameManager* gm = GameManager::instance.Get();
  if (!gm) return;
  gm->session.SetMoveFilter([](const Move& move, int r, int c, CURRENT_STATUS from, CURRENT_STATUS to) {
    TutorialManager* t = instance.Get();
    GameManager* g = GameManager::instance.Get();
    if (!t || !t->isTutorial || !g) return true;
    switch (move.source) {
      // Tutorial 1: a tap never changes a marked square, and a stroke passes over filled ones.
      case MoveSource::tap: return !(t->currentTutorialNumber == 1 && from != CURRENT_STATUS::WHITE);
      case MoveSource::stroke: return !(t->currentTutorialNumber == 1 && from == CURRENT_STATUS::BLUE);
      case MoveSource::undo:
      case MoveSource::redo: {
        const Cell* cell = g->CellAt(r, c);
        return !cell || t->MayChange(*cell, from, to);
      }
      default: return true;
    }
  });
  sessionObserver_ = gm->session.AddObserver([](const Move& move, const MoveResult& result) {
    TutorialManager* t = instance.Get();
    GameManager* g = GameManager::instance.Get();
    const int n = g ? g->session.side() : 0;
    if (!t || !t->isTutorial || n <= 0 || move.source == MoveSource::restart) return;
    const bool fromHistory = move.source == MoveSource::undo || move.source == MoveSource::redo;
    for (const CellChange& k : result.cells) {
      Cell* cell = g->CellAt(k.index / n, k.index % n);
      if (!cell) continue;
      // A cleared cell no longer counts toward the step (the step itself is not done: see
      // MayChange), so marking it again counts it again.
      if (k.after == CURRENT_STATUS::WHITE && fromHistory) t->Uncount(*cell);
      if (k.after == CURRENT_STATUS::BLUE) t->CellFilled(*cell);
      if (k.after == CURRENT_STATUS::CROSS) t->CellCrossed(*cell);
    }
  });
}

void TutorialManager::OnDestroy() {
  if (GameManager* gm = GameManager::instance.Get(); gm && sessionObserver_) {
    gm->session.SetMoveFilter(nullptr);
    gm->session.RemoveObserver(sessionObserver_);
  }
  if (instance.Get() == this) instance.Reset();
}

void TutorialManager::ModeChosen(std::string_view folder) { isTutorial = ProgressKeys::ModeWord(std::string(folder)) == "Tutorial"; }

bool TutorialManager::BoardReady(const std::string& puzzleName) {
  if (!isTutorial) return false;
  const std::string* path = nullptr;
  if (puzzleName == "Orange Tree") {
    path = &tutorial_1;
    currentTutorialNumber = 1;
  } else if (puzzleName == "Eye") {
    path = &tutorial_2;
    currentTutorialNumber = 2;
  }
  if (path && engine().HasTemplate(*path))
    if (eng::Object* overlay = engine().Instantiate(*path, nullptr)) currentTutorial = overlay->GetComponent<Tutorial>();
  InitializeTutorial();
  return true;
}

bool TutorialManager::ToolChosen(bool fill) {
  if (!Running(1)) return true;
  if (fill) {
    if (index != 0 && index != 7) return false;
    NextStep();
    return true;
  }
  if (index == 5) NextStep();
  else if (index > 0) return false;
  return true;
}

bool TutorialManager::MayChange(const Cell& cell, CURRENT_STATUS from, CURRENT_STATUS to) const {
  using S = CURRENT_STATUS;
  // Only what a tap does: mark an empty square, or clear a fill or a cross.
  const bool tap = (from == S::WHITE && (to == S::BLUE || to == S::CROSS)) ||
                   (to == S::WHITE && (from == S::BLUE || from == S::CROSS));
  if (!tap) return false;
  // Tutorial 1: a marked square cannot be changed by a tap.
  if (currentTutorialNumber == 1 && from != S::WHITE) return false;
  // Clearing is refused only for cells of finished steps: with one of two cells in col5_Tutorial2
  // that cell may be cleared, with two neither may.
  if (to == S::WHITE) {
    // A step that is done stays done: its cells stay marked.
    if (row1col2_Tutorial2.Get() == &cell || row3col2_Tutorial2.Get() == &cell) return false;
    for (const auto& [list, full] : CountLists())
      if (list->size() >= full && Holds(*list, cell)) return false;
  }
  return TapReaches(cell);
}

// Has to run when a cell is cleared. A cell left behind in an open list would not be counted there
// when marked again, and in tutorial 2 it would fall through to the next list.
void TutorialManager::Uncount(const Cell& cell) {
  for (const auto& [list, full] : CountLists()) {
    // Full lists stay untouched: shrinking one would reopen it, and filling it again would call
    // NextStep a second time for the same step.
    if (list->size() >= full) continue;
    // CountLists is const and so hands out pointers to const, but the lists are members of this
    // non-const object.
    auto& open = const_cast<Cells&>(*list);
    std::erase_if(open, [&](const eng::Ref<Cell>& c) { return c.Get() == &cell; });
  }
}

size_t TutorialManager::StepCount() const {
  const Tutorial* t = currentTutorial.Get();
  // Without a tutorial the count is 0, which makes NextStep return before it touches anything.
  return t ? t->steps.size() : 0;
}

void TutorialManager::InitializeTutorial() {
  for (Cells* list : {&row1_Tutorial1, &row2_Tutorial1, &row3_Tutorial1, &row4_Tutorial1, &row5_Tutorial1,
                      &crossCell_Tutorial1, &row3_Tutorial2, &col1_Tutorial2, &col5_Tutorial2,
                      &row2_crossList_Tutorial2, &col1_cross_Tutorial2, &col5_cross_Tutorial2})
    list->clear();
  row1col2_Tutorial2.Reset();
  row3col2_Tutorial2.Reset();
  ToolPointer(0, false);
  ToolPointer(1, false);
  index = 0;
  SelectTouchControls();
  // The overlay's first child holds the panels in step order, and the templates create them all
  // hidden, so the first one has to be switched on here.
  if (Tutorial* t = currentTutorial.Get())
    if (eng::Object* panels = t->gameObject()->GetChild(0); panels && panels->ChildCount() > 0)
      panels->GetChild(0)->SetActive(true);
  GridSystem* grid = GridSystem::instance.Get();
  ButtonHandler* tools = ButtonHandler::instance.Get();
  if (currentTutorialNumber == 1) {
    // Step 0 asks the player to tap the fill tool, so the cross button is pressed first and the
    // pointer is put on fill.
    if (tools) tools->OnClick_CrossButton();
    ToolPointer(0, true);
    if (grid) {
      Shown(grid->step1, true);
      Shown(grid->blocker, false);
    }
  } else if (currentTutorialNumber == 2) {
    if (tools) tools->OnClick_Box_Button();
    if (grid) {
      Shown(grid->step1_t2, true);
      // With the blocker up, only squares under its openings can be tapped; tutorial 1 runs
      // without it.
      Shown(grid->blocker, true);
    }
  }
}

void TutorialManager::SelectTouchControls() {
  // Only the controls on screen change: the player's stored choice is theirs, and comes back
  // when the tutorial ends (a tutorial used to store touch for good).
  if (GameManager* gm = GameManager::instance.Get()) {
    Shown(gm->touchControls, true);
    Shown(gm->dPadControls, false);
    gm->isTouchControlSelected = true;
  }
  if (SoundManager* sound = SoundManager::instance.Get()) sound->Play_button_Clip();
}

void TutorialManager::TutorialEnded(const Tutorial& tutorial) {
  // A late call from an overlay that is no longer the current one must not end the tutorial that
  // replaced it.
  if (currentTutorial.Get() != &tutorial) return;
  currentTutorial.Reset();
  GameManager* gm = GameManager::instance.Get();
  // A stored 0, also the default when nothing was saved, keeps the touch controls that are already
  // on screen; another value brings the d-pad back.
  if (!gm || engine().store().GetInt(ProgressKeys::controls, 0) == 0) return;
  Shown(gm->touchControls, false);
  Shown(gm->dPadControls, true);
  gm->isTouchControlSelected = false;
}

void TutorialManager::NextStep() {
  const size_t count = StepCount();
  // After the last step index equals count, so further calls do nothing and the completion event
  // is not sent twice.
  if (index < 0 || static_cast<size_t>(index) >= count) return;
  const std::string number = std::to_string(currentTutorialNumber);
  const std::string step = std::to_string(index);
  // Sent before index moves on, so the number is that of the finished step, counted from 0: the
  // first step of tutorial 2 sends af_tutorial_2_step_0_completion.
  Event("af_tutorial_" + number + "_step_" + step + "_completion", number, "Tutorial " + number + "_Step " + step + "Completed");
  Shown(currentTutorial->steps[static_cast<size_t>(index)], false);
  ++index;
  if (static_cast<size_t>(index) < count) {
    if (SoundManager* sound = SoundManager::instance.Get()) sound->Play_button_Clip();
    Shown(currentTutorial->steps[static_cast<size_t>(index)], true);
    // Runs after index was raised, so each case there sets up the step now starting.
    if (currentTutorialNumber == 1) StepChangesTutorial1();
    else if (currentTutorialNumber == 2) StepChangesTutorial2();
    return;
  }
  Event("af_tutorial_" + number + "_completion", number, "Tutorial Completed");
  // Done: nothing on the board points anywhere any more (the last step's marks would stay over
  // the solved picture).
  if (GridSystem* grid = GridSystem::instance.Get())
    for (const eng::Ref<eng::Object>* marks :
         {&grid->step1, &grid->step2, &grid->step3, &grid->step4, &grid->step5, &grid->step6, &grid->step7, &grid->step8,
          &grid->step9, &grid->step1_t2, &grid->step2_t2, &grid->step3_t2, &grid->step4_t2, &grid->step5_t2,
          &grid->step6_t2, &grid->step7_t2})
      Shown(*marks, false);
  ToolPointer(0, false);
  ToolPointer(1, false);
}

void TutorialManager::StepChangesTutorial1() {
  GridSystem* grid = GridSystem::instance.Get();
  if (!grid) return;
  // Board objects count from 1 and index from 0: step2 belongs to index 1. Index 0 is set up by
  // InitializeTutorial, so it has no case.
  switch (index) {
    case 1: ToolPointer(0, false); Shown(grid->step1, false); Shown(grid->step2, true); break;
    case 2:
      Shown(grid->step2, false);
      // Row 2 was filled in step 1, which leaves four squares in column 3: one filled here and
      // three by the player. This runs inside NextStep, when index and the panel are already at
      // step 2.
      Shown(grid->step3, true);
      // The tutorial fills one cell of the next line itself, as a finger would.
      if (auto* b = dynamic_cast<Cell_EventButton*>(grid->step3_b.Get())) b->OnPointerEnter();
      break;
    case 3: Shown(grid->step3, false); Shown(grid->step4, true); break;
    case 4: Shown(grid->step4, false); Shown(grid->step5, true); break;
    case 5: Shown(grid->step5, false); Shown(grid->step6, true); ToolPointer(1, true); break;
    case 6: ToolPointer(1, false); Shown(grid->step6, false); Shown(grid->step7, true); break;
    case 7: Shown(grid->step7, false); Shown(grid->step8, true); ToolPointer(0, true); break;
    case 8: ToolPointer(0, false); Shown(grid->step8, false); Shown(grid->step9, true); break;
    default: break;
  }
}

void TutorialManager::StepChangesTutorial2() {
  GridSystem* grid = GridSystem::instance.Get();
  if (!grid) return;
  // The blocker is up for indexes 0 to 2 and 4, and down for 3, 5 and 6. Index 7 has no case, so
  // step7_t2 stays on until NextStep hides all marks at the end.
  switch (index) {
    case 1: Shown(grid->step2_t2, true); break;
    case 2:
      // Only the first child goes now; the rest of step2_t2 stays until index 3.
      if (eng::Object* s = grid->step2_t2.Get(); s && s->ChildCount() > 0) s->GetChild(0)->SetActive(false);
      Shown(grid->step1_t2, false);
      Shown(grid->step3_t2, true);
      break;
    case 3:
      Shown(grid->step3_t2, false);
      Shown(grid->step4_t2, true);
      Shown(grid->step2_t2, false);
      Shown(grid->blocker, false);
      break;
    case 4: Shown(grid->blocker, true); Shown(grid->step4_t2, false); Shown(grid->step5_t2, true); break;
    case 5: Shown(grid->step5_t2, false); Shown(grid->step6_t2, true); Shown(grid->blocker, false); break;
    case 6: Shown(grid->blocker, false); Shown(grid->step6_t2, false); Shown(grid->step7_t2, true); break;
    default: break;
  }
}

void TutorialManager::CellFilled(Cell& cell) {
  if (currentTutorialNumber == 1) {
    Cells* list = nullptr;
    size_t full = 0;
    // Tutorial 1 picks the list by step, so fills during steps 0, 5, 6 and 7 are not counted.
    switch (index) {
      case 1: list = &row1_Tutorial1; full = 5; break;
      case 2: list = &row2_Tutorial1; full = 4; break;
      case 3: list = &row3_Tutorial1; full = 4; break;
      case 4: list = &row4_Tutorial1; full = 4; break;
      case 8: list = &row5_Tutorial1; full = 1; break;
      default: return;
    }
    if (CountToward(*list, cell, full)) NextStep();
    return;
  }
  if (currentTutorialNumber != 2) return;
  // Tutorial 2 goes by what is still open, not by index, so the order of these tests is the order
  // of the steps. Rows and columns count from 0 here: (1, 2) is the middle of the row the player
  // reads as row 2.
  if (!row1col2_Tutorial2 && cell.rowNum == 1 && cell.colNum == 2) {
    row1col2_Tutorial2 = &cell;
    NextStep();
  } else if (!row3col2_Tutorial2 && cell.rowNum == 3 && cell.colNum == 2) {
    row3col2_Tutorial2 = &cell;
    NextStep();
  } else if (Open(row3_Tutorial2, cell, 3)) {
    // Once this list holds three cells it is no longer open, and the next fill goes to
    // col1_Tutorial2.
    if (CountToward(row3_Tutorial2, cell, 3)) NextStep();
  } else if (Open(col1_Tutorial2, cell, 2)) {
    if (CountToward(col1_Tutorial2, cell, 2)) NextStep();
  } else if (Open(col5_Tutorial2, cell, 2)) {
    if (CountToward(col5_Tutorial2, cell, 2)) NextStep();
  }
}

bool TutorialManager::CellCrossed(Cell& cell) {
  if (currentTutorialNumber == 1) {
    if (index == 6 && CountToward(crossCell_Tutorial1, cell, 7)) NextStep();
    return false;
  }
  if (currentTutorialNumber != 2) return false;
  // The same scheme as for fills: of six distinct crosses, the first two go here, the next two to
  // column 1 and the last two to column 5, each pair completing a step.
  if (Open(row2_crossList_Tutorial2, cell, 2)) {
    if (CountToward(row2_crossList_Tutorial2, cell, 2)) NextStep();
  } else if (Open(col1_cross_Tutorial2, cell, 2)) {
    if (CountToward(col1_cross_Tutorial2, cell, 2)) NextStep();
  } else if (Open(col5_cross_Tutorial2, cell, 2)) {
    if (CountToward(col5_cross_Tutorial2, cell, 2)) NextStep();
  }
  return false;
}

}  // namespace tess
