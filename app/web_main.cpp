#include "app/web_page.h"

#if defined(TESS_WEB_PAGE)
#include <emscripten.h>

#include <string>

#include "engine/log.h"
#include "engine/script_driver.h"
#include "engine/ui_system.h"
#include "shell/leave_game_ui.h"

namespace tess::web {
namespace {

// One game a page: the objects below stay alive after main returns.
struct Page {
  PageGame game;
  std::unique_ptr<eng::Window> window;
  std::unique_ptr<eng::ScriptDriver> probe;  // answers the page's tests between frames
  std::string answer;
};
Page* page = nullptr;

void StepFrame() {
  if (!page || !page->window) return;
  if (!page->window->Step()) {
    emscripten_cancel_main_loop();
    page->window.reset();
  }
}

}  // namespace

int RunInPage(PageGame game, const eng::WindowOptions& options) {
  LeaveGame_UI::canLeave = false;  // a page cannot close itself; the browser leaves it
  page = new Page{std::move(game), nullptr, nullptr, {}};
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

// The page's back button.
EMSCRIPTEN_KEEPALIVE void tess_web_back() {
  if (page && page->window) page->window->PressKey(eng::KeyCode::Escape);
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

}  // extern "C"
#endif
