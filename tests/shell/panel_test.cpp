// The shared panel pattern: one live instance, the main canvas lookup and the close shapes.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/engine.h"
#include "engine/text.h"
#include "platform/screen_reader.h"
#include "shell/game_over_ui.h"
#include "shell/help_ui.h"
#include "shell/panel.h"

namespace {

using tess::GameOver_UI;
using tess::Help_UI;

// A panel whose template the test controls.
class Probe_UI : public tess::Panel<Probe_UI> {
 public:
  // Show() builds the panel from whatever template is registered under this path, so a test can
  // swap the template by registering another one.
  static constexpr const char* kTemplatePath = "Prefabs/Probe";
  eng::Ref<eng::Animator> anim;
  // This and the next two methods let a test trigger each close shape of Panel directly: at once,
  // after an animation, and while opening another panel.
  void CloseNow() { CloseImmediately(false); }
  void CloseWithPop() { CloseAnimated(anim.Get(), tess::kPopUpCloseState, tess::kPopUpCloseDelay); }
  void CloseToHelp() { CloseNavigating<Help_UI>(); }
  // Tells a panel that has merely been built (0) from one whose first frame has run (1).
  int starts = 0;
  std::string titleAtStart;  // written into the heading by Start, as list panels do
  void Start() override {
    ++starts;
    // Child 0 is the heading only because the template creates it before the row; swapping the two
    // would write the title elsewhere.
    if (!titleAtStart.empty()) gameObject()->GetChild(0)->GetComponent<eng::Text>()->text = titleAtStart;
  }
};

class PanelTest : public ::testing::Test {
 protected:
  // Templates are registered here because Show() needs them in place, and each test gets a new
  // engine.
  PanelTest() {
    GameOver_UI::RegisterTemplate(engine);
    Help_UI::RegisterTemplate(engine);
    engine.RegisterTemplate(Probe_UI::kTemplatePath, [](eng::Object& root) {
      auto* p = root.AddComponent<Probe_UI>();
      // A heading, and deeper a row with a label of the same name that is not the title.
      root.CreateChild("title")->AddComponent<eng::Text>();
      root.CreateChild("row")->CreateChild("title")->AddComponent<eng::Text>()->text = "a row's label";
      p->anim = root.AddComponent<eng::Animator>();
      // This has to be the state that CloseWithPop plays; the delay test compares it with
      // `current`.
      p->anim->states["PopUpAnim2"] = {{{0.3f, {0.9f, 0.9f}, 0, {0, 0}}}, false};
    });
  }
  eng::Object* MakeCanvas(const char* name, const char* tag) {
    eng::Object* o = engine.CreateRoot(name);
    o->tag = tag;
    o->AddComponent<eng::Canvas>();
    return o;
  }
  eng::Engine engine;
};

TEST_F(PanelTest, ShowTwiceGivesOnePanel) {
  MakeCanvas("Canvas", "mainCanvas");
  GameOver_UI* first = GameOver_UI::Show();
  GameOver_UI* second = GameOver_UI::Show();
  EXPECT_EQ(first, second);
  // Equal pointers alone wouldn't reveal a second copy left in the scene, so the components are
  // counted too.
  EXPECT_EQ(engine.FindComponents<GameOver_UI>(true).size(), 1u);
  EXPECT_EQ(GameOver_UI::instance.Get(), first);
}

TEST_F(PanelTest, AfterAnImmediateCloseShowBuildsAFreshPanel) {
  MakeCanvas("Canvas", "mainCanvas");
  GameOver_UI* first = GameOver_UI::Show();
  // After the Tick that destroys the panel, `first` dangles and must not be used. The Ref can
  // still be asked, because it turns empty.
  eng::Ref<eng::Object> firstObject(first->gameObject());
  first->OnBackButtonPressed();
  // Same frame: the doomed panel is not handed out again.
  GameOver_UI* second = GameOver_UI::Show();
  // Destruction waits for the Tick, so both panels exist at this moment and their addresses can't
  // coincide.
  EXPECT_NE(second, first);
  engine.Tick();
  EXPECT_FALSE(firstObject);
  EXPECT_EQ(GameOver_UI::instance.Get(), second);
  second->OnBackButtonPressed();
  engine.Tick();
  EXPECT_FALSE(GameOver_UI::instance);
  GameOver_UI* third = GameOver_UI::Show();
  ASSERT_NE(third, nullptr);
  EXPECT_EQ(engine.FindComponents<GameOver_UI>(true).size(), 1u);
}

// Each animated close keeps its panel (and the instance) on screen for exactly its delay.
TEST_F(PanelTest, AnimatedClosesLastTheirDelayAndShowMeanwhileReturnsTheClosingPanel) {
  MakeCanvas("Canvas", "mainCanvas");
  // Panels are held as plain Behaviours so that one loop can serve different classes. `close`
  // casts back without a check, so `open` and `close` in a row must name the same class.
  struct Case {
    const char* what;
    std::function<eng::Behaviour*()> open;
    std::function<void(eng::Behaviour*)> close;
    std::function<eng::Behaviour*()> instance;
    double delay;
  };
  const Case cases[] = {
      {"PopUpAnim2", [] { return Probe_UI::Show(); },
       [](eng::Behaviour* b) { static_cast<Probe_UI*>(b)->CloseWithPop(); },
       [] { return Probe_UI::instance.Get(); }, 0.3},
      {"Settings Panel 0", [] { return Help_UI::Show(); },
       [](eng::Behaviour* b) { static_cast<Help_UI*>(b)->OnBackButtonPressed(); },
       [] { return Help_UI::instance.Get(); }, 0.1667},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    eng::Behaviour* panel = c.open();
    eng::Ref<eng::Object> panelObject(panel->gameObject());
    engine.Tick();
    const int64_t closedAt = engine.TimeTicks();
    c.close(panel);
    auto* anim = panel->gameObject()->GetComponentInChildren<eng::Animator>(true);
    ASSERT_NE(anim, nullptr);
    EXPECT_EQ(anim->current, c.what);
    // Ticks are nanoseconds, and the added 0.5 rounds to the nearest one: 0.1667 s becomes
    // 166,700,000.
    const int64_t due = closedAt + static_cast<int64_t>(c.delay * 1e9 + 0.5);
    // Runs while one more frame would still fall short of the due time; the Tick after the loop
    // then crosses it. For 0.1667 s, ten frames come to about 166.67 million ticks, just short, so
    // the panel must survive ten and be gone after the eleventh.
    while (engine.TimeTicks() + eng::Engine::kFrameTicks60 < due) {
      engine.Tick();
      ASSERT_EQ(c.instance(), panel) << "gone early at " << engine.Time();
      EXPECT_EQ(c.open(), panel);  // Show() in the window returns the closing panel
    }
    engine.Tick();
    EXPECT_EQ(c.instance(), nullptr) << "still there at " << engine.Time();
    EXPECT_FALSE(panelObject);
    ASSERT_NE(c.open(), nullptr);
  }
}

// A screen reader hears a panel's title once, when the panel has started, and never hears a
// panel that gave way at once.
TEST_F(PanelTest, APanelsTitleIsSpokenOnceItHasStarted) {
  MakeCanvas("Canvas", "mainCanvas");
  std::vector<std::string> heard;
  // Replaces the voice with a recorder, so the test sees the spoken texts and their order.
  plat::ScreenReader::Of(engine).SetVoice([&](const std::string& text) { heard.push_back(text); });
  Probe_UI* probe = Probe_UI::Show();
  // Set between Show() and the first frame, this reaches the heading only in Start. A title read
  // any earlier would miss it.
  probe->titleAtStart = "First Steps";
  EXPECT_EQ(heard, std::vector<std::string>{}) << "nothing before its Start";
  engine.RunFrames(3);
  EXPECT_EQ(heard, std::vector<std::string>{"First Steps"}) << "the heading, not the deeper label";
  probe->CloseNow();
  engine.Tick();

  heard.clear();
  // The panel is closed before any frame runs, so it never starts and has nothing to announce.
  GameOver_UI::Show()->OnBackButtonPressed();
  engine.RunFrames(2);
  EXPECT_EQ(heard, std::vector<std::string>{}) << "closed in the frame it opened";
  // The same panel left open does speak, so the silence above comes from the early close.
  GameOver_UI::Show();
  engine.RunFrames(2);
  EXPECT_EQ(heard, std::vector<std::string>{"Game Over"});
}

TEST_F(PanelTest, NavigatingCloseOpensTheNextPanelFirst) {
  MakeCanvas("Canvas", "mainCanvas");
  Probe_UI* probe = Probe_UI::Show();
  eng::Ref<eng::Object> probeObject(probe->gameObject());
  probe->CloseToHelp();
  // Checked before any Tick: the next panel opens inside the close call itself, while the old one
  // goes with the following frame.
  ASSERT_TRUE(Help_UI::instance);
  engine.Tick();
  EXPECT_FALSE(probeObject);
  EXPECT_TRUE(Help_UI::instance);
}

TEST_F(PanelTest, MainCanvasIsTheFirstActiveTaggedCanvas) {
  // The decoys come first on purpose: the tag without a Canvas, a tagged but inactive canvas, and
  // a canvas with another tag. After them, two candidates qualify and the earlier one must win.
  eng::Object* taggedButNoCanvas = engine.CreateRoot("NotACanvas");
  taggedButNoCanvas->tag = "mainCanvas";
  eng::Object* inactive = MakeCanvas("Hidden", "mainCanvas");
  inactive->SetActive(false);
  MakeCanvas("Board", "gameCanvas");
  eng::Object* first = MakeCanvas("Main", "mainCanvas");
  MakeCanvas("Main2", "mainCanvas");
  EXPECT_EQ(tess::FindMainCanvas(engine), first);
  EXPECT_EQ(GameOver_UI::Show()->gameObject()->Parent(), first);
}

TEST_F(PanelTest, WithoutATaggedCanvasThePanelIsStillBuiltAtTheRoot) {
  MakeCanvas("Board", "gameCanvas");
  GameOver_UI* panel = GameOver_UI::Show();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->gameObject()->Parent(), nullptr);
}

