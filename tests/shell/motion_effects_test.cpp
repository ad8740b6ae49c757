// The three motion effects over time on the virtual clock: the pulse, the colour swing and
// the slide to the centre.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/animator.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/ui_components.h"
#include "engine/ui_system.h"
#include "shell/arrow_animation_script.h"
#include "shell/bring_image_to_center.h"
#include "shell/color_lerp.h"

namespace tess::testing {
namespace {

// Runs the pulse, the colour swing and the slide on the engine's virtual clock and samples scale,
// colour and position at chosen moments. A test puts an object with one effect under the shared
// canvas, ticks once so that the effect starts, stores that time in `start`, and steps on with
// RunTo. The reduced-motion tests repeat this with a static Animator flag turned on. Both that
// flag and the puzzle-size hook outlive a single test, so they have to be put back.
class MotionTest : public ::testing::Test {
 protected:
  eng::Engine engine;
  eng::Object* canvas = nullptr;
  void SetUp() override {
    eng::UiSystem::Install(engine);
    engine.screen().SetSize(1080, 1920);
    canvas = engine.CreateRoot("Canvas");
    canvas->AddComponent<eng::Canvas>();
    canvas->rect.Stretch();
  }
  // Runs to `seconds` after the effect's start (which is the first frame).
  void RunTo(double seconds) {
    while (engine.Time() < start + seconds - 1e-9) engine.Tick();
  }
  // Each test sets this right after the first Tick; left at 0, RunTo would count from the engine's
  // own zero. RunTo only moves forward, so the sample times must rise.
  double start = 0;
};

TEST_F(MotionTest, AnArrowPulsesTo125AndBackEverySecondWhileShown) {
  eng::Object* arrow = canvas->CreateChild("arrow");
  arrow->AddComponent<ArrowAnimationScript>();
  engine.Tick();
  start = engine.Time();
  const struct {
    double at;
    float scale;
  } samples[] = {{0.25, 1.125f}, {0.5, 1.25f}, {0.75, 1.125f}, {1.0, 1.0f}, {1.5, 1.25f}, {2.0, 1.0f}};
  // The scale climbs evenly by 0.25 in half a second and falls back in the next half: at 0.25 s it
  // is 1 + 0.5 * 0.25 = 1.125. One frame changes it by about 0.008, so the 0.03 tolerance allows
  // for a few frames.
  for (const auto& s : samples) {
    RunTo(s.at);
    EXPECT_NEAR(arrow->rect.localScale.x, s.scale, 0.03) << "at " << s.at;
    EXPECT_FLOAT_EQ(arrow->rect.localScale.x, arrow->rect.localScale.y);
  }
  // Hidden at 2.2 s: it keeps the scale it had, and comes back on the next whole beat.
  RunTo(2.2);
  // At 2.2 s the scale is about 1.1, neither end of the pulse, so a reset to either end would
  // show.
  arrow->SetActive(false);
  const float held = arrow->rect.localScale.x;
  RunTo(3.4);
  EXPECT_FLOAT_EQ(arrow->rect.localScale.x, held);
  // The beat goes on counting while the arrow is hidden. Shown again at 3.4 s, it waits for 4.0 s,
  // so 3.9 s still has the held scale and 4.5 s is the next peak.
  arrow->SetActive(true);
  RunTo(3.9);
  EXPECT_FLOAT_EQ(arrow->rect.localScale.x, held) << "no pulse before the next beat";
  RunTo(4.5);
  EXPECT_NEAR(arrow->rect.localScale.x, 1.25f, 0.03);
}

TEST_F(MotionTest, AColourReachesItsHighlightIn075SecondsAndComesBack) {
  eng::Object* o = canvas->CreateChild("swing");
  auto* image = o->AddComponent<eng::Image>();
  image->color = {1, 0, 0, 1};
  auto* swing = o->AddComponent<ColorLerp>();
  // Red and blue share no channel, so `r` falling and `b` rising can be checked separately.
  swing->color1 = {1, 0, 0, 1};
  swing->color2 = {0, 0, 1, 1};
  engine.Tick();
  start = engine.Time();
  RunTo(0.3);
  EXPECT_GT(image->color.b, 0.2f);  // on its way, faster than a straight line
  EXPECT_LT(image->color.b, 1.0f);
  // The turning points are 0.75 s apart. The samples at 0.78, 1.53 and 2.28 s each sit 0.03 s,
  // about two frames, past one of them.
  RunTo(0.78);
  EXPECT_NEAR(image->color.b, 1, 0.05);
  EXPECT_NEAR(image->color.r, 0, 0.05);
  RunTo(1.53);
  EXPECT_NEAR(image->color.r, 1, 0.05);
  EXPECT_NEAR(image->color.b, 0, 0.05);
  RunTo(2.28);
  EXPECT_NEAR(image->color.b, 1, 0.05);
}

TEST_F(MotionTest, AnImageLeavesItsContainerAndSlidesToTheCentre) {
  for (int side : {5, 25}) {
    SCOPED_TRACE(side);
    // This static hook tells the effect the puzzle size, which decides how close to the centre it
    // stops: within 0.35 for 25 and 0.001 for 5.
    BringImageToCenter::currentPuzzleSize = [side] { return side; };
    eng::Object* holder = canvas->CreateChild("holder");
    holder->rect.Place({0.5f, 0.5f}, {0, 0}, {1080, 1080});
    eng::Object* box = holder->CreateChild("box");
    box->rect.Place({0.5f, 0.5f}, {100, 0}, {600, 600});
    eng::Object* image = box->CreateChild("image");
    image->rect.Place({0.5f, 0.5f}, {300, 40}, {200, 200});
    image->AddComponent<BringImageToCenter>();
    engine.Tick();  // start: moved under the holder, at the same place on screen
    ASSERT_EQ(image->Parent(), holder);
    // Seen from the holder, the box's offset adds to the image's own: 100 + 300 = 400 across and 0
    // + 40 = 40 up.
    EXPECT_NEAR(image->rect.anchoredPosition.x, 400, 0.01);
    EXPECT_NEAR(image->rect.anchoredPosition.y, 40, 0.01);
    engine.Tick();
    engine.Tick();  // the routine waits out two frame ends, then moves once a frame
    const float x0 = image->rect.anchoredPosition.x;
    engine.Tick();
    // Each frame takes 3/60, or 5 percent, off the distance that is left, so 400 would become 380.
    // Only x moves.
    EXPECT_NEAR(image->rect.anchoredPosition.x, x0 * (1 - 3.0f / 60), 0.01);
    EXPECT_FLOAT_EQ(image->rect.anchoredPosition.y, 40);
    // From 400, shrinking by 5 percent a frame gets below 0.001 after roughly 250 frames, a little
    // over 4 s, so 10 s is ample for both sizes.
    engine.RunSeconds(10);
    const float tolerance = side == 25 ? 0.35f : 0.001f;
    EXPECT_LE(std::fabs(image->rect.anchoredPosition.x), tolerance);
    // The last step began above the tolerance and took off 5 percent, so the result can't be below
    // 0.95 times it: for 0.35 that is 0.3325.
    EXPECT_GT(std::fabs(image->rect.anchoredPosition.x), tolerance * (1 - 3.0f / 60) - 1e-6f)
        << "it stops where it reached the tolerance, not at 0";
    engine.Destroy(holder);
    engine.Tick();
  }
  // The hook is static and would otherwise stay set for later tests.
  BringImageToCenter::currentPuzzleSize = nullptr;
}

TEST_F(MotionTest, AnImageWithNothingToMoveToStaysWhereItIs) {
  // The image's parent is a root, so there is no holder to move to; the effect must log that and
  // leave the image alone.
  eng::Object* root = engine.CreateRoot("lonely");
  eng::Object* image = root->CreateChild("image");
  image->rect.anchoredPosition = {300, 0};
  image->AddComponent<BringImageToCenter>();
  engine.RunFrames(10);
  EXPECT_EQ(image->Parent(), root);
  EXPECT_EQ(image->rect.anchoredPosition.x, 300);
  EXPECT_TRUE(eng::Log::Contains("has no grandparent"));
}

// With reduced motion every effect keeps its fade and loses its movement.
class ReducedMotionTest : public MotionTest {
 protected:
  void SetUp() override {
    MotionTest::SetUp();
    eng::Animator::reducedMotion = true;
  }
  // TearDown runs even after a failed check, so the static flag can't leak into tests that expect
  // full motion.
  void TearDown() override { eng::Animator::reducedMotion = false; }
};

TEST_F(ReducedMotionTest, AnArrowFadesInsteadOfGrowing) {
  eng::Object* arrow = canvas->CreateChild("arrow");
  auto* image = arrow->AddComponent<eng::Image>();
  image->color = {0.2f, 0.4f, 0.6f, 1};
  arrow->AddComponent<ArrowAnimationScript>();
  engine.Tick();
  start = engine.Time();
  // The timing is that of the growing pulse, with alpha in place of scale. 0.725 lies halfway
  // between 1 and a kFaded of about 0.45, so a change to that constant needs a new sample here.
  const struct {
    double at;
    float alpha;
  } samples[] = {{0.25, 0.725f}, {0.5, ArrowAnimationScript::kFaded}, {1.0, 1.0f}, {1.5, ArrowAnimationScript::kFaded}};
  for (const auto& s : samples) {
    RunTo(s.at);
    EXPECT_NEAR(image->color.a, s.alpha, 0.03) << "at " << s.at;
    EXPECT_FLOAT_EQ(arrow->rect.localScale.x, 1);
    EXPECT_FLOAT_EQ(image->color.b, 0.6f) << "only the alpha changes";
  }
}

TEST_F(ReducedMotionTest, AnImageFadesInAtTheCentreWithoutSliding) {
  eng::Object* holder = canvas->CreateChild("holder");
  holder->rect.Place({0.5f, 0.5f}, {0, 0}, {1080, 1080});
  eng::Object* box = holder->CreateChild("box");
  box->rect.Place({0.5f, 0.5f}, {100, 0}, {600, 600});
  eng::Object* o = box->CreateChild("image");
  o->rect.Place({0.5f, 0.5f}, {300, 40}, {200, 200});
  auto* image = o->AddComponent<eng::Image>();
  image->color = {1, 1, 1, 0.8f};
  o->AddComponent<BringImageToCenter>();
  engine.RunFrames(3);
  EXPECT_EQ(o->rect.anchoredPosition.x, 0);
  EXPECT_FLOAT_EQ(o->rect.anchoredPosition.y, 40);
  // Early in the fade the alpha is still under half of the image's own 0.8, that is, below 0.4.
  EXPECT_LT(image->color.a, 0.8f * 0.5f);
  engine.RunSeconds(BringImageToCenter::kFadeSeconds + 0.1);
  // The fade ends at the alpha the image had before, not at 1.
  EXPECT_FLOAT_EQ(image->color.a, 0.8f);
  EXPECT_EQ(o->rect.anchoredPosition.x, 0);
}

TEST_F(ReducedMotionTest, AnimatorStatesKeepTheirFadeOnly) {
  eng::Object* o = canvas->CreateChild("burst");
  auto* anim = o->AddComponent<eng::Animator>();
  anim->AddTween("Unlock", {0, {0.3f, 0.3f}, 0.9f, {0, 30}}, {0, {1.2f, 1.2f}, 0, {40, 0}}, 1);
  anim->Play("Unlock");
  // The time is set by hand, so no frame runs; halfway through, the alpha must lie strictly
  // between 0.9 and 0.
  anim->elapsed = 0.5f;
  eng::Animator::Key k = anim->Sample();
  EXPECT_EQ(k.scale, (eng::Vec2{1, 1}));
  EXPECT_EQ(k.offset, (eng::Vec2{0, 0}));
  EXPECT_GT(k.alpha, 0);
  EXPECT_LT(k.alpha, 0.9f);
  // Nothing is replayed here, which shows that the flag is read when sampling and not when Play is
  // called.
  eng::Animator::reducedMotion = false;
  EXPECT_NE(anim->Sample().scale, (eng::Vec2{1, 1})) << "the full motion otherwise";
}

}  // namespace
}  // namespace tess::testing
