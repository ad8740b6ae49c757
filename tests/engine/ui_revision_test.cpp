// Idle frames keep their layout and draw list; every kind of change to what is drawn is seen in
// the next frame; a change made behind the UI's back is caught by the audit.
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
  const std::vector<std::pair<const char*, std::function<void()>>> changes = {
      {"text", [&] { label->text = "6"; }},
      {"colour", [&] { image->color = eng::Color::Hex(0x3D6FE0); }},
      {"sprite", [&] { image->sprite = eng::Sprite::Make("s", 4, 4, 0xFF00FF00); }},
      {"position", [&] { box->rect.anchoredPosition = {120, 100}; }},
      {"size by compound", [&] { box->rect.sizeDelta = box->rect.sizeDelta + eng::Vec2{10, 0}; }},
      {"scale", [&] { box->rect.localScale = {2, 2}; }},
      {"hidden", [&] { box->SetActive(false); }},
      {"shown", [&] { box->SetActive(true); }},
      {"component off", [&] { image->enabled = false; }},
      {"component on", [&] { image->enabled = true; }},
      {"not interactable", [&] { button->interactable = false; }},
      {"group alpha", [&] { group->alpha = 0.5f; }},
      {"font size", [&] { label->fontSize *= 2; }},
      {"new object", [&] { box->CreateChild("extra")->AddComponent<eng::Image>(); }},
      {"moved last", [&] { box->GetChild(0)->SetAsLastSibling(); }},  // the label now draws over it
      {"destroyed", [&] { engine.Destroy(box->Find("extra")); }},
      {"screen", [&] { engine.screen().width = 432; }},
  };
  for (auto& [name, change] : changes) {
    SCOPED_TRACE(name);
    const eng::DrawList before = ui.CurrentDrawList();
    const uint64_t builds = ui.FrameBuilds();
    change();
    engine.Tick();
    EXPECT_EQ(ui.FrameBuilds(), builds + 1);
    EXPECT_TRUE(ui.FrameChanged());
    EXPECT_FALSE(ui.CurrentDrawList() == before);
    engine.Tick();  // and then idle again
    EXPECT_EQ(ui.FrameBuilds(), builds + 1);
  }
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
