// Idle frames keep their layout and draw list; every kind of change to what is drawn is seen in
// the next frame, a change to fields alone by laying out and listing only the subtree it touches,
// with the same result as a whole layout; a change made behind the UI's back is caught by the
// audit.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/ui_components.h"
#include "engine/ui_system.h"

namespace {

class UiRevisionTest : public ::testing::Test {
 protected:
  eng::Engine engine;
  eng::UiSystem& ui = eng::UiSystem::Install(engine);
  eng::Object* canvas = nullptr;
  eng::Object* box = nullptr;
  eng::Image* image = nullptr;
  eng::Text* label = nullptr;
  eng::Button* button = nullptr;
  eng::CanvasGroup* group = nullptr;
  eng::Animator* animator = nullptr;

  void SetUp() override {
    ui.auditCleanFrames = true;
    engine.screen().width = 540;
    engine.screen().height = 960;
    canvas = engine.CreateRoot("Canvas");
    canvas->AddComponent<eng::Canvas>();
    eng::Object* panel = canvas->CreateChild("panel");
    panel->rect.Stretch();
    group = panel->AddComponent<eng::CanvasGroup>();
    box = panel->CreateChild("box");
    box->rect.Place({0, 0}, {100, 100}, {200, 100});
    image = box->AddComponent<eng::Image>();
    button = box->AddComponent<eng::Button>();
    animator = box->AddComponent<eng::Animator>();
    animator->AddTween("pulse", {0, {1, 1}, 1, {0, 0}}, {0, {1.2f, 1.2f}, 1, {0, 0}}, 0.1f);
    eng::Object* text = box->CreateChild("label");
    text->rect.Stretch();
    label = text->AddComponent<eng::Text>();
    label->text = "5";
    engine.Tick();
  }

