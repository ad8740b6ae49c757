// What happens within one frame when a behaviour's Update asks for it: a destroy takes effect at
// the end of that frame, and a routine started there first resumes in a later frame.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/engine.h"

namespace {

// Notes frame numbers from inside Update and compares them with the engine's count after Tick or
// RunFrames. Destroyer removes another object, which the test watches through a Ref; Starter
// launches a routine that notes when it resumes.
class Destroyer : public eng::Behaviour {
 public:
  eng::Ref<eng::Object> victim;
  // Zero means not asked yet, which also limits the request to one frame.
  uint64_t askedInFrame = 0;
  void Update() override {
    if (askedInFrame == 0 && victim) {
      askedInFrame = engine().FrameCount();
      engine().Destroy(victim.Get());
    }
  }
};

class Counter : public eng::Behaviour {
 public:
  std::vector<uint64_t> updates;
  void Update() override { updates.push_back(engine().FrameCount()); }
};

TEST(FrameOrder, ADestroyAskedForInUpdateHappensAtTheEndOfThatFrame) {
  eng::Engine engine;
  eng::Object* victim = engine.CreateRoot("victim");
  auto* counter = victim->AddComponent<Counter>();
  auto* destroyer = engine.CreateRoot("destroyer")->AddComponent<Destroyer>();
  eng::Ref<eng::Object> watch(victim);
  engine.Tick();  // Start
  // Set only after the first tick, so the request falls in the second.
  destroyer->victim = victim;
  engine.Tick();
  // Ties the request to the tick just run; otherwise the check below could pass a frame late.
  ASSERT_EQ(destroyer->askedInFrame, engine.FrameCount());
  EXPECT_FALSE(watch) << "still there after the frame in which its destroy was asked for";
  (void)counter;
}

class Starter : public eng::Behaviour {
 public:
  uint64_t startedIn = 0;
  std::vector<uint64_t> resumedIn;
  bool zeroWait = false;
  eng::Routine Body() {
    if (zeroWait)
      co_await eng::WaitSeconds{0};
    else
      co_await eng::NextFrame{};
    resumedIn.push_back(engine().FrameCount());
  }
  void Update() override {
    if (startedIn) return;
    startedIn = engine().FrameCount();
    StartRoutine("body", Body());
  }
};

TEST(FrameOrder, ARoutineStartedInUpdateResumesInTheNextFrame) {
  for (bool zeroWait : {false, true}) {
    SCOPED_TRACE(zeroWait ? "WaitSeconds{0}" : "NextFrame");
    eng::Engine engine;
    auto* starter = engine.CreateRoot("s")->AddComponent<Starter>();
    starter->zeroWait = zeroWait;
    // Four frames leave room for a late resume to show up as a wrong number.
    engine.RunFrames(4);
    ASSERT_NE(starter->startedIn, 0u);
    ASSERT_EQ(starter->resumedIn.size(), 1u);
    EXPECT_EQ(starter->resumedIn[0], starter->startedIn + 1);
  }
}

// Behaviours of classes with no Update of their own drop out of the frame's updates; those with
// one keep creation order through destroys, inactive spells and behaviours added later.
class Logged : public eng::Behaviour {
 public:
  std::vector<std::string>* log = nullptr;
  void Update() override { log->push_back(gameObject()->name); }
};
class LoggedToo : public Logged {};  // the Update it inherits is still its own
class Quiet : public eng::Behaviour {
 public:
  int pauses = 0;
  void OnApplicationPause(bool) override { ++pauses; }
};

TEST(FrameOrder, OnlyBehavioursWithAnUpdateAreUpdatedInCreationOrder) {
  eng::Engine engine;
  std::vector<std::string> log;
  auto add = [&](const char* name, auto* tag) {
    using T = std::remove_pointer_t<decltype(tag)>;
    auto* b = engine.CreateRoot(name)->AddComponent<T>();
    if constexpr (std::is_base_of_v<Logged, T>) b->log = &log;
    return b;
  };
  add("a", static_cast<Logged*>(nullptr));
  auto* quiet = add("q", static_cast<Quiet*>(nullptr));
  auto* b = add("b", static_cast<LoggedToo*>(nullptr));
  add("c", static_cast<Logged*>(nullptr));
  b->gameObject()->SetActive(false);
  struct Frame {
    std::function<void()> before;
    std::vector<std::string> updated;
  };
  const Frame frames[] = {
      {[] {}, {"a", "c"}},
      {[&] { engine.Destroy(engine.Find("a")); }, {"c"}},  // one going is no longer updated
      {[&] { b->gameObject()->SetActive(true); }, {"b", "c"}},
      {[&] { add("d", static_cast<Logged*>(nullptr)); add("q2", static_cast<Quiet*>(nullptr)); }, {"b", "c", "d"}},
      {[] {}, {"b", "c", "d"}},
  };
  for (size_t i = 0; i < std::size(frames); ++i) {
    SCOPED_TRACE("frame " + std::to_string(i));
    frames[i].before();
    log.clear();
    engine.Tick();
    EXPECT_EQ(log, frames[i].updated);
  }
  engine.SetApplicationPaused(true);
  EXPECT_EQ(quiet->pauses, 1) << "a behaviour left out of the updates still hears the app's pause";
}

}  // namespace
