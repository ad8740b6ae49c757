// Lifecycle calls and handlers that change the tree they are called from: components added
// in Awake, objects made in OnDestroy, objects made elsewhere while a template is built, and a
// scene replaced at once from inside a frame.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/engine.h"
#include "engine/ui_components.h"
#include "engine/ui_system.h"

namespace {

// Behaviours here create components and objects, or replace the scene, from inside the very calls
// the engine is making on them. Counted tallies its lifecycle calls into a Counts held by the
// test, and the other behaviours provoke the change. Each test then compares the tallies with
// exact numbers, so that a missed call and a repeated call both fail. The last two tests replace
// the scene from a running frame and from a button listener, and check what still runs afterwards.
struct Counts {
  int awakes = 0, starts = 0, updates = 0, destroys = 0;
};

// Several instances may share one Counts, so a tally is the sum over them. The pointer is not
// owned.
class Counted : public eng::Behaviour {
 public:
  explicit Counted(Counts* counts) : counts_(counts) {}
  void Awake() override { ++counts_->awakes; }
  void Start() override { ++counts_->starts; }
  void Update() override { ++counts_->updates; }
  void OnDestroy() override { ++counts_->destroys; }

 private:
  Counts* counts_;
};

// Adds enough components to its own object in Awake that the component list must grow.
class Grower : public eng::Behaviour {
 public:
  explicit Grower(Counts* added) : added_(added) {}
  void Awake() override {
    for (int i = 0; i < 16; ++i) gameObject()->AddComponent<eng::Image>();
    // Added last, behind the sixteen images, so its Awake count tells whether the end of the grown
    // list was reached.
    gameObject()->AddComponent<Counted>(added_);
  }

 private:
  Counts* added_;
};

TEST(LifecycleReentry, AwakeMayAddComponentsToItsOwnObject) {
  eng::Engine engine;
  Counts added, tail;
  engine.RegisterTemplate("T", [&](eng::Object& root) {
    root.AddComponent<Grower>(&added);
    // Sits after Grower in the list, so a walk upset by the additions made in Grower's Awake would
    // skip it or wake it twice.
    root.AddComponent<Counted>(&tail);
  });
  engine.Instantiate("T", nullptr);
  engine.Tick();
  EXPECT_EQ(added.awakes, 1);
  EXPECT_EQ(tail.awakes, 1);
  EXPECT_EQ(added.updates, 1);
  EXPECT_EQ(tail.updates, 1);
}

// Makes siblings under its (dying) parent as it is destroyed.
class Spawner : public eng::Behaviour {
 public:
  explicit Spawner(Counts* spawned) : spawned_(spawned) {}
  void OnDestroy() override {
    for (int i = 0; i < 16; ++i)
      gameObject()->Parent()->CreateChild("late")->AddComponent<Counted>(spawned_);
    gameObject()->AddComponent<Counted>(spawned_);
  }