  // The draw list a whole layout makes now is the one the frame kept.
  void ExpectAsWholeLayout() {
    const eng::DrawList kept = ui.CurrentDrawList();
    ui.Layout();
    ui.BuildDrawList();
    EXPECT_TRUE(ui.CurrentDrawList() == kept);
  }
};

TEST_F(UiRevisionTest, IdleFramesKeepTheirDrawList) {
  const uint64_t builds = ui.FrameBuilds();
  engine.RunFrames(30);
  EXPECT_EQ(ui.FrameBuilds(), builds);
  EXPECT_FALSE(ui.FrameChanged());
  // The same values written again, as per-frame refreshes do, are no change either.
  image->color = image->color.get();
  label->text = std::string("5");
  box->rect.sizeDelta = {200, 100};
  button->interactable = true;
  box->SetActive(true);
  engine.Tick();
  EXPECT_EQ(ui.FrameBuilds(), builds);
}

TEST_F(UiRevisionTest, EveryKindOfChangeIsDrawnInTheNextFrame) {
  // Fields reach only their subtree; structure and the screen are laid out whole.
  enum Reach { kSubtree, kWhole };
  struct Change {
    const char* name;
    Reach reach;
    std::function<void()> apply;
  };
  const std::vector<Change> changes = {
      {"text", kSubtree, [&] { label->text = "6"; }},
      {"colour", kSubtree, [&] { image->color = eng::Color::Hex(0x3D6FE0); }},
      {"sprite", kSubtree, [&] { image->sprite = eng::Sprite::Make("s", 4, 4, 0xFF00FF00); }},
      {"position", kSubtree, [&] { box->rect.anchoredPosition = {120, 100}; }},
      {"size by compound", kSubtree, [&] { box->rect.sizeDelta = box->rect.sizeDelta + eng::Vec2{10, 0}; }},
      {"scale", kSubtree, [&] { box->rect.localScale = {2, 2}; }},
      {"hidden", kSubtree, [&] { box->SetActive(false); }},
      {"shown", kSubtree, [&] { box->SetActive(true); }},
      {"component off", kSubtree, [&] { image->enabled = false; }},
      {"component on", kSubtree, [&] { image->enabled = true; }},
      {"not interactable", kSubtree, [&] { button->interactable = false; }},
      {"group alpha", kSubtree, [&] { group->alpha = 0.5f; }},
      {"font size", kSubtree, [&] { label->fontSize *= 2; }},
      {"new child", kSubtree, [&] { box->CreateChild("extra")->AddComponent<eng::Image>(); }},
      {"moved last", kWhole, [&] { box->GetChild(0)->SetAsLastSibling(); }},  // the label now draws over it
      {"destroyed", kWhole, [&] { engine.Destroy(box->Find("extra")); }},
      {"screen", kWhole, [&] { engine.screen().width = 432; }},
  };
  for (auto& [name, reach, change] : changes) {
    SCOPED_TRACE(name);
    const eng::DrawList before = ui.CurrentDrawList();
    const uint64_t builds = ui.FrameBuilds(), updates = ui.FrameUpdates();
    change();
    engine.Tick();
    EXPECT_EQ(ui.FrameBuilds(), builds + 1);
    EXPECT_EQ(ui.FrameUpdates(), updates + (reach == kSubtree ? 1 : 0));
    EXPECT_TRUE(ui.FrameChanged());
    EXPECT_FALSE(ui.CurrentDrawList() == before);
    ExpectAsWholeLayout();
    engine.Tick();  // and then idle again
    EXPECT_EQ(ui.FrameBuilds(), builds + 1);
  }
}

TEST_F(UiRevisionTest, ASizeInALayoutGroupMovesTheSiblingsAndShowsWhereItChanged) {
  eng::Object* column = canvas->CreateChild("column");
  column->rect.Place({0, 0}, {0, 300}, {300, 600});
  column->rect.pivot = {0, 0};
  auto* layout = column->AddComponent<eng::LayoutGroup>();
  layout->kind = eng::LayoutGroup::Kind::Vertical;
  layout->controlChildHeight = false;
  std::vector<eng::Object*> rows;
  for (int i = 0; i < 3; ++i) {
    rows.push_back(column->CreateChild("row" + std::to_string(i)));
    rows.back()->rect.sizeDelta = {300, 50};
    rows.back()->AddComponent<eng::Image>()->color = eng::Color::Hex(0x203040 + i);
  }
  engine.Tick();
  const eng::Rect lastBefore = ui.ScreenRect(*rows[2]);
  const uint64_t updates = ui.FrameUpdates();

  rows[0]->rect.sizeDelta = {300, 80};
  engine.Tick();
  EXPECT_EQ(ui.FrameUpdates(), updates + 1);
  EXPECT_GT(ui.ScreenRect(*rows[2]).y, lastBefore.y);
  ExpectAsWholeLayout();

  // A colour is redrawn where its object is, and nowhere else.
  rows[1]->GetComponent<eng::Image>()->color = eng::Color::Hex(0xE0A030);
  engine.Tick();
  EXPECT_EQ(ui.FrameUpdates(), updates + 2);
  EXPECT_TRUE(ui.Damage() == ui.ScreenRect(*rows[1]));
  // Hidden, a row gives its place to the next.
  rows[1]->SetActive(false);
  engine.Tick();
  EXPECT_EQ(ui.FrameUpdates(), updates + 3);
  EXPECT_EQ(ui.ScreenRect(*rows[1]).w, 0);
  ExpectAsWholeLayout();
}

TEST_F(UiRevisionTest, ANewChildIsPlacedUnderItsParentAndDrawnWhereItIs) {
  // What a new child needs before it is first drawn (its own children, components, its place
  // among its siblings) moves no other node; a layout group above places its siblings again.
  eng::Object* column = canvas->CreateChild("column");
  column->rect.Place({0, 0}, {0, 300}, {300, 600});
  column->rect.pivot = {0, 0};
  column->AddComponent<eng::LayoutGroup>()->controlChildHeight = false;
  column->CreateChild("row")->rect.sizeDelta = {300, 50};
  engine.Tick();
  struct Case {
    const char* name;
    std::function<eng::Object*()> make;  // the new object whose box is the damage (null: not checked)
    bool whole;
  };
  const std::vector<Case> cases = {
      {"under the label", [&] {
         eng::Object* o = box->CreateChild("sign");
         o->rect.Place({0, 0}, {10, 10}, {20, 20});
         o->AddComponent<eng::Image>()->color = eng::Color::Hex(0xC03030);
         o->AddComponent<eng::Animator>();
         o->SetSiblingIndex(0);
         return o;
       }, false},
      {"with a child of its own", [&] {
         eng::Object* o = box->CreateChild("holder");
         o->rect.Stretch();
         eng::Object* inner = o->CreateChild("inner");
         inner->rect.Stretch();
         inner->AddComponent<eng::Image>();
         return o;
       }, false},
      {"made hidden, then shown", [&] {
         eng::Object* o = box->CreateChild("late");
         o->SetActive(false);
         o->rect.Place({0, 0}, {50, 50}, {10, 10});
         o->AddComponent<eng::Image>();
         o->SetActive(true);
         return o;
       }, false},
      {"in a layout group", [&] {
         eng::Object* o = column->CreateChild("row2");
         o->rect.sizeDelta = {300, 50};
         o->AddComponent<eng::Image>();
         o->SetSiblingIndex(0);
         return static_cast<eng::Object*>(nullptr);
       }, false},
      {"a canvas of its own", [&] {
         box->CreateChild("inner canvas")->AddComponent<eng::Canvas>();
         return static_cast<eng::Object*>(nullptr);
       }, true},
  };
  for (const auto& [name, make, whole] : cases) {
    SCOPED_TRACE(name);
    const uint64_t builds = ui.FrameBuilds(), updates = ui.FrameUpdates();
    eng::Object* made = make();
    engine.Tick();
    EXPECT_EQ(ui.FrameBuilds(), builds + 1);
    EXPECT_EQ(ui.FrameUpdates(), updates + (whole ? 0 : 1));
    EXPECT_TRUE(whole || !ui.DamageWhole());
    if (made) {
      EXPECT_TRUE(ui.Damage() == ui.ScreenRect(*made));
    }
    ExpectAsWholeLayout();
  }
  // Once drawn, a child is no longer new: moving it among its siblings is laid out whole.
  const uint64_t updates = ui.FrameUpdates();
  box->Find("sign")->SetAsLastSibling();
  engine.Tick();
  EXPECT_EQ(ui.FrameUpdates(), updates);
  ExpectAsWholeLayout();
}

TEST_F(UiRevisionTest, ManyChangesInOneFrameComeOutAsAWholeLayout) {
  // A row of cells, each with a mark and a cross that start hidden and a dot that shows: a drag
  // shows and hides several in one frame, which grows and shrinks the node and command lists
  // at several places at once.
  eng::Object* row = canvas->CreateChild("row");
  row->rect.Place({0, 0}, {0, 500}, {540, 60});
  row->rect.pivot = {0, 0};
  struct Cell {
    eng::Object *cell, *mark, *cross, *dot;
  };
  std::vector<Cell> cells;
  for (int i = 0; i < 8; ++i) {
    Cell c;
    c.cell = row->CreateChild("cell" + std::to_string(i));
    c.cell->rect.Place({0, 0}, {i * 60.0f, 0}, {50, 50});
    c.cell->rect.pivot = {0, 0};
    c.cell->AddComponent<eng::Image>()->color = eng::Color::Hex(0xF0F0F0);
    c.cross = c.cell->CreateChild("cross");
    c.cross->rect.Stretch();
    c.cross->AddComponent<eng::Text>()->text = "x";
    c.cross->SetActive(false);
    c.dot = c.cell->CreateChild("dot");
    c.dot->rect.Place({0, 0}, {20, 20}, {10, 10});
    c.dot->AddComponent<eng::Image>()->color = eng::Color::Hex(0x808080);
    c.mark = c.cell->CreateChild("mark");
    c.mark->rect.Stretch();
    c.mark->AddComponent<eng::Image>()->color = eng::Color::Hex(0x3D6FE0);
    c.mark->SetActive(false);
    cells.push_back(c);
  }
  engine.Tick();
  auto colour = [](eng::Object* o, uint32_t hex) { o->GetComponent<eng::Image>()->color = eng::Color::Hex(hex); };
  struct Frame {
    const char* name;
    bool inPlace;  // laid out by subtrees, not whole
    std::function<void()> apply;
  };
  const std::vector<Frame> frames = {
      {"marks shown in three cells", true,
       [&] {
         for (int i : {0, 3, 6}) cells[static_cast<size_t>(i)].mark->SetActive(true);
       }},
      {"one hidden, one shown, a cell and a mark recoloured", true,
       [&] {
         cells[3].mark->SetActive(false);
         cells[5].mark->SetActive(true);
         colour(cells[6].cell, 0x204060);
         colour(cells[0].mark, 0xE0A030);
       }},
      {"a cross shown before a dot that is recoloured", true,
       [&] {
         cells[0].cross->SetActive(true);
         colour(cells[0].dot, 0x10A010);
       }},
      {"the same among other marks shown", true,
       [&] {
         cells[2].cross->SetActive(true);
         colour(cells[2].dot, 0x10A010);
         cells[3].mark->SetActive(true);
         cells[7].mark->SetActive(true);
       }},
      {"a whole cell hidden among shown marks", true,
       [&] {
         cells[5].cell->SetActive(false);
         cells[1].mark->SetActive(true);
         cells[6].cross->SetActive(true);
       }},
      {"a cross and a mark shown in one cell", false,
       [&] {
         cells[4].cross->SetActive(true);
         cells[4].mark->SetActive(true);
       }},
      {"everything back", true,
       [&] {
         cells[5].cell->SetActive(true);
         for (auto& c : cells) {
           c.mark->SetActive(false);
           c.cross->SetActive(false);
         }
       }},
  };
  for (const auto& [name, inPlace, apply] : frames) {
    SCOPED_TRACE(name);
    const uint64_t updates = ui.FrameUpdates();
    apply();
    engine.Tick();  // the audit stops the program if the frame differs from a whole layout
    if (inPlace) {
      EXPECT_EQ(ui.FrameUpdates(), updates + 1);
    }
    EXPECT_TRUE(ui.FrameChanged());
    ExpectAsWholeLayout();
    for (const auto& c : cells)
      for (eng::Object* o : {c.mark, c.cross, c.dot})
        EXPECT_EQ(ui.ScreenRect(*o).w > 0, o->activeInHierarchy()) << o->name;
  }
}

TEST_F(UiRevisionTest, ChangesOutOfSightBuildNothingAndCopiesBelongToNobody) {
  eng::Object* hidden = canvas->CreateChild("hidden");
  eng::Image* inside = hidden->CreateChild("inside")->AddComponent<eng::Image>();
  hidden->SetActive(false);
  engine.Tick();
  const uint64_t builds = ui.FrameBuilds(), updates = ui.FrameUpdates();
  inside->color = eng::Color::Hex(0x102030);
  inside->gameObject()->rect.anchoredPosition = {5, 5};
  inside->gameObject()->SetActive(false);
  engine.Tick();
  EXPECT_EQ(ui.FrameUpdates(), updates + 1);
  EXPECT_FALSE(ui.FrameChanged());
  engine.Tick();
  EXPECT_EQ(ui.FrameBuilds(), builds + 1);

  // A copy of an object's rectangle is a plain value: changing it tells no object (the UI lays
  // out everything once and finds nothing new), and it outlives the object safely.
  eng::RectTransform copy = box->rect;
  engine.Destroy(box);
  engine.Tick();
  copy.sizeDelta = {1, 1};
  engine.Tick();
  EXPECT_EQ(ui.FrameBuilds(), builds + 3);
  EXPECT_FALSE(ui.FrameChanged());
}

TEST_F(UiRevisionTest, AnAnimationBuildsEveryFrameUntilItsLastPose) {
  const uint64_t builds = ui.FrameBuilds();
  animator->Play("pulse");
  engine.RunFrames(10);  // 0.1 s: the tween ends within these frames
  EXPECT_GE(ui.FrameBuilds(), builds + 6);
  const uint64_t ended = ui.FrameBuilds();
  const eng::DrawList last = ui.CurrentDrawList();
  engine.RunFrames(5);
  EXPECT_EQ(ui.FrameBuilds(), ended);
  EXPECT_TRUE(ui.CurrentDrawList() == last);
}

TEST_F(UiRevisionTest, AChangeThroughAMemberIsCaughtByTheAudit) {
  // A member of a drawn value changed in place is not seen; the audit stops the program.
  EXPECT_DEATH(
      {
        box->rect.sizeDelta.x = 400;
        engine.Tick();
      },
      "without a change the UI was told of");
}

}  // namespace
