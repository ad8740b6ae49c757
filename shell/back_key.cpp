#include "shell/back_key.h"

#include <initializer_list>
#include <string_view>

#include "engine/event_dispatch.h"
#include "engine/ui_components.h"
#include "engine/ui_system.h"
#include "platform/ads_sdk.h"

namespace tess {

namespace {

bool EndsWith(std::string_view s, std::string_view tail) {
  return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

// The last visible, interactable button in drawing order whose click runs a handler ending in
// one of `suffixes`; its listener names say what it does.
eng::Button* TopmostButton(eng::Engine& engine, std::initializer_list<std::string_view> suffixes) {
  eng::Button* found = nullptr;
  for (eng::Button* b : engine.FindComponents<eng::Button>()) {
    if (!b->interactable || b->gameObject()->IsDestroyPending()) continue;
    for (auto& l : b->onClick.Listeners())
      for (std::string_view suffix : suffixes)
        if (EndsWith(l.name, suffix)) found = b;
  }
  return found;
}

// One fallback serves the whole process, created on first use.
std::function<bool()>& Fallback() {
  static std::function<bool()> fallback;
  return fallback;
}

std::function<bool()>& ModeExit() {
  static std::function<bool()> exit;
  return exit;
}

}  // namespace

void SetBackKeyFallback(std::function<bool()> fallback) { Fallback() = std::move(fallback); }
void SetBackKeyModeExit(std::function<bool()> exit) { ModeExit() = std::move(exit); }

bool PressBack(eng::Engine& engine) {
  // An ad's view is above the game: the screen under it never hears this press.
  if (auto* ads = engine.GetService<plat::AdsSdk>(); ads && ads->AdOnScreen()) {
    ads->Back();
    return true;
  }
  // A panel whose one way on is Continue (the completion panel) goes where Continue goes.
  if (eng::Button* b = TopmostButton(engine, {".OnBackButtonPressed", ".OnClick_CONTINUE_Btn"})) {
    eng::Fire(engine, *b, b->onClick);
    return true;
  }
  if (ModeExit() && ModeExit()()) return true;
  if (eng::Button* b = TopmostButton(engine, {".OnClick_PAUSE_Button"})) {
    eng::Fire(engine, *b, b->onClick);
    return true;
  }
  return Fallback() && Fallback()();
}

void BindBackKey(eng::Engine& engine) {
  eng::UiSystem::Install(engine).BindKey(eng::KeyCode::Escape, [&engine](bool down) {
    // Ignoring the release gives one action per press.
    if (down) PressBack(engine);
  });
}

}  // namespace tess
