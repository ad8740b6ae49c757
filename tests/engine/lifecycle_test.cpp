// Lifecycle order, deferred destroy, weak handles and the error boundary.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/engine.h"

namespace {

// Records every lifecycle call as text in one list, so that the order of calls across objects can
// be compared whole. Probe writes through this global pointer, which the fixture aims at its own
// vector before any object exists. The tests clear the list between steps, so each comparison
// covers one step, and they use weak handles to tell when an object is really gone.
std::vector<std::string>* gCalls = nullptr;

class Probe : public eng::Behaviour {
 public:
  explicit Probe(std::string id) : id_(std::move(id)) {}
  void Awake() override { gCalls->push_back(id_ + ".Awake"); }
  void OnEnable() override { gCalls->push_back(id_ + ".OnEnable"); }
  void Start() override { gCalls->push_back(id_ + ".Start"); }
  void Update() override { gCalls->push_back(id_ + ".Update"); }
  void OnDisable() override { gCalls->push_back(id_ + ".OnDisable"); }
  void OnDestroy() override { gCalls->push_back(id_ + ".OnDestroy"); }

 private:
  std::string id_;
};

class LifecycleTest : public ::testing::Test {
 protected:
  // The engine is dropped first: its destroy hooks still record into calls.
  std::vector<std::string> calls;
  // The comma expression is there for its side effect: it sets gCalls during member
  // initialisation, before the engine is built.
  int setUp = (gCalls = &calls, 0);
  eng::Engine engine;
};

TEST_F(LifecycleTest, AwakeOfAllBeforeAnyStartAndStartBeforeUpdate) {
  engine.RegisterTemplate("T", [](eng::Object& root) {
    root.AddComponent<Probe>("a");
    root.CreateChild("child")->AddComponent<Probe>("b");
  });
  engine.Instantiate("T", nullptr);
  // Instantiate wakes and enables parent before child, object by object. Start is missing here
  // because it waits for the next frame.
  EXPECT_EQ(calls, (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
  calls.clear();
  engine.Tick();
  EXPECT_EQ(calls, (std::vector<std::string>{"a.Start", "b.Start", "a.Update", "b.Update"}));
}

TEST_F(LifecycleTest, InactiveObjectsWaitForActivationAndDestroyedOnesGetNothing) {
  eng::Object* root = engine.CreateRoot("root");
  // Switched off before the component is added, so even Awake is held back until activation.
  root->SetActive(false);
  root->AddComponent<Probe>("p");
  engine.Tick();
  EXPECT_TRUE(calls.empty());
  root->SetActive(true);
  engine.Tick();
  EXPECT_EQ(calls, (std::vector<std::string>{"p.Awake", "p.OnEnable", "p.Start", "p.Update"}));
  calls.clear();
  engine.Destroy(root);
  eng::Ref<eng::Object> ref(root);
  EXPECT_TRUE(ref);  // deferred to the end of the frame
  engine.Tick();
  EXPECT_FALSE(ref);
  // The destroyed object gets no Update in its last frame, just the two closing calls.
  EXPECT_EQ(calls, (std::vector<std::string>{"p.OnDisable", "p.OnDestroy"}));
  calls.clear();
  engine.Tick();
  EXPECT_TRUE(calls.empty());
}

TEST_F(LifecycleTest, DelayedDestroyKeepsTheObjectUntilItsTime) {
  eng::Object* root = engine.CreateRoot("panel");
  eng::Ref<eng::Object> ref(root);
  // The object must go in the frame that reaches the delay, not one later: at 60 frames a second,
  // 0.3 s is 18 frames.
  engine.Destroy(root, 0.3f);
  engine.RunFrames(17);  // 0.283 s
  EXPECT_TRUE(ref);
  engine.RunFrames(1);  // 0.3 s
  EXPECT_FALSE(ref);
}

class Thrower : public eng::Behaviour {
 public:
  int updates = 0;
  void Update() override {
    // Counted before the throw, so the tally shows that the call was made even though it failed.
    ++updates;
    throw std::runtime_error("boom");
  }
};

TEST_F(LifecycleTest, AnExceptionEndsOnlyThatCall) {
  auto* t = engine.CreateRoot("t")->AddComponent<Thrower>();
  engine.CreateRoot("p")->AddComponent<Probe>("p");
  engine.Tick();
  engine.Tick();
  // A failed Update does not disable the component: it is called again in the next frame and fails
  // again, which gives two errors.
  EXPECT_EQ(t->updates, 2);
  EXPECT_EQ(engine.ErrorCount(), 2u);
  EXPECT_TRUE(eng::Log::Contains("exception in Thrower.Update: boom"));
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "p.Update"), 2);
}

TEST_F(LifecycleTest, SceneLoadKeepsPersistentRootsOnly) {
  int builds = 0;
  engine.RegisterScene("Game", [&](eng::Engine& e) {
    ++builds;
    e.CreateRoot("Canvas")->AddComponent<Probe>("c");
  });
  engine.LoadSceneNow("Game");
  eng::Object* keep = engine.CreateRoot("AdsManager");
  engine.DontDestroyOnLoad(keep);
  // The rebuilt scene has a root of the same name, so Find alone could not show that the old one
  // went. The handle can.
  eng::Ref<eng::Object> old(engine.Find("Canvas"));
  engine.LoadScene("Game");
  engine.Tick();
  EXPECT_EQ(builds, 2);
  EXPECT_FALSE(old);
  EXPECT_NE(engine.Find("Canvas"), nullptr);
  EXPECT_EQ(engine.Find("AdsManager"), keep);
}

TEST(EngineFind, PathsStartAtAnyObjectAndChildOrderHolds) {
  eng::Engine engine;
  eng::Object* canvas = engine.CreateRoot("Canvas");
  eng::Object* menu = canvas->CreateChild("MainMenu_UI");
  // Inactive on purpose: a path must find an object whether or not it is active.
  menu->CreateChild("playButton")->SetActive(false);
  EXPECT_EQ(engine.Find("MainMenu_UI/playButton"), menu->GetChild(0));
  EXPECT_EQ(engine.Find("Canvas/MainMenu_UI"), menu);
  EXPECT_EQ(engine.Find("nothing"), nullptr);
  EXPECT_THROW(menu->GetChild(1), std::out_of_range);
}

}  // namespace
