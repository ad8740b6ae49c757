// Numbers at the edges of their types reaching the clock, layout, drawing and sound: each must
// give a defined, sensible result, never a wrapped clock, a hang or an overflow.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/audio.h"
#include "engine/audio_source.h"
#include "engine/engine.h"
#include "engine/ui_components.h"
#include "engine/ui_system.h"
#include "engine/wall_clock.h"

namespace {

// Feeds infinitesimal, enormous and not-a-number values through public calls and checks what can
// be observed afterwards. The clock cases need only a `WallClock`; layout and drawing share a
// fixture with a small screen and one canvas, where a render that returns at all is part of the
// proof. The sound case counts the plays that were recorded.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

TEST(HostileNumbers, TheWallClockMovesTheWayItIsToldAndNeverWraps) {
  struct Case {
    double seconds;
    int direction;  // +1 later, -1 earlier, 0 unchanged
  };
  const Case cases[] = {{1e10, +1}, {-1e10, -1}, {1e300, +1}, {-1e300, -1}, {std::nan(""), 0}, {3600, +1}};
  for (bool pinned : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(c.seconds) + (pinned ? " pinned" : ""));
      eng::WallClock clock;
      if (pinned) clock.Pin(1'700'000'000);
      int64_t before = clock.NowEpochSeconds();
      // An ordinary step adds up: pinned, 3600 three times gives 1,700,010,800. With 1e300 the
      // later passes push a clock that is already at its limit.
      for (int i = 0; i < 3; ++i) clock.Advance(c.seconds);  // repeated moves saturate
      int64_t after = clock.NowEpochSeconds();
      if (c.direction > 0) {
        EXPECT_GT(after, before);
      } else if (c.direction < 0) {
        EXPECT_LT(after, before);
      } else if (pinned) {
        // Compared only when pinned, because a running clock may tick between the two reads.
        EXPECT_EQ(after, before);
      }
    }
  }
  eng::WallClock far;
  far.Pin(std::numeric_limits<int64_t>::max());
  // Pinned at the largest value, the clock must still read as far in the future; a wrapped sum
  // would come out negative.
  EXPECT_GT(far.NowEpochSeconds(), 1'700'000'000);
}

class HostileLayout : public ::testing::Test {
 protected:
  eng::Engine engine;
  // Must stay declared after `engine`, since members initialise in declaration order and this one
  // installs into it.
  eng::UiSystem& ui = eng::UiSystem::Install(engine);
  eng::Object* canvas = nullptr;
  void SetUp() override {
    engine.screen().width = 108;
    engine.screen().height = 192;
    canvas = engine.CreateRoot("Canvas");
    canvas->AddComponent<eng::Canvas>();
  }
};

TEST_F(HostileLayout, GridsWithEmptyOrHugeCellsStillPlaceEveryChild) {
  // Dividing a width by these cell sizes gives infinity, an astronomical count, NaN or practically
  // zero, so no usable column count comes from the division alone.
  const eng::Vec2 cells[] = {{0, 0}, {1e-30f, 1e-30f}, {kNaN, kNaN}, {1e30f, 1e30f}};
  for (eng::Vec2 cell : cells) {
    SCOPED_TRACE(cell.x);
    eng::Object* grid = canvas->CreateChild("grid");
    auto* lg = grid->AddComponent<eng::LayoutGroup>();
    lg->kind = eng::LayoutGroup::Kind::Grid;
    lg->cellSize = cell;
    for (int i = 0; i < 5; ++i) grid->CreateChild("Cell")->AddComponent<eng::Image>();
    ui.Layout();
    for (auto& child : grid->Children()) EXPECT_GE(ui.layout().IndexOf(child.get()), 0);
    ui.RenderImage(3);
    // A destroy takes effect at the end of a frame, so the tick clears this grid before the next
    // case.
    engine.Destroy(grid);
    engine.Tick();
  }
}

TEST_F(HostileLayout, HugeTextAndSpritesAreDrawnWithoutOverflowOrHang) {
  eng::Object* label = canvas->CreateChild("label");
  label->rect.sizeDelta = {1e30f, 1e30f};
  auto* text = label->AddComponent<eng::Text>();
  text->text = "a long line of words that best fit has to shrink";
  // Box and font are both huge, which leaves best fit an enormous range to search.
  text->fontSize = 1e9f;
  text->bestFit = true;
  eng::Object* picture = canvas->CreateChild("picture");
  picture->rect.anchoredPosition = {-3e9f, 0};
  picture->rect.sizeDelta = {6e9f, 100};
  picture->AddComponent<eng::Image>()->sprite = eng::Sprite::Make("white", 4, 4, 0xFFFFFFFF);
  eng::Object* tiny = canvas->CreateChild("tiny");
  tiny->rect.sizeDelta = {kNaN, kNaN};
  tiny->AddComponent<eng::Text>()->text = "nothing to measure";
  auto img = ui.RenderImage(3);
  EXPECT_EQ(img.width, 108);
  // Three bytes a pixel: 108 * 192 * 3 = 62,208, whatever sizes were asked for.
  EXPECT_EQ(img.pixels.size(), 108u * 192u * 3u);
}

TEST(HostileSound, VolumesThatAreNotNumbersPlaySilently) {
  eng::Engine engine;
  eng::Audio::Install(engine);
  auto clip = eng::AudioClip::FromSamples("blip", std::vector<int16_t>(441, 0));
  auto* source = engine.CreateRoot("sound")->AddComponent<eng::AudioSource>();
  source->clip = clip;
  source->volume = kNaN;
  source->Play();
  source->PlayOneShot(clip, kNaN);
  source->ApplyVolume();
  // Installing again must return the engine's existing `Audio`. `Play` and `PlayOneShot` make one
  // entry each; `ApplyVolume` adds none.
  EXPECT_EQ(eng::Audio::Install(engine).History().size(), 2u);
}

}  // namespace
