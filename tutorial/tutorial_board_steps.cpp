#include "tutorial/tutorial_board_steps.h"

#include <initializer_list>
#include <string>
#include <utility>

#include "board/board_template.h"
#include "board/cell.h"
#include "board/cell_event_button.h"
#include "board/grid_system.h"
#include "engine/ui_components.h"
#include "shell/look.h"
#include "tutorial/three_set_blinkers_tutorial2.h"
#include "tutorial/tutorial_square_mark.h"

namespace tess {

namespace {

using Square = std::pair<int, int>;  // row, column from 0

// The cell's touch receiver ("EventButton" below the cell object).
Cell_EventButton* ReceiverOf(eng::Object& cells, int n, Square at) {
  const size_t k = static_cast<size_t>(at.first * n + at.second);
  if (k >= cells.ChildCount()) return nullptr;
  eng::Object* cell = cells.GetChild(k);
  eng::Object* receiver = cell->FindDescendant("EventButton");
  return receiver ? receiver->GetComponent<Cell_EventButton>() : nullptr;
}

void Span(eng::Object& o, int n, int r0, int c0, int r1, int c1) {
  o.rect.anchorMin = {static_cast<float>(c0) / n, static_cast<float>(r0) / n};
  o.rect.anchorMax = {static_cast<float>(c1 + 1) / n, static_cast<float>(r1 + 1) / n};
  o.rect.anchoredPosition = {0, 0};
  o.rect.sizeDelta = {0, 0};
}

// A pulsing accent wash with a frame over rows r0..r1, columns c0..c1; it takes no taps.
eng::Object* Highlight(eng::Object& parent, int n, int r0, int c0, int r1, int c1) {
  eng::Object* o = parent.CreateChild("highlight");
  Span(*o, n, r0, c0, r1, c1);
  auto* wash = o->AddComponent<eng::Image>();
  wash->color = look::kPrimary.WithAlpha(0.22f);  // not the accent: that is the cursor's
  wash->raycastTarget = false;
  auto* frame = o->AddComponent<eng::Outline>();
  frame->effectColor = look::kPrimary;
  frame->effectDistance = BoardTemplate::CellSize(n) * 0.08f;
  auto* pulse = o->AddComponent<eng::Animator>();
  pulse->states["Pulse"] = eng::Animator::State{{{0, {1, 1}, 1, {0, 0}}, {0.6f, {1, 1}, 0.45f, {0, 0}}, {1.2f, {1, 1}, 1, {0, 0}}}, true};
  pulse->Play("Pulse");
  return o;
}

// An opening in the blocker over one square: a press there reaches that square's cell.
eng::Object* Opening(eng::Object& parent, eng::Object& cells, int n, Square at) {
  eng::Object* o = parent.CreateChild(TutorialBoardSteps::OpeningName(at.first, at.second));
  Span(*o, n, at.first, at.second, at.first, at.second);
  o->AddComponent<eng::Image>()->color = eng::Color::Clear();
  auto* receiver = o->AddComponent<eng::PointerReceiver>();
  eng::Ref<Cell_EventButton> target(ReceiverOf(cells, n, at));
  receiver->onPointerEnter.Add("Cell_EventButton.OnPointerEnter", [target] {
    if (Cell_EventButton* b = target.Get()) b->OnPointerEnter();
  });
  return o;
}

eng::Object* Step(eng::Object& parent, const char* name) {
  eng::Object* o = parent.CreateChild(name);
  o->rect.Stretch();
  o->SetActive(false);
  return o;
}

Cell* CellAt(eng::Object& cells, int n, Square at) {
  const size_t k = static_cast<size_t>(at.first * n + at.second);
  return k < cells.ChildCount() ? cells.GetChild(k)->GetComponent<Cell>() : nullptr;
}

// A square's mark that goes once the square is marked, and waits for `after` to be marked.
eng::Object* SquareMark(eng::Object& step, eng::Object& cells, int n, Square at, std::initializer_list<Square> after = {}) {
  eng::Object* holder = step.CreateChild("square");
  holder->rect.Stretch();
  auto* mark = holder->AddComponent<TutorialSquareMark>();
  mark->square = CellAt(cells, n, at);
  for (const Square& a : after) mark->after.emplace_back(CellAt(cells, n, a));
  mark->mark = Highlight(*holder, n, at.first, at.second, at.first, at.second);
  return holder;
}

eng::Object* Squares(eng::Object& step, eng::Object& cells, int n, std::initializer_list<Square> squares) {
  for (const Square& s : squares) SquareMark(step, cells, n, s);
  return &step;
}

eng::Object* Openings(eng::Object& step, eng::Object& cells, int n, std::initializer_list<Square> squares) {
  for (const Square& s : squares) {
    Highlight(step, n, s.first, s.second, s.first, s.second);
    Opening(step, cells, n, s);
  }
  return &step;
}

}  // namespace

std::string TutorialBoardSteps::OpeningName(int r, int c) {
  return "opening (" + std::to_string(r) + "," + std::to_string(c) + ")";
}

void TutorialBoardSteps::Build(GridSystem& grid, eng::Object& root, int n) {
  if (n != 5 || root.ChildCount() < 2) return;
  eng::Object& cells = *root.GetChild(1);
  eng::Object* steps = root.CreateChild("TutorialSteps");
  steps->rect = cells.rect;

  // Orange Tree: row 2, column 3, row 3, the tops and bottoms of columns 2 and 4, the seven
  // empty squares, and the fallen orange.
  grid.step1 = Highlight(*Step(*steps, "step1"), n, 1, 0, 1, 4)->Parent();
  grid.step2 = Highlight(*Step(*steps, "step2"), n, 1, 0, 1, 4)->Parent();
  grid.step3 = Highlight(*Step(*steps, "step3"), n, 0, 2, 4, 2)->Parent();
  grid.step4 = Highlight(*Step(*steps, "step4"), n, 2, 0, 2, 4)->Parent();
  grid.step5 = Squares(*Step(*steps, "step5"), cells, n, {{0, 1}, {0, 3}, {3, 1}, {3, 3}});
  const std::initializer_list<Square> empty = {{0, 0}, {0, 4}, {3, 0}, {3, 4}, {4, 0}, {4, 1}, {4, 3}};
  grid.step6 = Squares(*Step(*steps, "step6"), cells, n, empty);
  grid.step7 = Squares(*Step(*steps, "step7"), cells, n, empty);
  grid.step8 = Squares(*Step(*steps, "step8"), cells, n, {{4, 4}});
  grid.step9 = Squares(*Step(*steps, "step9"), cells, n, {{4, 4}});
  grid.step3_b = ReceiverOf(cells, n, {0, 2});

  // Eye: the blocker stays up at the first steps; only the squares asked for open.
  grid.step1_t2 = Openings(*Step(*steps, "step1_t2"), cells, n, {{1, 2}});
  eng::Object* step2 = Step(*steps, "step2_t2");
  Openings(*step2->CreateChild("square"), cells, n, {{3, 2}});
  step2->GetChild(0)->rect.Stretch();
  Highlight(*step2, n, 1, 2, 3, 2);  // the middle column both squares are in
  grid.step2_t2 = step2;
  eng::Object* step3 = Step(*steps, "step3_t2");
  auto* blinker = step3->AddComponent<ThreeSetBlinkers_Tutorial2>();
  for (int c : {0, 2, 4}) {
    eng::Object* set = step3->CreateChild("set");
    set->rect.Stretch();
    Highlight(*set, n, 2, c, 2, c);
    set->SetActive(c == 0);
    blinker->sets.emplace_back(set);
    Opening(*step3, cells, n, {2, c});
  }
  grid.step3_t2 = step3;
  grid.step4_t2 = Squares(*Step(*steps, "step4_t2"), cells, n, {{1, 1}, {3, 1}});
  grid.step5_t2 = Openings(*Step(*steps, "step5_t2"), cells, n, {{2, 1}, {2, 3}});
  grid.step6_t2 = Squares(*Step(*steps, "step6_t2"), cells, n, {{1, 0}, {3, 0}});
  // Column 5's two crosses, then (the last step has no board change of its own) the eye's last
  // two squares once both are crossed.
  eng::Object* step7 = Step(*steps, "step7_t2");
  Squares(*step7, cells, n, {{1, 4}, {3, 4}});
  for (Square last : {Square{1, 3}, Square{3, 3}}) SquareMark(*step7, cells, n, last, {{1, 4}, {3, 4}});
  grid.step7_t2 = step7;
}

}  // namespace tess
