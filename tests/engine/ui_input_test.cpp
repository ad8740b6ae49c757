// Pointer input through hit-testing: who takes a press, when a click happens, pointer enter
// during a drag, the primary release, selection, scroll dragging and key bindings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/ui_components.h"
#include "engine/ui_system.h"

namespace {

using eng::Vec2;

class UiInputTest : public ::testing::Test {
 protected:
  eng::Engine engine;
  eng::UiSystem& ui = eng::UiSystem::Install(engine);
  eng::Object* canvas = nullptr;
  std::vector<std::string> calls;

  void SetUp() override {
    engine.screen().width = 540;  // half the reference: one canvas unit is half a pixel
    engine.screen().height = 960;
    canvas = engine.CreateRoot("Canvas");
    canvas->AddComponent<eng::Canvas>();
  }
  // A 200 × 100 unit box with its top-left corner at (x, y) units.
  eng::Object* Box(eng::Object* parent, const std::string& name, float x, float y, float w = 200, float h = 100) {
    eng::Object* o = parent->CreateChild(name);
    o->rect.anchorMin = o->rect.anchorMax = o->rect.pivot = {0, 0};
    o->rect.anchoredPosition = {x, y};
    o->rect.sizeDelta = {w, h};
    o->AddComponent<eng::Image>();
    return o;
  }
  eng::Button* MakeButton(eng::Object* o) {
    auto* b = o->AddComponent<eng::Button>();
    std::string n = o->name;
    b->onPress.Add("T.press", [this, n] { calls.push_back(n + ".press"); });
    b->onRelease.Add("T.release", [this, n] { calls.push_back(n + ".release"); });
    b->onClick.Add("T.click", [this, n] { calls.push_back(n + ".click"); });
    return b;
  }
  eng::PointerReceiver* Receiver(eng::Object* o) {
    auto* r = o->AddComponent<eng::PointerReceiver>();
    std::string n = o->name;
    r->onPointerEnter.Add("T.enter", [this, n] { calls.push_back(n + ".enter"); });
    return r;
  }
  // Centre of the object in screen pixels.
  Vec2 At(eng::Object* o) {
    ui.Layout();
    return ui.ScreenRect(*o).Center();
  }
  void Tap(Vec2 p) {
    ui.PointerDown(p);
    engine.Tick();
    ui.PointerUp(p);
    engine.Tick();
  }
};

TEST_F(UiInputTest, LayoutScalesReferenceUnitsToTheScreen) {
  eng::Object* b = Box(canvas, "b", 100, 200);
  ui.Layout();
  EXPECT_EQ(ui.ScreenRect(*b), (eng::Rect{50, 100, 100, 50}));
  b->SetActive(false);
  ui.Layout();
  EXPECT_EQ(ui.ScreenRect(*b), eng::Rect{});
}

TEST_F(UiInputTest, TopmostRaycastTargetTakesThePress) {
  eng::Object* button = Box(canvas, "button", 100, 100);
  MakeButton(button);
  eng::Object* blocker = Box(canvas, "blocker", 0, 0, 1080, 1920);  // drawn later: on top
  Tap(At(button));
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(ui.HitTest(At(button)), blocker);

  // Not a raycast target, a CanvasGroup that lets rays through, or inactive: the button gets it.
  struct Case {
    const char* what;
    std::function<void()> apply;
  } cases[] = {
      {"no raycast target", [&] { blocker->GetComponent<eng::Image>()->raycastTarget = false; }},
      {"group lets rays through", [&] { blocker->AddComponent<eng::CanvasGroup>()->blocksRaycasts = false; }},
      {"inactive", [&] { blocker->SetActive(false); }},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    blocker->SetActive(true);
    if (auto* img = blocker->GetComponent<eng::Image>()) img->raycastTarget = true;
    if (auto* g = blocker->GetComponent<eng::CanvasGroup>()) g->blocksRaycasts = true;
    c.apply();
    calls.clear();
    Tap(At(button));
    EXPECT_EQ(calls, (std::vector<std::string>{"button.press", "button.release", "button.click"}));
  }
}

TEST_F(UiInputTest, PressGoesToTheNearestButtonAboveTheHitImage) {
  eng::Object* outer = Box(canvas, "outer", 0, 0, 600, 600);
  MakeButton(outer);
  eng::Object* icon = Box(outer, "icon", 10, 10, 50, 50);  // child of the button, no button
  Tap(At(icon));
  EXPECT_EQ(calls, (std::vector<std::string>{"outer.press", "outer.release", "outer.click"}));
  EXPECT_EQ(engine.currentSelectedObject.Get(), outer);
}

TEST_F(UiInputTest, ClickOnlyOnReleaseOverTheSameInteractableButton) {
  eng::Object* a = Box(canvas, "a", 0, 0);
  eng::Object* b = Box(canvas, "b", 0, 300);
  eng::Button* ba = MakeButton(a);
  MakeButton(b);

  // Released over another button: a releases without a click, b gets nothing.
  ui.PointerDown(At(a));
  ui.PointerMove(At(b));
  ui.PointerUp(At(b));
  engine.Tick();
  EXPECT_EQ(calls, (std::vector<std::string>{"a.press", "a.release"}));

  // Moved off and back on before the release: still a click.
  calls.clear();
  ui.PointerDown(At(a));
  ui.PointerMove(At(b));
  ui.PointerMove(At(a));
  ui.PointerUp(At(a));
  engine.Tick();
  EXPECT_EQ(calls, (std::vector<std::string>{"a.press", "a.release", "a.click"}));

  // Not interactable (itself, or by a group above it): nothing at all.
  calls.clear();
  ba->interactable = false;
  Tap(At(a));
  ba->interactable = true;
  a->AddComponent<eng::CanvasGroup>()->interactable = false;
  Tap(At(a));
  EXPECT_TRUE(calls.empty());

  // Made non-interactable by its own press handler: released, but no click.
  a->GetComponent<eng::CanvasGroup>()->interactable = true;
  ba->onPress.Add("T.disable", [ba] { ba->interactable = false; });
  calls.clear();
  Tap(At(a));
  EXPECT_EQ(calls, (std::vector<std::string>{"a.press", "a.release"}));
}

TEST_F(UiInputTest, PointerEnterOnPressAndOnEachNewReceiverOfADrag) {
  eng::Object* cells[3];
  for (int i = 0; i < 3; ++i) {
    cells[i] = Box(canvas, "c" + std::to_string(i), 100.0f * i, 0, 100, 100);
    Receiver(cells[i]);
  }
  // Hovering without a press enters nothing.
  ui.PointerMove(At(cells[0]));
  engine.Tick();
  EXPECT_TRUE(calls.empty());

  ui.PointerDown(At(cells[0]));
  engine.Tick();
  Vec2 p0 = At(cells[0]);
  ui.PointerMove({p0.x + 5, p0.y});  // still the same cell: no second enter
  ui.PointerMove(At(cells[1]));
  ui.PointerMove(At(cells[2]));
  ui.PointerMove(At(cells[1]));  // re-entering counts again
  engine.Tick();
  EXPECT_EQ(calls, (std::vector<std::string>{"c0.enter", "c1.enter", "c2.enter", "c1.enter"}));
  ui.PointerUp(At(cells[1]));
  engine.Tick();
  calls.clear();
  ui.PointerMove(At(cells[2]));
  engine.Tick();
  EXPECT_TRUE(calls.empty());
}

// A 10 x 10 board of 80-unit (40 px) receiver cells named "r_c", with its top-left corner at
// (100, 300) units; points are given in cells: (row, column), 0.5 is a cell's middle.
class DragPathTest : public UiInputTest {
 protected:
  static constexpr float kCell = 80, kLeft = 100, kTop = 300;
  void SetUp() override {
    UiInputTest::SetUp();
    for (int r = 0; r < 10; ++r)
      for (int c = 0; c < 10; ++c)
        Receiver(Box(canvas, std::to_string(r) + "_" + std::to_string(c), kLeft + c * kCell, kTop + r * kCell, kCell, kCell));
    ui.Layout();
  }
  // Screen pixels of a point given in cells (the canvas is half a pixel a unit here).
  static Vec2 Px(Vec2 rowCol) { return {(kLeft + rowCol.y * kCell) / 2, (kTop + rowCol.x * kCell) / 2}; }
  // Presses at the first point, moves straight to each next one in a single sample, releases.
  std::vector<std::string> Drag(const std::vector<Vec2>& path) {
    calls.clear();
    ui.PointerDown(Px(path.front()));
    engine.Tick();
    for (size_t i = 1; i < path.size(); ++i) {
      ui.PointerMove(Px(path[i]));
      engine.Tick();
    }
    ui.PointerUp(Px(path.back()));
    engine.Tick();
    std::vector<std::string> cells;
    for (auto& call : calls) cells.push_back(call.substr(0, call.find('.')));
    return cells;
  }
};

TEST_F(DragPathTest, EveryCellAFastMovePassesIsEnteredInOrder) {
  using Cells = std::vector<std::string>;
  struct Case {
    const char* what;
    std::vector<Vec2> path;
    Cells entered;
  };
  const Case cases[] = {
      {"fast horizontal", {{0.5f, 0.5f}, {0.5f, 9.5f}}, {"0_0", "0_1", "0_2", "0_3", "0_4", "0_5", "0_6", "0_7", "0_8", "0_9"}},
      {"fast horizontal, right to left", {{5.5f, 9.5f}, {5.5f, 6.5f}}, {"5_9", "5_8", "5_7", "5_6"}},
      {"fast vertical", {{9.5f, 3.5f}, {0.5f, 3.5f}}, {"9_3", "8_3", "7_3", "6_3", "5_3", "4_3", "3_3", "2_3", "1_3", "0_3"}},
      // Through the shared corners only: the cells beside the diagonal are not passed.
      {"diagonal", {{0.5f, 0.5f}, {4.5f, 4.5f}}, {"0_0", "1_1", "2_2", "3_3", "4_4"}},
      {"shallow slope", {{0.5f, 0.5f}, {2.5f, 9.5f}},
       {"0_0", "0_1", "0_2", "1_2", "1_3", "1_4", "1_5", "1_6", "1_7", "2_7", "2_8", "2_9"}},
      {"off the side and back", {{3.5f, 8.5f}, {3.5f, 11.5f}, {3.5f, 7.5f}}, {"3_8", "3_9", "3_9", "3_8", "3_7"}},
      {"off the top and back in further on", {{0.5f, 2.5f}, {-1, 2.5f}, {0.5f, 6.5f}}, {"0_2", "0_5", "0_6"}},
      {"a move inside one cell", {{6.2f, 6.2f}, {6.8f, 6.9f}}, {"6_6"}},
      {"starting off the board", {{-2, -2}, {1.5f, 1.5f}}, {"0_0", "1_1"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Drag(c.path), c.entered) << c.what;
}

TEST_F(DragPathTest, WhatCoversTheBoardTakesItsPartOfTheMove) {
  // A panel over columns 3 to 5 of every row: a swipe under it enters nothing there.
  eng::Object* panel = Box(canvas, "panel", kLeft + 3 * kCell, kTop, 3 * kCell, 10 * kCell);
  EXPECT_EQ(Drag({{4.5f, 0.5f}, {4.5f, 9.5f}}), (std::vector<std::string>{"4_0", "4_1", "4_2", "4_6", "4_7", "4_8", "4_9"}));
  panel->GetComponent<eng::Image>()->raycastTarget = false;  // drawn, but lets the pointer through
  EXPECT_EQ(Drag({{7.5f, 2.5f}, {7.5f, 6.5f}}), (std::vector<std::string>{"7_2", "7_3", "7_4", "7_5", "7_6"}));
}

TEST_F(UiInputTest, PrimaryPressAndReleaseAreSeenInTheirOwnFrame) {
  struct Watcher : eng::Behaviour {
    eng::UiSystem* ui = nullptr;
    std::vector<std::string>* log = nullptr;
    void Update() override {
      log->push_back(std::string(ui->PrimaryPressedThisFrame() ? "P" : "-") + (ui->PrimaryReleasedThisFrame() ? "R" : "-"));
    }
  };
  auto* w = engine.CreateRoot("watcher")->AddComponent<Watcher>();
  w->ui = &ui;
  w->log = &calls;
  engine.Tick();
  ui.PointerDown({10, 10});  // on nothing: still the primary pointer
  engine.Tick();
  engine.Tick();
  ui.PointerUp({10, 10});
  engine.Tick();
  engine.Tick();
  ui.PointerDown({10, 10});
  ui.PointerUp({10, 10});
  engine.Tick();
  EXPECT_EQ(calls, (std::vector<std::string>{"--", "P-", "--", "-R", "--", "PR"}));
}

TEST_F(UiInputTest, DraggingAScrollViewMovesItsContentAndCancelsTheClick) {
  eng::Object* view = Box(canvas, "view", 0, 0, 400, 400);
  auto* sr = view->AddComponent<eng::ScrollRect>();
  eng::Object* content = Box(view, "content", 0, 0, 400, 1000);
  sr->content = content;
  eng::Object* item = Box(content, "item", 0, 0, 400, 100);
  MakeButton(item);
  ui.Layout();
  Vec2 p = At(item);
  ui.PointerDown(p);
  ui.PointerMove({p.x, p.y - 100});  // 100 px up = 200 units
  ui.PointerUp({p.x, p.y - 100});
  engine.Tick();
  EXPECT_EQ(calls, (std::vector<std::string>{"item.press", "item.release"}));
  EXPECT_FLOAT_EQ(content->rect.anchoredPosition.y, -200);
  // Dragging far past the end stops at the end: the content's bottom meets the view's bottom.
  ui.PointerDown(p);
  ui.PointerMove({p.x, p.y - 2000});
  ui.PointerUp({p.x, p.y - 2000});
  engine.Tick();
  EXPECT_FLOAT_EQ(content->rect.anchoredPosition.y, -600);
  EXPECT_NEAR(sr->normalizedPosition.y, 0, 1e-4);
  // Code sets the position: the content goes back to the top.
  sr->normalizedPosition = {0, 1};
  ui.Layout();
  EXPECT_NEAR(content->rect.anchoredPosition.y, 0, 1e-3);
  // Outside the view the content is clipped: the item cannot be hit below the view.
  content->rect.anchoredPosition = {content->rect.anchoredPosition.x, 500};
  ui.Layout();
  EXPECT_EQ(ui.HitTest({100, 300}), nullptr);
}

TEST_F(UiInputTest, KeyBindingsGetDownAndUpUntilUnbound) {
  int id = ui.BindKey(eng::KeyCode::Escape, [this](bool down) { calls.push_back(down ? "esc down" : "esc up"); });
  ui.BindKey(eng::KeyCode::Left, [](bool) { throw std::runtime_error("bad handler"); });
  ui.Key(eng::KeyCode::Escape, true);
  ui.Key(eng::KeyCode::Left, true);  // a throwing handler is contained
  ui.Key(eng::KeyCode::Escape, false);
  engine.Tick();
  ui.UnbindKey(id);
  ui.Key(eng::KeyCode::Escape, true);
  engine.Tick();
  EXPECT_EQ(calls, (std::vector<std::string>{"esc down", "esc up"}));
  EXPECT_EQ(eng::KeyCodeFromName("ESC"), eng::KeyCode::Escape);
  EXPECT_EQ(eng::KeyCodeFromName("x"), eng::KeyCode::X);
  EXPECT_EQ(eng::KeyCodeFromName("nokey"), std::nullopt);
  EXPECT_STREQ(eng::KeyName(eng::KeyCode::Up), "up");
}

// A pan drag (the mouse's other buttons, or the pan key held with the primary): only the
// handler that took its start sees its moves, nothing under it is pressed, and the primary
// pressed meanwhile neither clicks nor releases.
TEST_F(UiInputTest, PanDragsGoToTheirTakerAndPressNothing) {
  eng::Object* button = Box(canvas, "button", 100, 100);
  MakeButton(button);
  Receiver(button);
  const Vec2 at = At(button);
  std::vector<Vec2> moves;
  int starts = 0;
  bool takeStarts = true;
  ui.BindGesture([&](const eng::UiSystem::Gesture& g) {
    if (g.kind != eng::UiSystem::Gesture::Kind::Pan) return false;
    if (g.begins) return ++starts, takeStarts;
    moves.push_back(g.move);
    return true;
  });
  ui.BindGesture([](const eng::UiSystem::Gesture&) { return false; });  // a later one that declines
  ui.PanButtonDown(at);
  ui.PointerMove(at + Vec2{10, 5});
  ui.PointerDown(at + Vec2{10, 5});  // the primary during the pan: ignored, and its release too
  ui.PointerUp(at + Vec2{10, 5});
  ui.PointerMove(at + Vec2{4, 5});
  ui.PanButtonUp(at + Vec2{4, 5});
  ui.PointerMove(at);  // after the release: an ordinary move
  engine.Tick();
  EXPECT_EQ(moves, (std::vector<Vec2>{{10, 5}, {-6, 0}}));
  EXPECT_TRUE(calls.empty());
  EXPECT_FALSE(ui.PointerHeld());

  // The pan key held: a taken start is a pan, and the key is marked as used until it goes
  // down again; a start nobody takes is an ordinary press.
  ui.panKey = eng::KeyCode::Space;
  ui.Key(eng::KeyCode::Space, true);
  Tap(at);
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(ui.PanKeyUsed());
  ui.Key(eng::KeyCode::Space, false);
  ui.Key(eng::KeyCode::Space, true);
  engine.Tick();
  EXPECT_FALSE(ui.PanKeyUsed());
  takeStarts = false;
  Tap(at);
  EXPECT_EQ(calls, (std::vector<std::string>{"button.press", "button.enter", "button.release", "button.click"}));
  EXPECT_FALSE(ui.PanKeyUsed());
  ui.Key(eng::KeyCode::Space, false);
  engine.Tick();
  calls.clear();
  Tap(at);  // the key let go: no pan is offered
  EXPECT_EQ(starts, 3);
  EXPECT_EQ(calls.size(), 4u);
}

}  // namespace
