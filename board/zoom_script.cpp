/*
 * Drives two-finger gestures from a script and checks the zoom and view that BoardZoom reports.
 * Each script word is a validate and check pair: validate refuses malformed words, and check
 * relies on that when it dereferences Number without a test. `pinch` and `pan` are commands that
 * go through TwoFingers, which feeds pointer events to the UI system and ticks the engine itself.
 * They report Held once the gesture is played, whatever the board did with it, so a script follows
 * them with `expect zoom` or `expect view` to check the effect.
 */
#include "board/zoom_script.h"

#include <cmath>
#include <optional>
#include <string>

#include "board/board_zoom.h"
#include "board/game_manager.h"
#include "board/cell.h"
#include "engine/engine.h"
#include "engine/number_text.h"
#include "engine/object.h"
#include "engine/script_driver.h"
#include "engine/script_words.h"
#include "engine/ui_system.h"

namespace tess {

namespace {

using Args = eng::ScriptDriver::Args;
constexpr int kGestureFrames = 6;  // a gesture's moves, one a frame
constexpr float kFingerGap = 60;   // pixels from the middle to each finger at the start

std::optional<float> Number(const std::string& s) {
  const std::optional<double> v = eng::ParseNumber(s);
  // Magnitudes above a million are refused just like text that is not a number.
  if (!v || std::fabs(*v) > 1e6) return std::nullopt;
  return static_cast<float>(*v);
}

// TARGET as the first words of args: `cell R C` or an object path; the rest is left.
eng::Object* TargetOf(eng::Engine& engine, const Args& args, size_t& used, std::string& why) {
  if (!args.empty() && args[0] == "cell") {
    used = 3;
    const eng::ScriptWords::TargetWord* cell = eng::ScriptWords::FindTarget("cell");
    if (!cell || args.size() < 3) {
      why = "usage: cell R C";
      return nullptr;
    }
    // Only the row and column are handed on, since args may hold further words such as the pinch
    // scale. The resolver gets `why` to explain a failure.
    return cell->resolver(engine, Args{args[1], args[2]}, why);
  }
  used = 1;
  eng::Object* o = args.empty() ? nullptr : engine.Find(args[0]);
  if (!o) why = "no object at " + (args.empty() ? std::string() : args[0]);
  return o;
}

// Two fingers down at a ± offset around the middle, moved together a step a frame, lifted.
void TwoFingers(eng::Engine& engine, eng::Vec2 middle, float gapFrom, float gapTo, eng::Vec2 move) {
  eng::UiSystem& ui = eng::UiSystem::Install(engine);
  // Finger position at fraction t of the gesture; sign -1 is the left finger, +1 the right. With
  // the middle at x 200 and the gap going from 60 to 120, t = 0.5 gives a gap of 90 and fingers at
  // 110 and 290.
  auto at = [&](float t, float sign) {
    const float gap = gapFrom + (gapTo - gapFrom) * t;
    return eng::Vec2{middle.x + move.x * t + sign * gap, middle.y + move.y * t};
  };
  ui.PointerDown(at(0, -1));
  ui.SecondPointerDown(at(0, 1));
  // The press gets a frame of its own, before any movement.
  engine.Tick();
  // Starts at 1 because the press was already made at t = 0; the last step gives t = 1, the exact
  // end position.
  for (int i = 1; i <= kGestureFrames; ++i) {
    // Without the cast the integer division would give 0 until the last step, and the fingers
    // would jump there at once.
    const float t = static_cast<float>(i) / kGestureFrames;
    ui.PointerMove(at(t, -1));
    ui.SecondPointerMove(at(t, 1));
    engine.Tick();
  }
  // Both fingers lift where the last move left them, so lifting adds no movement.
  ui.SecondPointerUp(at(1, 1));
  ui.PointerUp(at(1, -1));
  engine.Tick();
}

void RegisterGestures() {
  // `pinch TARGET SCALE`: two fingers around the target spread (SCALE > 1) or close.
  eng::ScriptDriver::Expectation pinch;
  pinch.validate = [](const Args& args) -> std::string {
    const bool cellForm = !args.empty() && args[0] == "cell";
    // `cell R C SCALE` is four words, an object path with its scale two.
    const size_t need = cellForm ? 4 : 2;
    // The count is tested first, so back() is not called on an empty list.
    std::optional<float> scale = args.size() == need ? Number(args.back()) : std::nullopt;
    // The negated comparison also refuses a NaN, which fails any ordering test.
    if (!scale || !(*scale > 0.05f) || *scale > 20) return "usage: pinch TARGET SCALE (SCALE from 0.05 to 20)";
    return "";
  };
  pinch.check = [](eng::Engine& engine, const Args& args) {
    std::string why;
    size_t used = 0;
    eng::Object* o = TargetOf(engine, args, used, why);
    if (!o) return eng::ScriptCheck::Failed("a target to pinch on", why);
    eng::UiSystem& ui = eng::UiSystem::Install(engine);
    // Lay out first, so that the rectangle read next reflects the current state of the UI.
    ui.Layout();
    const eng::Rect r = ui.ScreenRect(*o);
    if (r == eng::Rect{}) return eng::ScriptCheck::Failed("the target on screen", "not placed");
    // The middle stays put and only the gap changes: scale 2 takes each finger from 60 to 120
    // pixels out, scale 0.5 brings it in to 30.
    TwoFingers(engine, r.Center(), kFingerGap, kFingerGap * *Number(args.back()), {0, 0});
    return eng::ScriptCheck::Held();
  };
  eng::ScriptDriver::RegisterCommand("pinch", std::move(pinch));

  // `pan DX DY`: two fingers in the middle of the visible cells move DX, DY pixels.
  eng::ScriptDriver::Expectation pan;
  pan.validate = [](const Args& args) -> std::string {
    if (args.size() != 2 || !Number(args[0]) || !Number(args[1])) return "usage: pan DX DY (pixels)";
    return "";
  };
  pan.check = [](eng::Engine& engine, const Args& args) {
    BoardZoom* zoom = BoardZoom::Live();
    // The screen's centre serves when no zooming board is live.
    eng::Vec2 middle{engine.screen().width / 2.0f, engine.screen().height / 2.0f};
    if (zoom) middle = zoom->CellWindow().Center();
    // Equal gaps at start and end keep the fingers the same distance apart, so the gesture carries
    // no pinch.
    TwoFingers(engine, middle, kFingerGap, kFingerGap, {*Number(args[0]), *Number(args[1])});
    return eng::ScriptCheck::Held();
  };
  eng::ScriptDriver::RegisterCommand("pan", std::move(pan));

  // `expect zoom fit | Z [within D] | max`: the board's zoom.
  eng::ScriptDriver::Expectation zoomIs;
  zoomIs.validate = [](const Args& args) -> std::string {
    if (args.size() == 1 && (args[0] == "fit" || args[0] == "max" || Number(args[0]))) return "";
    if (args.size() == 3 && Number(args[0]) && args[1] == "within" && Number(args[2])) return "";
    return "usage: expect zoom fit|max|Z [within D]";
  };
  zoomIs.check = [](eng::Engine&, const Args& args) {
    BoardZoom* zoom = BoardZoom::Live();
    if (!zoom) return eng::ScriptCheck::Failed("a board that zooms", "none is open");
    const float z = zoom->Zoom();
    const std::string seen = "zoom " + std::to_string(z);
    bool held = false;
    // "fit" asks the board itself instead of comparing numbers. "max" allows 0.001 of difference
    // and a plain number 0.01, unless `within` sets the tolerance: `2 within 0.5` holds at 1.6 and
    // fails at 2.6.
    if (args[0] == "fit") held = !zoom->Zoomed();
    else if (args[0] == "max") held = std::fabs(z - zoom->MaxZoom()) < 1e-3f;
    else held = std::fabs(z - *Number(args[0])) <= (args.size() == 3 ? *Number(args[2]) : 0.01f);
    return held ? eng::ScriptCheck::Held() : eng::ScriptCheck::Failed("", seen);
  };
  eng::ScriptDriver::RegisterExpectation("zoom", std::move(zoomIs));

  // `expect view R C visible|hidden`: whether the cell is in the zoomed view.
  eng::ScriptDriver::Expectation view;
  view.validate = [](const Args& args) -> std::string {
    if (args.size() == 3 && Number(args[0]) && Number(args[1]) && (args[2] == "visible" || args[2] == "hidden"))
      return "";
    return "usage: expect view R C visible|hidden";
  };
  view.check = [](eng::Engine&, const Args& args) {
    BoardZoom* zoom = BoardZoom::Live();
    if (!zoom) return eng::ScriptCheck::Failed("a board that zooms", "none is open");
    int r0, r1, c0, c1;
    zoom->VisibleLines(r0, r1, c0, c1);
    const int r = static_cast<int>(*Number(args[0])), c = static_cast<int>(*Number(args[1]));
    // Both ends are inclusive: with rows 2..6 in view, row 6 is visible and row 7 is hidden.
    const bool visible = r >= r0 && r <= r1 && c >= c0 && c <= c1;
    const std::string seen = "rows " + std::to_string(r0) + ".." + std::to_string(r1) + ", columns " +
                             std::to_string(c0) + ".." + std::to_string(c1) + " in view";
    // Validation left "visible" and "hidden" as the only words, so one comparison serves both.
    return visible == (args[2] == "visible") ? eng::ScriptCheck::Held() : eng::ScriptCheck::Failed("", seen);
  };
  eng::ScriptDriver::RegisterExpectation("view", std::move(view));
}

}  // namespace

void RegisterZoomScript() { RegisterGestures(); }

}  // namespace tess
