/*
 * Turns Escape into a click on a button found by its listener's name, so the button's own handlers
 * do the work. If no button matches, a replaceable fallback gets the key.
 */
#include "shell/back_key.h"

#include <string_view>

#include "engine/event_dispatch.h"
#include "engine/ui_components.h"
#include "engine/ui_system.h"

namespace tess {

namespace {

bool EndsWith(std::string_view s, std::string_view tail) {
  return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

// The last visible, interactable button in drawing order whose click runs a handler ending in
// `suffix`; its listener names say what it does.
eng::Button* TopmostButton(eng::Engine& engine, std::string_view suffix) {
  eng::Button* found = nullptr;
  for (eng::Button* b : engine.FindComponents<eng::Button>()) {
    if (!b->interactable || b->gameObject()->IsDestroyPending()) continue;
    for (auto& l : b->onClick.Listeners())
      if (EndsWith(l.name, suffix)) found = b;
  }
  return found;
}

// One fallback serves the whole process, created on first use.
std::function<bool()>& Fallback() {
  static std::function<bool()> fallback;
  return fallback;
}

}  // namespace

void SetBackKeyFallback(std::function<bool()> fallback) { Fallback() = std::move(fallback); }

bool PressBack(eng::Engine& engine) {
  // Suffix order is priority: a panel's back button wins over the pause button even when the
  // latter is drawn later.
  for (std::string_view suffix : {".OnBackButtonPressed", ".OnClick_PAUSE_Button"}) {
    if (eng::Button* b = TopmostButton(engine, suffix)) {
      eng::Fire(engine, *b, b->onClick);
      return true;
    }
  }
  // Calling an empty std::function would throw, so it is tested first.
  return Fallback() && Fallback()();
}

void BindBackKey(eng::Engine& engine) {
  eng::UiSystem::Install(engine).BindKey(eng::KeyCode::Escape, [&engine](bool down) {
    // Ignoring the release gives one action per press.
    if (down) PressBack(engine);
  });
}

}  // namespace tess