TEST_F(PanelTest, SetUpRunsAfterTheCallersCode) {
  MakeCanvas("Canvas", "mainCanvas");
  Probe_UI* panel = Probe_UI::Show();
  // Show() returns before Start has run, which gives the caller time to fill in fields that Start
  // reads.
  EXPECT_EQ(panel->starts, 0);
  engine.Tick();
  EXPECT_EQ(panel->starts, 1);
}

TEST_F(PanelTest, ATemplateWithoutItsPanelClassFailsAndLeavesNothing) {
  // Registering the path again replaces the fixture's template with one that never adds a
  // Probe_UI.
  engine.RegisterTemplate(Probe_UI::kTemplatePath, [](eng::Object& root) { root.CreateChild("x"); });
  EXPECT_THROW(Probe_UI::Show(), std::runtime_error);
  engine.Tick();
  // This test makes no canvas, so any root found here would be left over from the failed Show().
  EXPECT_TRUE(engine.Roots().empty());
  EXPECT_FALSE(Probe_UI::instance);
}

TEST_F(PanelTest, ASceneReloadLeavesNoStaleInstance) {
  engine.RegisterScene("Game", [](eng::Engine& e) {
    eng::Object* c = e.CreateRoot("Canvas");
    c->tag = "mainCanvas";
    c->AddComponent<eng::Canvas>();
  });
  engine.LoadSceneNow("Game");
  GameOver_UI* before = GameOver_UI::Show();
  // Unlike LoadSceneNow, this reload takes effect during the next Tick. From then on `before`
  // dangles, and only the instance reference can be checked.
  engine.LoadScene("Game");
  engine.Tick();
  EXPECT_FALSE(GameOver_UI::instance);
  GameOver_UI* after = GameOver_UI::Show();
  ASSERT_NE(after, nullptr);
  // The parent must be the canvas built by the reload, not the one that went with the old scene.
  EXPECT_EQ(after->gameObject()->Parent(), tess::FindMainCanvas(engine));
  (void)before;
}

}  // namespace
