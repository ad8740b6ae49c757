#include "shell/back_key.h"

#include <string_view>

#include "board/game_manager.h"
#include "engine/event_dispatch.h"
#include "engine/ui_components.h"
#include "engine/ui_system.h"
#include "shell/pause_panel_ui.h"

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

}  // namespace

bool PressBack(eng::Engine& engine) {
  for (std::string_view suffix : {".OnBackButtonPressed", ".OnClick_PAUSE_Button"}) {
    if (eng::Button* b = TopmostButton(engine, suffix)) {
      eng::Fire(engine, *b, b->onClick);
      return true;
    }
  }
  // A won board has no pause button; until the completion screen leads on, back goes home.
  if (GameManager* gm = GameManager::instance.Get(); gm && gm->hasGameWon) {
    PausePanel_UI::GoHome();
    return true;
  }
  return false;
}

void BindBackKey(eng::Engine& engine) {
  eng::UiSystem::Install(engine).BindKey(eng::KeyCode::Escape, [&engine](bool down) {
    if (down) PressBack(engine);
  });
}

}  // namespace tess
