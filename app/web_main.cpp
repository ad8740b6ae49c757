#include "app/web_page.h"

#if defined(TESS_WEB_PAGE)
#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/log.h"
#include "engine/script_driver.h"
#include "engine/ui_system.h"
#include "platform/screen_reader.h"
#include "shell/back_key.h"
#include "shell/leave_game_ui.h"
#include "shell/theme.h"

namespace tess::web {
namespace {

// One game a page: the objects below stay alive after main returns.
struct Page {
  PageGame game;
  std::unique_ptr<eng::Window> window;
  std::unique_ptr<eng::ScriptDriver> probe;  // answers the page's tests between frames
  std::string answer;
  bool sleeping = false;  // the frame loop is paused until the page wakes it
};
Page* page = nullptr;

void StepFrame() {
  if (!page || !page->window) return;
  if (!page->window->Step()) {
    emscripten_cancel_main_loop();
    page->window.reset();
    return;
  }
  // Idle is idle: with nothing moving and no timer due the page stops asking for frames. It
  // wakes at the due time (the page's timer) or on the next input, resize or visibility change.
  const double rest = page->window->Rest();
  if (rest == 0) return;
  emscripten_pause_main_loop();
  page->sleeping = true;
  const double ms = rest > 0 ? std::ceil(rest * 1000) : -1.0;
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wdollar-in-identifier-extension"  // EM_ASM's own $0
  EM_ASM({ if (Module.tessSleep) Module.tessSleep($0); }, ms);
#pragma clang diagnostic pop
}

}  // namespace

int RunInPage(PageGame game, const eng::WindowOptions& options) {
  LeaveGame_UI::canLeave = false;  // a page cannot close itself; the browser leaves it
  page = new Page{std::move(game), nullptr, nullptr, {}};
  // What a screen reader should hear goes to the page's live region.
  plat::ScreenReader::Of(*page->game.engine).SetVoice([](const std::string& text) {
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wdollar-in-identifier-extension"
    EM_ASM({ if (Module.tessSay) Module.tessSay(UTF8ToString($0)); }, text.c_str());
#pragma clang diagnostic pop
  });
  // The page's cover takes the theme at its next load, before the game can say it.
  tess::Theme::applied = [](tess::Theme::Choice choice) {
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wdollar-in-identifier-extension"
    EM_ASM({ if (Module.tessRememberTheme) Module.tessRememberTheme($0); }, static_cast<int>(choice));
#pragma clang diagnostic pop
  };
  tess::Theme::applied(tess::Theme::Stored(page->game.engine->store()));  // applied before the page ran
  page->window = eng::Window::Open(*page->game.engine, options);
  if (!page->window) return 1;
  page->probe = std::make_unique<eng::ScriptDriver>(*page->game.engine);
  // 0 frames a second: the browser's animation frames set the pace.
  emscripten_set_main_loop(StepFrame, 0, 0);
  return 0;
}

}  // namespace tess::web

using tess::web::page;

extern "C" {

// The page has news for the game (input, a resize, the page shown or hidden, a timer that came
// due): the frame loop runs again.
EMSCRIPTEN_KEEPALIVE void tess_web_wake() {
  if (!page || !page->window || !page->sleeping) return;
  page->sleeping = false;
  emscripten_resume_main_loop();
}

// The page's back button: 1 when the game took it as its back key, 0 when nothing in the game
// answers to it (the main menu with nothing open, or the game not started), so the page leaves.
EMSCRIPTEN_KEEPALIVE int tess_web_back() {
  if (!page || !page->window) return 0;
  tess_web_wake();
  bool taken = false;
  page->game.engine->Guard("the back key", [&] { taken = tess::PressBack(*page->game.engine); });
  return taken ? 1 : 0;
}

// The screen's notch and home bar, in canvas pixels, as the page reads them from its safe-area
// insets; at start and on every resize or rotation. Panels opened from now on fit them.
EMSCRIPTEN_KEEPALIVE void tess_web_set_insets(double top, double right, double bottom, double left) {
  if (!page) return;
  auto clean = [](double v) { return std::isfinite(v) && v > 0 ? static_cast<float>(std::min(v, 10000.0)) : 0.0f; };
  eng::ScreenInfo& screen = page->game.engine->screen();
  screen.insetTop = clean(top);
  screen.insetRight = clean(right);
  screen.insetBottom = clean(bottom);
  screen.insetLeft = clean(left);
  screen.SetSize(screen.width, screen.height);
  tess_web_wake();
}

// The browser's prefers-color-scheme, at start and whenever it changes: "As the system" follows.
EMSCRIPTEN_KEEPALIVE void tess_web_set_system_theme(int dark) {
  if (!page) return;
  eng::Engine& engine = *page->game.engine;
  engine.screen().systemPrefersDark = dark != 0;
  engine.Guard("the system theme", [&] { tess::Theme::Apply(engine); });
  tess_web_wake();
}

// For the page's tests: the safe area as "x y w h" in canvas pixels.
EMSCRIPTEN_KEEPALIVE const char* tess_web_safe_area() {
  if (!page) return "";
  const eng::ScreenInfo& s = page->game.engine->screen();
  page->answer = std::to_string(static_cast<int>(s.safeX)) + " " + std::to_string(static_cast<int>(s.safeY)) + " " +
                 std::to_string(static_cast<int>(s.safeW)) + " " + std::to_string(static_cast<int>(s.safeH));
  return page->answer.c_str();
}

// For the page's tests: where a script target is, as "x y" in canvas pixels, or "" with the
// reason in tess_web_why().
EMSCRIPTEN_KEEPALIVE const char* tess_web_locate(const char* target) {
  if (!page || !page->probe || !target) return "!no game";
  std::string why;
  auto at = page->probe->Locate(target, why);
  page->answer = at ? std::to_string(at->x) + " " + std::to_string(at->y) : "!" + why;
  return page->answer.c_str();
}

// For the page's tests: "" when the expect line holds now, else what was seen.
EMSCRIPTEN_KEEPALIVE const char* tess_web_check(const char* line) {
  if (!page || !page->probe || !line) return "no game";
  std::string failure;
  page->answer = page->probe->Holds(line, failure) ? "" : failure;
  return page->answer.c_str();
}

// For the page's tests: the game's clock in seconds, which stands still while the page is hidden.
EMSCRIPTEN_KEEPALIVE double tess_web_time() { return page ? page->game.engine->Time() : -1; }

}  // extern "C"
#endif
