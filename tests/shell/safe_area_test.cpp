// Fitting into the safe area: the insets in reference units for a table of screens, each
// anchor's corner moved by the inset of its own edge, and the scene's bar and panels clear of
// a simulated notch.
#include <gtest/gtest.h>

#include "app/game_registry.h"
#include "engine/engine.h"
#include "engine/memory_store.h"
#include "shell/safe_area_adjuster.h"
#include "shell/settings_ui.h"

#include <string>
#include <vector>

#include "board/pause_panel_ui.h"
#include "board/puzzle_start_popup_ui.h"
#include "engine/camera.h"
#include "engine/ui_system.h"
#include "progress/main_menu_ui.h"
#include "tests/board/board_session.h"

namespace tess::testing {
namespace {

// Arguments run clockwise from the top, while the expected values in the tables below run left,
// top, right, bottom, the order Insets is also filled in. The insets are in place before SetSize
// is called, an order the other set-ups here keep too.
eng::ScreenInfo Screen(int w, int h, float top, float right, float bottom, float left) {
  eng::ScreenInfo s;
  s.insetTop = top;
  s.insetRight = right;
  s.insetBottom = bottom;
  s.insetLeft = left;
  s.SetSize(w, h);
  return s;
}

// Pixels are divided by the smaller of width / 1080 and height / 1920. At 540 x 960 both ratios
// are 0.5, so an 88 pixel notch is 176 units. At 1280 x 720 the height decides with 0.375, so 44
// pixels become 117.333. On the 100 x 100 screen the top keeps its 80 pixels and the bottom gets
// only the 20 that remain, which is 384 units. A 0 x 0 screen has to give zeros, not a division by
// zero.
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
    // The second argument is the reference size the result is measured in, so the same pixels give
    // other units if it changes.
    SafeAreaAdjuster::Insets in = SafeAreaAdjuster::InsetsOf(c.screen, {1080, 1920});
    EXPECT_NEAR(in.left, c.left, 0.01);
    EXPECT_NEAR(in.top, c.top, 0.01);
    EXPECT_NEAR(in.right, c.right, 0.01);
    EXPECT_NEAR(in.bottom, c.bottom, 0.01);
  }
}

