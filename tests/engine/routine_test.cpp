// Routines on the virtual clock: exact resume frames, end with their owner, invokes.
#include <gtest/gtest.h>

#include "engine/engine.h"

namespace {

class Owner : public eng::Behaviour {
 public:
  std::vector<uint64_t> resumedAt;
  eng::Routine WaitThenMark(float seconds) {
    co_await eng::WaitSeconds{seconds};
    resumedAt.push_back(engine().FrameCount());
  }
  eng::Routine EveryFrame() {
    for (;;) {
      co_await eng::NextFrame{};
      resumedAt.push_back(engine().FrameCount());
    }
  }
  eng::Routine EveryFrameEnd() {
    for (;;) co_await eng::EndOfFrame{};
  }
  eng::Routine Throws() {
    co_await eng::NextFrame{};
    throw std::runtime_error("inside");
  }
};

TEST(Routines, ResumeOnExactlyTheFrameTheirWaitEnds) {
  struct Case {
    float seconds;
    uint64_t frame;  // frame (counted from 1) the routine resumes in, started in frame 1
  };
  // Waits round up to whole frames: 0.02 s is 1.2 frames, so 2, and resumes in frame 3; 0.1 s is 6
  // frames, so frame 7. A zero wait still yields until frame 2.
  for (Case c : {Case{0.02f, 3}, Case{0.1f, 7}, Case{1.25f, 76}, Case{0.0f, 2}, Case{0.3f, 19}}) {
    eng::Engine engine;
    auto* owner = engine.CreateRoot("o")->AddComponent<Owner>();
    engine.Tick();
    owner->StartRoutine("wait", owner->WaitThenMark(c.seconds));
    engine.RunFrames(100);
    ASSERT_EQ(owner->resumedAt.size(), 1u) << c.seconds;
    EXPECT_EQ(owner->resumedAt[0], c.frame) << c.seconds;
  }
}

// Timers count the frame's step in whole ticks; uneven steps must come through exactly.
TEST(Routines, TheFrameStepIsGivenInWholeTicks) {
  eng::Engine engine;
  int64_t sum = 0;
  for (int64_t step : {int64_t{1}, eng::Engine::kFrameTicks60, int64_t{33'333'334}, int64_t{7}}) {
    engine.Tick(step);
    EXPECT_EQ(engine.DeltaTicks(), step);
    sum += step;
  }
  EXPECT_EQ(engine.TimeTicks(), sum);
}

TEST(Routines, EndWithTheirOwnerAndWhenItsObjectIsDeactivated) {
  eng::Engine engine;
  eng::Object* obj = engine.CreateRoot("o");
  auto* owner = obj->AddComponent<Owner>();
  owner->StartRoutine("frames", owner->EveryFrame());
  engine.RunFrames(3);
  EXPECT_EQ(owner->resumedAt.size(), 3u);
  obj->SetActive(false);
  engine.RunFrames(3);
  EXPECT_EQ(owner->resumedAt.size(), 3u);
  // Deactivation drops the routine instead of pausing it, so a new one must be started after
  // reactivation.
  EXPECT_EQ(engine.RoutineCount(), 0u);

  obj->SetActive(true);
  owner->StartRoutine("frames", owner->EveryFrame());
  engine.Destroy(obj);
  engine.RunFrames(3);
  EXPECT_EQ(engine.RoutineCount(), 0u);
}

TEST(Routines, AnExceptionInARoutineIsLoggedWithItsName) {
  eng::Engine engine;
  auto* owner = engine.CreateRoot("o")->AddComponent<Owner>();
  owner->StartRoutine("waitAndBoom", owner->Throws());
  engine.RunFrames(2);
  EXPECT_TRUE(eng::Log::Contains("exception in routine Owner.waitAndBoom: inside"));
  EXPECT_EQ(engine.RoutineCount(), 0u);
}

TEST(Routines, InvokeRepeatingKeepsItsRateAndCancels) {
  eng::Engine engine;
  eng::Object* obj = engine.CreateRoot("o");
  auto* owner = obj->AddComponent<Owner>();
  int calls = 0;
  owner->InvokeRepeating("Check", 1, 1, [&] { ++calls; });
  // Calls fall at 1, 2 and 3 s. The extra half second keeps the check away from a boundary.
  engine.RunSeconds(3.5);
  EXPECT_EQ(calls, 3);
  EXPECT_TRUE(owner->IsInvoking("Check"));
  owner->CancelInvoke("Check");
  engine.RunSeconds(2);
  EXPECT_EQ(calls, 3);
}

}  // namespace

namespace {

// A host that sleeps between frames asks how long it may: a timer or a delayed destroy says when
// it is due, a routine waiting for the next frame keeps it awake, one at every frame's end does
// not, nothing waiting lets it sleep until input. Sleeping that long and ticking once lands the
// timer on time.
TEST(Routines, TheTimeUntilDueTellsAHostHowLongItMaySleep) {
  const int64_t second = eng::Engine::kTicksPerSecond;
  eng::Engine engine;
  auto* owner = engine.CreateRoot("o")->AddComponent<Owner>();
  engine.Tick();
  EXPECT_EQ(engine.TicksUntilDue(), -1);

  int calls = 0;
  owner->InvokeRepeating("Check", 1, 1, [&] { ++calls; });
  engine.Tick();
  const int64_t left = engine.TicksUntilDue();
  EXPECT_GT(left, second - eng::Engine::kFrameTicks60 - 1);
  EXPECT_LE(left, second);
  engine.Tick(left);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(engine.TicksUntilDue(), second);

  eng::Object* doomed = engine.CreateRoot("doomed");
  engine.Destroy(doomed, 0.25f);
  EXPECT_EQ(engine.TicksUntilDue(), second / 4);

  owner->StartRoutine("frame ends", owner->EveryFrameEnd());
  engine.Tick();
  EXPECT_EQ(engine.TicksUntilDue(), second / 4 - eng::Engine::kFrameTicks60);
  owner->StartRoutine("frames", owner->EveryFrame());
  EXPECT_EQ(engine.TicksUntilDue(), 0);
  owner->StopAllRoutines();
  engine.Tick();
  EXPECT_LE(engine.TicksUntilDue(), second / 4);
  EXPECT_GT(engine.TicksUntilDue(), 0);
}

}  // namespace
