// Fitting into the safe area: the insets in reference units for a table of screens, each
// anchor's corner moved by the inset of its own edge, and the scene's bar and panels clear of
// a simulated notch.
#include <gtest/gtest.h>

#include "app/game_registry.h"
#include "engine/engine.h"
#include "engine/memory_store.h"
#include "shell/safe_area_adjuster.h"
#include "shell/settings_ui.h"

namespace tess::testing {
namespace {

eng::ScreenInfo Screen(int w, int h, float top, float right, float bottom, float left) {
  eng::ScreenInfo s;
  s.insetTop = top;
  s.insetRight = right;
  s.insetBottom = bottom;
  s.insetLeft = left;
  s.SetSize(w, h);
  return s;
}

TEST(SafeArea, InsetsInReferenceUnitsForEachEdge) {
  const struct {
    eng::ScreenInfo screen;
    float left, top, right, bottom;
  } cases[] = {
      {Screen(1080, 1920, 0, 0, 0, 0), 0, 0, 0, 0},
      {Screen(1440, 2960, 80, 0, 0, 0), 0, 60, 0, 0},           // s = 1440 / 1080, the smaller ratio
      {Screen(540, 960, 88, 0, 34, 0), 0, 176, 0, 68},          // a notch and a home bar at half size
      {Screen(1280, 720, 0, 44, 21, 44), 117.333f, 0, 117.333f, 56},  // landscape: s = 720 / 1920
      {Screen(100, 100, 80, 0, 80, 0), 0, 1536, 0, 384},        // insets larger than the screen: none below zero
      {Screen(0, 0, 10, 10, 10, 10), 0, 0, 0, 0},               // no screen yet
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.screen.width << "x" << c.screen.height);
    SafeAreaAdjuster::Insets in = SafeAreaAdjuster::InsetsOf(c.screen, {1080, 1920});
    EXPECT_NEAR(in.left, c.left, 0.01);
    EXPECT_NEAR(in.top, c.top, 0.01);
    EXPECT_NEAR(in.right, c.right, 0.01);
    EXPECT_NEAR(in.bottom, c.bottom, 0.01);
  }
}

TEST(SafeArea, EachCornerMovesByTheInsetOfItsOwnEdge) {
  const SafeAreaAdjuster::Insets in{40, 176, 20, 68};
  const struct {
    const char* what;
    eng::Vec2 anchorMin, anchorMax, pivot, position, size;
    eng::Vec2 wantPosition, wantSize;
  } cases[] = {
      {"stretched over the canvas", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {10, 54}, {-60, -244}},
      {"bar at the top", {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 20}, {1080, 140}, {10, 196}, {1080, 140}},
      {"controls at the bottom", {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -40}, {1080, 300}, {10, -108}, {1080, 300}},
      {"button at the left", {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {24, 0}, {120, 120}, {64, 54}, {120, 120}},
      {"button at the right", {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-24, 0}, {120, 120}, {-44, 54}, {120, 120}},
      {"bar across the top", {0, 0}, {1, 0}, {0.5f, 0}, {0, 20}, {0, 140}, {10, 196}, {-60, 140}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    eng::RectTransform r;
    r.anchorMin = c.anchorMin;
    r.anchorMax = c.anchorMax;
    r.pivot = c.pivot;
    r.anchoredPosition = c.position;
    r.sizeDelta = c.size;
    SafeAreaAdjuster::Fit(r, in);
    EXPECT_NEAR(r.anchoredPosition.x, c.wantPosition.x, 1e-3);
    EXPECT_NEAR(r.anchoredPosition.y, c.wantPosition.y, 1e-3);
    EXPECT_NEAR(r.sizeDelta.x, c.wantSize.x, 1e-3);
    EXPECT_NEAR(r.sizeDelta.y, c.wantSize.y, 1e-3);
  }
  // No insets: nothing moves, nothing is scaled.
  eng::RectTransform r;
  r.anchoredPosition = {300, 40};
  SafeAreaAdjuster::Fit(r, {});
  EXPECT_EQ(r.anchoredPosition.x, 300);
  EXPECT_EQ(r.anchoredPosition.y, 40);
  EXPECT_EQ(r.localScale.x, 1);
}

TEST(SafeArea, TheTopBarAndAPanelKeepClearOfANotch) {
  eng::MemoryStore store;
  eng::Engine engine;
  engine.SetStore(&store);
  engine.screen().insetTop = 88;
  engine.screen().insetBottom = 34;
  engine.screen().SetSize(540, 960);
  RegisterGame(engine);
  engine.LoadSceneNow("Game");
  engine.RunFrames(2);
  EXPECT_FLOAT_EQ(engine.Find("MainCanvas/TopBar")->rect.anchoredPosition.y, 20 + 176);
  const eng::Rect board = engine.Find("BoardCamera")->GetComponent<eng::Camera>()->viewport;
  EXPECT_FLOAT_EQ(board.y, 88.0f / 960);
  EXPECT_FLOAT_EQ(board.h, (960.0f - 88 - 34) / 960);
  EXPECT_FLOAT_EQ(board.x, 0);
  EXPECT_FLOAT_EQ(board.w, 1);
  Settings_UI* settings = Settings_UI::Show();
  engine.RunFrames(2);
  eng::Object* overlay = settings->gameObject()->GetChild(0);
  ASSERT_EQ(overlay->name, "overlay");
  EXPECT_FALSE(overlay->GetComponent<SafeAreaAdjuster>()) << "the dim covers the whole screen";
  eng::Object* card = overlay->GetChild(0);
  EXPECT_TRUE(card->GetComponent<SafeAreaAdjuster>());
  EXPECT_FLOAT_EQ(card->rect.anchoredPosition.y, (176 - 68) / 2.0f);  // centred in the safe part
}

}  // namespace
}  // namespace tess::testing
