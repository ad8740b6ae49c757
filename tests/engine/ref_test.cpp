// Handles to destroyed objects and components: they read as empty, and going through one never
// touches the gone target.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/engine.h"
#include "engine/log.h"

namespace {

class Follower : public eng::Behaviour {
 public:
  eng::Ref<eng::Object> target;
  int updates = 0;
  void Update() override {
    ++updates;
    target->name = "touched";  // a destroyed target: this Update fails, nothing else does
  }
};

TEST(Ref, AHandleToADestroyedTargetIsEmptyAndNeverDereferenced) {
  eng::Log::SetEchoLevel(eng::Log::Level::Error);
  eng::Engine engine;
  eng::Object* o = engine.CreateRoot("target");
  eng::Ref<eng::Object> handle(o);
  eng::Ref<eng::Component> component(o->AddComponent<Follower>());
  engine.Destroy(o);
  engine.Tick();
  EXPECT_FALSE(handle);
  EXPECT_EQ(handle.Get(), nullptr);
  EXPECT_FALSE(component);
#ifdef NDEBUG
  EXPECT_THROW((void)handle->name, std::logic_error);
  EXPECT_THROW((void)*handle, std::logic_error);
  EXPECT_THROW((void)eng::Ref<eng::Object>()->name, std::logic_error);
#else
  EXPECT_DEATH((void)handle->name, "empty Ref");
#endif
}

#ifdef NDEBUG
// In a release build the failure is one failed Update, logged, as any exception there is.
TEST(Ref, AnUpdateThroughAnEmptyHandleFailsAloneAndIsLogged) {
  eng::Log::SetEchoLevel(eng::Log::Level::Error);
  eng::Engine engine;
  eng::Object* gone = engine.CreateRoot("gone");
  auto* follower = engine.CreateRoot("follower")->AddComponent<Follower>();
  follower->target = gone;
  engine.Destroy(gone);
  engine.RunFrames(3);
  EXPECT_EQ(follower->updates, 3);  // every frame ran it; no frame stopped there
  EXPECT_TRUE(eng::Log::Contains("dereferenced an empty Ref"));
}
#endif

}  // namespace