// An anchor at fraction a moves by near * (1 - a) - far * a on each axis. With left 40 and right
// 20, an anchor at 0 moves by 40, one at 1 by -20 and one at 0.5 by 10. With top 176 and bottom
// 68, the middle moves down by 54.
TEST(SafeArea, EachCornerMovesByTheInsetOfItsOwnEdge) {
  // The four edges all differ, so a mix-up of two of them shows in the result.
  const SafeAreaAdjuster::Insets in{40, 176, 20, 68};
  const struct {
    const char* what;
    // Where the two anchors differ on an axis, the size shrinks by both insets: 40 + 20 gives -60
    // across and 176 + 68 gives -244 down. Where they coincide the size stays as it was, as with
    // the 1080 x 140 bar.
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
    // Fit changes the rectangle in place, adding to the position and size it finds. The bar at y
    // 20 ends at 20 + 176 = 196, and the controls at -40 end at -40 - 68 = -108.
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

// FitScale gives the factor by which the reference layout must shrink to fit, and Fit then applies
// it together with the insets. The factor is capped at 1, and it is also 1 when the insets leave
// nothing: 1000 + 1000 is more than the 1920 units of height.
TEST(SafeArea, AReferenceLayoutThatNoLongerFitsIsScaledIntoTheSafePart) {
  // 1080 x 1920 canvas, 176 units of notch and 68 of home bar: 1676 safe units of 1920.
  const SafeAreaAdjuster::Insets in{0, 176, 0, 68};
  const eng::Vec2 canvas{1080, 1920};
  // The width still fits, 1080 of 1080, so the height alone sets k to about 0.873.
  const float k = SafeAreaAdjuster::FitScale(canvas, in, {1080, 1920});
  EXPECT_NEAR(k, 1676.0f / 1920, 1e-6);
  EXPECT_EQ(SafeAreaAdjuster::FitScale({1440, 1920}, {100, 0, 100, 0}, {1080, 1920}), 1) << "room to spare: no growth";
  EXPECT_EQ(SafeAreaAdjuster::FitScale(canvas, {0, 1000, 0, 1000}, {1080, 1920}), 1) << "nothing safe left";
  const struct {
    const char* what;
    eng::Vec2 anchorMin, anchorMax, pivot, position, size;
    // Offsets and sizes shrink by k but are measured from the safe edges, which do not shrink. The
    // top bar starts at 176 + 20 * k, about 193.46. The controls hang from 1920 - 68 = 1852, so
    // their top is 340 * k above that, about 1555.2.
    eng::Rect wantOnCanvas;  // where it ends up, scaled, in canvas units
  } cases[] = {
      {"stretched over the canvas", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 176, 1080, 1676}},
      {"bar across the top", {0, 0}, {1, 0}, {0.5f, 0}, {0, 20}, {0, 140}, {0, 176 + 20 * k, 1080, 140 * k}},
      {"controls at the bottom", {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -40}, {1080, 300},
       {540 - 540 * k, 1852 - (40 + 300) * k, 1080 * k, 300 * k}},
      {"button at the right", {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-24, 0}, {120, 120},
       {1080 - (24 + 120) * k, 176 + (960 - 60) * k, 120 * k, 120 * k}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    eng::RectTransform r;
    r.anchorMin = c.anchorMin;
    r.anchorMax = c.anchorMax;
    r.pivot = c.pivot;
    r.anchoredPosition = c.position;
    r.sizeDelta = c.size;
    // A stretched element must still span the canvas after scaling, so its unscaled width has to
    // grow: 1080 / k is about 1237, which k brings back to 1080. Its height needs no change, since
    // 1920 * k is already the safe 1676.
    SafeAreaAdjuster::Fit(r, in, canvas, k);
    // Place it as the layout does: anchors in the canvas, then the scale about the pivot.
    const float ax0 = r.anchorMin.x * canvas.x, ax1 = r.anchorMax.x * canvas.x;
    const float ay0 = r.anchorMin.y * canvas.y, ay1 = r.anchorMax.y * canvas.y;
    // With split anchors sizeDelta is added to the span between them; with joined anchors the span
    // is 0 and sizeDelta is the whole size.
    const float w = ax1 - ax0 + r.sizeDelta.x, h = ay1 - ay0 + r.sizeDelta.y;
    // This is the pivot's place on the canvas. Scaling leaves that point where it is, so the
    // scaled left and top edges lie pivot * size * k before it.
    const float px = ax0 + (ax1 - ax0) * r.pivot.x + r.anchoredPosition.x;
    const float py = ay0 + (ay1 - ay0) * r.pivot.y + r.anchoredPosition.y;
    EXPECT_NEAR(r.localScale.x, k, 1e-6);
    EXPECT_NEAR(px - r.pivot.x * w * k, c.wantOnCanvas.x, 0.01);
    EXPECT_NEAR(py - r.pivot.y * h * k, c.wantOnCanvas.y, 0.01);
    EXPECT_NEAR(w * k, c.wantOnCanvas.w, 0.01);
    EXPECT_NEAR(h * k, c.wantOnCanvas.h, 0.01);
  }
}

TEST(SafeArea, TheTopBarAndAPanelKeepClearOfANotch) {
  // The store is declared ahead of the engine so that it is destroyed after it, as the engine is
  // handed its address.
  eng::MemoryStore store;
  eng::Engine engine;
  engine.SetStore(&store);
  // Half the reference size: these 88 and 34 pixels are 176 and 68 units, the same insets as in
  // the scale test above.
  engine.screen().insetTop = 88;
  engine.screen().insetBottom = 34;
  engine.screen().SetSize(540, 960);
  RegisterGame(engine);
  engine.LoadSceneNow("Game");
  engine.RunFrames(2);
  // The 1920-high layout gets 1676 safe units: it is shown at 1676/1920 below the notch.
  const float k = 1676.0f / 1920;
  EXPECT_FLOAT_EQ(engine.Find("MainCanvas/TopBar")->rect.anchoredPosition.y, 176 + k * 20);
  EXPECT_FLOAT_EQ(engine.Find("MainCanvas/TopBar")->rect.localScale.y, k);
  // The board is kept clear through the camera's viewport, in fractions of the screen and not in
  // reference units: it starts at 88 / 960 and is 838 / 960 high. There are no side insets, so it
  // keeps the full width.
  const eng::Rect board = engine.Find("BoardCamera")->GetComponent<eng::Camera>()->viewport;
  EXPECT_FLOAT_EQ(board.y, 88.0f / 960);
  EXPECT_FLOAT_EQ(board.h, (960.0f - 88 - 34) / 960);
  EXPECT_FLOAT_EQ(board.x, 0);
  EXPECT_FLOAT_EQ(board.w, 1);
  Settings_UI* settings = Settings_UI::Show();
  engine.RunFrames(2);
  // The checks depend on this nesting: the panel's first child is the overlay, and the overlay's
  // first child is the card. The name is asserted before anything is read from the overlay, so a
  // changed hierarchy stops the test here.
  eng::Object* overlay = settings->gameObject()->GetChild(0);
  ASSERT_EQ(overlay->name, "overlay");
  EXPECT_FALSE(overlay->GetComponent<SafeAreaAdjuster>()) << "the dim covers the whole screen";
  eng::Object* card = overlay->GetChild(0);
  EXPECT_TRUE(card->GetComponent<SafeAreaAdjuster>());
  // The safe part runs from 176 to 1852, so its middle is 1014, which is 54 units below the canvas
  // middle at 960.
  EXPECT_FLOAT_EQ(card->rect.anchoredPosition.y, (176 - 68) / 2.0f);  // centred in the safe part
}

// Turning the phone or a change of the insets after start: the bar, an open panel and the board
// are placed as a start on the new screen places them, and stay there on later frames.
TEST(SafeArea, WhatIsOpenFitsAgainWhenTheScreenChanges) {
  // Inside this test the name hides the helper function Screen. The edges keep the same order,
  // top, right, bottom, left.
  struct Screen {
    int w, h;
    float top, right, bottom, left;
  };
  struct Placed {
    eng::Vec2 barPosition, barScale, cardPosition, cardSize, cardScale;
    eng::Rect board;
  };
  // Each call builds its own engine and store, so the two runs compared below share no state. With
  // a null second screen it yields the placement of a plain start; otherwise the panel is already
  // open when the screen changes.
  auto run = [](const Screen& first, const Screen* then) {
    eng::MemoryStore store;
    eng::Engine engine;
    engine.SetStore(&store);
    auto set = [&](const Screen& s) {
      eng::ScreenInfo& screen = engine.screen();
      screen.insetTop = s.top;
      screen.insetRight = s.right;
      screen.insetBottom = s.bottom;
      screen.insetLeft = s.left;
      screen.SetSize(s.w, s.h);
    };
    set(first);
    RegisterGame(engine);
    engine.LoadSceneNow("Game");
    engine.RunFrames(2);
    Settings_UI* settings = Settings_UI::Show();
    engine.RunSeconds(0.5);
    if (then) {
      set(*then);
      // Three frames are all the time the bar, the card and the board get to reach their new
      // places.
      engine.RunFrames(3);
    }
    eng::Object* bar = engine.Find("MainCanvas/TopBar");
    eng::Object* card = settings->gameObject()->GetChild(0)->GetChild(0);
    // The values are copied out, because the engine and its objects are gone once the lambda
    // returns.
    return Placed{bar->rect.anchoredPosition, bar->rect.localScale, card->rect.anchoredPosition,
                  card->rect.sizeDelta, card->rect.localScale,
                  engine.Find("BoardCamera")->GetComponent<eng::Camera>()->viewport};
  };
  const Screen portrait{540, 960, 88, 0, 34, 0};
  // When the bottom inset falls from 34 to 20 pixels, it goes from 68 to 40 units and the fitting
  // scale from 1676 / 1920 to 1704 / 1920. With no insets left the scale must return to 1. Fitting
  // the already fitted values again, instead of the original ones, would drift away from the fresh
  // start.
  const struct {
    const char* what;
    Screen then;
  } cases[] = {
      {"the home bar shrinks", {540, 960, 88, 0, 20, 0}},
      {"turned sideways", {960, 540, 0, 44, 21, 44}},
      {"the notch goes", {540, 960, 0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The expected placement comes from a real start on the new screen, so the table needs no
    // numbers of its own when the layout changes.
    const Placed want = run(c.then, nullptr);
    const Placed got = run(portrait, &c.then);
    EXPECT_NEAR(got.barPosition.x, want.barPosition.x, 0.01);
    EXPECT_NEAR(got.barPosition.y, want.barPosition.y, 0.01);
    EXPECT_NEAR(got.barScale.y, want.barScale.y, 1e-5);
    EXPECT_NEAR(got.cardPosition.x, want.cardPosition.x, 0.01);
    EXPECT_NEAR(got.cardPosition.y, want.cardPosition.y, 0.01);
    EXPECT_NEAR(got.cardSize.x, want.cardSize.x, 0.01);
    EXPECT_NEAR(got.cardSize.y, want.cardSize.y, 0.01);
    EXPECT_NEAR(got.cardScale.x, want.cardScale.x, 1e-5);
    EXPECT_NEAR(got.board.y, want.board.y, 1e-5);
    EXPECT_NEAR(got.board.h, want.board.h, 1e-5);
    EXPECT_NEAR(got.board.x, want.board.x, 1e-5);
  }
}

// A whole session on a screen with a notch and a home bar: every button and text a player
// can see, on the main canvas and on the board, lies inside the safe part of the screen.
class SafeAreaSession : public BoardSession {
 protected:
  // The insets and the size are set before the base class starts its session, so they are known
  // from the beginning. The safe part is then x 12 to 528 and y 88 to 926.
  void SetUp() override {
    engine.screen().insetTop = 88;
    engine.screen().insetRight = 12;
    engine.screen().insetBottom = 34;
    engine.screen().insetLeft = 12;
    engine.screen().SetSize(540, 960);
    BoardSession::SetUp();
  }
  // Visible buttons and texts that reach outside the safe area, with where they are.
  std::vector<std::string> Outside() {
    eng::UiSystem& ui = eng::UiSystem::Install(engine);
    // Lays the UI out now, so the rectangles read below belong to the current state and not to an
    // earlier frame.
    ui.Layout();
    const eng::ScreenInfo& s = engine.screen();
    std::vector<std::string> out;
    auto check = [&](eng::Component& c) {
      eng::Object* o = c.gameObject();
      if (!o->activeInHierarchy() || !c.enabled) return;
      const int i = ui.layout().IndexOf(o);
      // An object without a layout node has a negative index, so that test has to come before the
      // cast to size_t.
      if (i < 0 || !ui.layout().Nodes()[static_cast<size_t>(i)].onScreen) return;
      const eng::Rect r = ui.ScreenRect(*o);
      if (r.w <= 0 || r.h <= 0) return;
      // Half a pixel is allowed for rounding. With the safe top at 88, a text at y 87.6 passes and
      // one at 87.4 is reported.
      const float slack = 0.5f;
      if (r.x < s.safeX - slack || r.y < s.safeY - slack || r.x + r.w > s.safeX + s.safeW + slack ||
          r.y + r.h > s.safeY + s.safeH + slack)
        out.push_back(o->name + " at " + std::to_string(static_cast<int>(r.x)) + "," +
                      std::to_string(static_cast<int>(r.y)) + " " + std::to_string(static_cast<int>(r.w)) + "x" +
                      std::to_string(static_cast<int>(r.h)));
    };
    for (eng::Button* b : engine.FindComponents<eng::Button>()) check(*b);
    for (eng::Text* t : engine.FindComponents<eng::Text>()) check(*t);
    return out;
  }
};

TEST_F(SafeAreaSession, MenusPanelsAndTheBoardStayInsideTheSafeArea) {
  MainMenu_UI::Show();
  engine.RunSeconds(0.5);
  // Comparing with an empty list, not just testing for emptiness, makes a failure print the name
  // and place of each offender.
  EXPECT_EQ(Outside(), std::vector<std::string>{}) << "main menu";

  LoadSet({"1111111111", "0000000000", "1111111111", "0000000000", "1111111111", "0000000000", "1111111111",
           "0000000000", "1111111111", "0000000000"});
  // The menu may or may not still exist after the set is loaded, hence the test. It is closed so
  // that the next check concerns the popup.
  if (MainMenu_UI* menu = MainMenu_UI::instance.Get()) menu->OnBackButtonPressed();
  PuzzleStartPopup_UI* popup = PuzzleStartPopup_UI::OpenFor(0);
  engine.RunSeconds(0.5);
  EXPECT_EQ(Outside(), std::vector<std::string>{}) << "start popup";

  popup->OnClick_PLAY_Button();
  engine.RunSeconds(1);
  EXPECT_EQ(Outside(), std::vector<std::string>{}) << "board under the power-ups";
  // The touch controls and undo are only looked at once the power-ups are closed, so the board is
  // checked in both states.
  ClosePowerUps();
  EXPECT_EQ(Outside(), std::vector<std::string>{}) << "board with the touch controls and undo";
  const eng::Rect view = engine.Find("BoardCamera")->GetComponent<eng::Camera>()->viewport;
  // With 12 pixels lost on each side the view is 540 - 24 = 516 wide, and with 88 and 34 lost it
  // is 960 - 122 = 838 high.
  EXPECT_NEAR(view.x, 12.0f / 540, 1e-5);
  EXPECT_NEAR(view.y, 88.0f / 960, 1e-5);
  EXPECT_NEAR(view.w, 516.0f / 540, 1e-5);
  EXPECT_NEAR(view.h, 838.0f / 960, 1e-5);

  PausePanel_UI::Show();
  engine.RunSeconds(0.5);
  EXPECT_EQ(Outside(), std::vector<std::string>{}) << "pause panel";
}

}  // namespace
}  // namespace tess::testing