 private:
  Counts* spawned_;
};

TEST(LifecycleReentry, ObjectsMadeWhileTheirParentIsDestroyedGoWithIt) {
  eng::Engine engine;
  Counts spawned;
  eng::Object* root = engine.CreateRoot("root");
  root->CreateChild("a")->AddComponent<Spawner>(&spawned);
  // Only marks the tree. The first Tick carries out the destruction, during which Spawner adds its
  // objects.
  engine.Destroy(root);
  engine.Tick();
  engine.Tick();  // nothing of the old tree may be updated
  EXPECT_EQ(engine.Find("root"), nullptr);
  // Sixteen siblings plus the one component on the dying object itself make 17, and each one woken
  // must also be destroyed.
  EXPECT_EQ(spawned.awakes, 17);
  EXPECT_EQ(spawned.destroys, 17);
  EXPECT_EQ(spawned.updates, 0);
}

TEST(LifecycleReentry, ObjectsATemplateMakesOutsideItsOwnTreeAreWokenToo) {
  eng::Engine engine;
  Counts elsewhere, nested;
  eng::Object* hud = engine.CreateRoot("hud");
  engine.RegisterTemplate("Inner", [&](eng::Object& root) { root.AddComponent<Counted>(&nested); });
  engine.RegisterTemplate("Outer", [&](eng::Object& root) {
    // Three ways to reach outside the template's tree: a new root, a component on an object that
    // already exists, and a nested template placed under that object.
    root.engine().CreateRoot("sideRoot")->AddComponent<Counted>(&elsewhere);
    hud->AddComponent<Counted>(&elsewhere);
    root.engine().Instantiate("Inner", hud);
  });
  engine.Instantiate("Outer", nullptr);
  EXPECT_EQ(elsewhere.awakes, 2);
  EXPECT_EQ(nested.awakes, 1);
  engine.Tick();
  EXPECT_EQ(elsewhere.starts, 2);
  EXPECT_EQ(nested.updates, 1);
}

// Replaces the scene at once from inside its own frame, then fails.
class Reloader : public eng::Behaviour {
 public:
  bool fromRoutine = false;
  std::string ClassName() const override { return "Reloader"; }
  void Update() override {
    if (fromRoutine) return;
    // This component belongs to the scene being replaced, so nothing after this call touches a
    // member.
    engine().LoadSceneNow("Other");
    throw std::runtime_error("after the reload");
  }
  void Start() override {
    if (!fromRoutine) return;
    // The lambda captures nothing and takes the engine as a parameter. Parameters are kept in the
    // coroutine's own frame, while captures would die with the temporary lambda at the end of this
    // statement.
    StartRoutine("waitAndReload", [](eng::Engine& e) -> eng::Routine {
      co_await eng::NextFrame{};
      e.LoadSceneNow("Other");
      throw std::runtime_error("after the reload");
    }(engine()));
  }
};

TEST(LifecycleReentry, ASceneReplacedAtOnceFromInsideAFrameEndsItsCallersCleanly) {
  for (bool fromRoutine : {false, true}) {
    SCOPED_TRACE(fromRoutine ? "routine" : "update");
    eng::Engine engine;
    engine.RegisterScene("Game", [&](eng::Engine& e) {
      // The flag is set after AddComponent returns, which is early enough: Start and Update first
      // run in a later frame.
      e.CreateRoot("reloader")->AddComponent<Reloader>()->fromRoutine = fromRoutine;
    });
    engine.RegisterScene("Other", [](eng::Engine& e) { e.CreateRoot("other"); });
    engine.LoadSceneNow("Game");
    engine.RunFrames(3);
    EXPECT_EQ(engine.ActiveSceneName(), "Other");
    // Three frames ran but the reloader went with its scene, so it threw once and not once per
    // frame.
    EXPECT_EQ(engine.ErrorCount(), 1u);
    EXPECT_TRUE(eng::Log::Contains("after the reload"));
  }
}

TEST(LifecycleReentry, AButtonWhoseReleaseReplacesTheSceneAtOnceDoesNotClick) {
  eng::Engine engine;
  engine.screen().width = 1080;
  engine.screen().height = 1920;
  eng::UiSystem& ui = eng::UiSystem::Install(engine);
  int clicks = 0, otherBuilds = 0;
  engine.RegisterScene("Game", [&](eng::Engine& e) {
    eng::Object* canvas = e.CreateRoot("Canvas");
    canvas->AddComponent<eng::Canvas>();
    eng::Object* back = canvas->CreateChild("backButton");
    back->AddComponent<eng::Image>();
    auto* button = back->AddComponent<eng::Button>();
    // Listeners run in the order added, so the reload happens before the second release listener
    // and before the click.
    button->onRelease.Add("T.reload", [&] { e.LoadSceneNow("Other"); });
    button->onRelease.Add("T.afterReload", [&] { ++clicks; });
    button->onClick.Add("T.click", [&] { ++clicks; });
    back->AddComponent<eng::PointerReceiver>();
  });
  engine.RegisterScene("Other", [&](eng::Engine& e) {
    ++otherBuilds;
    e.CreateRoot("other");
  });
  engine.LoadSceneNow("Game");
  eng::Vec2 centre{540, 960};
  ui.PointerDown(centre);
  engine.Tick();
  ui.PointerUp(centre);
  engine.Tick();
  // Proves that the release did reach the button, so the zero clicks below do not come from a
  // missed press.
  EXPECT_EQ(otherBuilds, 1);
  EXPECT_EQ(clicks, 0);  // the listeners of a button that is gone are not called
  EXPECT_EQ(engine.ErrorCount(), 0u);
}

}  // namespace
