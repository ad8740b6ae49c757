#include "board/dpad_controls.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "board/button_handler.h"
#include "board/game_manager.h"
#include "board/why_hint.h"
#include "engine/event_dispatch.h"
#include "engine/key_code.h"
#include "engine/ui_components.h"
#include "engine/ui_system.h"
#include "shell/look.h"

namespace tess {

namespace {

const eng::Color kSurface = look::kSurface;
const eng::Color kPrimary = look::kPrimary;

using Handler = void (ButtonHandler::*)();

// The handler object is looked up at the time of the call, so a button wired before ButtonHandler
// exists still works later and does nothing until then.
std::function<void()> Call(Handler h) {
  return [h] {
    if (ButtonHandler* b = ButtonHandler::instance.Get()) (b->*h)();
  };
}

eng::Button* MakeButton(eng::Object& parent, const char* name, const char* label, eng::Vec2 at,
                        eng::Vec2 size, bool filled) {
  eng::Object* o = parent.CreateChild(name);
  o->rect.Place({0.5f, 0.5f}, at, size);
  // The look's buttons: filled for the fill action, a ring on white for the others.
  auto* image = o->AddComponent<eng::Image>();
  image->sprite = look::ButtonSprite();
  image->color = filled ? kPrimary : kSurface;
  if (!filled) {
    eng::Object* ring = o->CreateChild("Ring");
    ring->rect.Stretch();
    auto* ringImage = ring->AddComponent<eng::Image>();
    ringImage->sprite = look::OutlinedButtonSprite();
    ringImage->color = kPrimary;
    // The ring lies over the button's own image and is only decoration, so it is kept out of
    // pointer hits.
    ringImage->raycastTarget = false;
  }
  eng::Object* t = o->CreateChild("Text");
  t->rect.Stretch();
  auto* text = t->AddComponent<eng::Text>();
  text->text = label;
  text->fontSize = 56;
  text->bold = true;
  text->color = filled ? kSurface : kPrimary;
  return o->AddComponent<eng::Button>();
}

// n and the down handler must name the same direction: the click steps by n, while the held repeat
// steps by the directionToMove that down sets.
struct Direction {
  const char* name;
  const char* label;
  int n;
  eng::Vec2 at;
  Handler down, up;
  const char* downName;
  const char* upName;
};

}  // namespace

void BuildDpadControls(eng::Object& dPadControls) {
  const Direction dirs[] = {
      {"upButton", "\u25B2", 1, {-250, -90}, &ButtonHandler::On_Up_Button_down,
       &ButtonHandler::On_Up_Button_up, "ButtonHandler.On_Up_Button_down", "ButtonHandler.On_Up_Button_up"},
      {"downButton", "\u25BC", 2, {-250, 90}, &ButtonHandler::On_Down_Button_down,
       &ButtonHandler::On_Down_Button_up, "ButtonHandler.On_Down_Button_down", "ButtonHandler.On_Down_Button_up"},
      {"rightButton", "\u25B6", 3, {-110, 0}, &ButtonHandler::On_Right_Button_down,
       &ButtonHandler::On_Right_Button_up, "ButtonHandler.On_Right_Button_down", "ButtonHandler.On_Right_Button_up"},
      {"leftButton", "\u25C0", 4, {-390, 0}, &ButtonHandler::On_Left_Button_down,
       &ButtonHandler::On_Left_Button_up, "ButtonHandler.On_Left_Button_down", "ButtonHandler.On_Left_Button_up"},
  };
  for (const Direction& d : dirs) {
    eng::Button* b = MakeButton(dPadControls, d.name, d.label, d.at, {120, 120}, false);
    // The toolkit releases before it clicks: remember whether this press had turned into the
    // repeat, so its click does not add one step after the release reset the timer.
    auto heldLong = std::make_shared<bool>(false);
    b->onPress.Add(d.downName, [h = d.down, heldLong] {
      *heldLong = false;
      if (ButtonHandler* bh = ButtonHandler::instance.Get()) (bh->*h)();
    });
    b->onRelease.Add(d.upName, [h = d.up, heldLong] {
      if (ButtonHandler* bh = ButtonHandler::instance.Get()) {
        *heldLong = !(bh->dpad_timer < bh->dpad_timer_max);
        (bh->*h)();
      }
    });
    int n = d.n;
    b->onClick.Add("ButtonHandler.OnClik_D_PAD_Button(" + std::to_string(n) + ")", [n, heldLong] {
      if (*heldLong) return;
      if (ButtonHandler* bh = ButtonHandler::instance.Get()) bh->OnClik_D_PAD_Button(n);
    });
  }
  eng::Button* box = MakeButton(dPadControls, "boxButton_DPAD", "\u25A0", {200, 0}, {160, 160}, true);
  box->onPress.Add("ButtonHandler.On_BOX_DOWN_DPAD", Call(&ButtonHandler::On_BOX_DOWN_DPAD));
  box->onRelease.Add("ButtonHandler.On_BOX_UP_DPAD", Call(&ButtonHandler::On_BOX_UP_DPAD));
  box->onClick.Add("ButtonHandler.OnClick_Box_Button_DPAD", Call(&ButtonHandler::OnClick_Box_Button_DPAD));
  eng::Button* cross = MakeButton(dPadControls, "crossButton_DPAD", "\u2715", {390, 0}, {160, 160}, false);
  cross->onPress.Add("ButtonHandler.On_CROSS_DOWN_DPAD", Call(&ButtonHandler::On_CROSS_DOWN_DPAD));
  cross->onRelease.Add("ButtonHandler.On_CROSS_UP_DPAD", Call(&ButtonHandler::On_CROSS_UP_DPAD));
  cross->onClick.Add("ButtonHandler.OnClick_CrossButton_DPAD", Call(&ButtonHandler::OnClick_CrossButton_DPAD));
  WhyHint::BuildDpadKey(dPadControls);
}

void MirrorDpadControls(eng::Object& dPadControls) {
  static constexpr std::string_view kDirections[] = {"upButton", "downButton", "rightButton", "leftButton"};
  auto isDirection = [](const std::string& name) {
    return std::find(std::begin(kDirections), std::end(kDirections), name) != std::end(kDirections);
  };
  float sum = 0;
  int count = 0;
  for (auto& child : dPadControls.Children())
    if (isDirection(child->name)) {
      sum += child->rect.anchoredPosition.x;
      ++count;
    }
  const float padCentre = count > 0 ? sum / static_cast<float>(count) : 0;
  for (auto& child : dPadControls.Children()) {
    const eng::Vec2 at = child->rect.anchoredPosition;
    const float x = isDirection(child->name) ? at.x - 2 * padCentre : -at.x;
    child->rect.anchoredPosition = eng::Vec2{x, at.y};
  }
}

namespace {

// With the touch controls shown, the fill and cross keys choose the touch tool instead, as
// its button would: at the key's release.
void ClickTouchTool(eng::Engine& engine, const char* dpadName) {
  GameManager* gm = GameManager::instance.Get();
  if (!gm) return;
  const bool fill = std::string_view(dpadName) == "boxButton_DPAD";
  // Direction names end here, so arrow keys have no effect on the touch tools.
  if (!fill && std::string_view(dpadName) != "crossButton_DPAD") return;
  eng::Object* o = (fill ? gm->box_Button : gm->cross_Button).Get();
  eng::Button* b = o ? o->GetComponent<eng::Button>() : nullptr;
  if (!b || !o->activeInHierarchy() || !b->interactable) return;
  eng::Fire(engine, *b, b->onClick);
}

// Presses (or releases and clicks) the named D-pad button as a finger would, if it is shown.
// A key that served to pan (Space held for a drag) is let go without its click: a pan marks
// nothing and chooses no tool.
void PressDpadButton(eng::Engine& engine, eng::KeyCode key, const char* name, bool down, bool& touchToolArmed) {
  GameManager* gm = GameManager::instance.Get();
  const eng::UiSystem& ui = eng::UiSystem::Install(engine);
  const bool panned = key == ui.panKey && ui.PanKeyUsed();
  // A key held from before a panel opened may still be let go; nothing new starts under it.
  if (down && (!gm || !gm->BoardTakesKeys())) {
    touchToolArmed = false;
    return;
  }
  eng::Object* pad = gm ? gm->dPadControls.Get() : nullptr;
  eng::Object* o = pad ? pad->Find(name) : nullptr;
  eng::Button* b = o ? o->GetComponent<eng::Button>() : nullptr;
  if (!b || !o->activeInHierarchy() || !b->interactable) {
    if (down) {
      touchToolArmed = gm && gm->isTouchControlSelected;
    } else if (touchToolArmed) {
      touchToolArmed = false;
      if (!panned && gm && gm->isTouchControlSelected && gm->BoardTakesKeys()) ClickTouchTool(engine, name);
    }
    return;
  }
  if (down) {
    if (b->pressed) return;  // key repeat
    b->pressed = true;
    eng::Fire(engine, *b, b->onPress);
  } else {
    if (!b->pressed) return;
    b->pressed = false;
    eng::Fire(engine, *b, b->onRelease);
    if (!panned) eng::Fire(engine, *b, b->onClick);
  }
}

}  // namespace

void BindDpadKeys(eng::Engine& engine) {
  eng::UiSystem& ui = eng::UiSystem::Install(engine);
  const std::pair<eng::KeyCode, const char*> keys[] = {
      {eng::KeyCode::Up, "upButton"},       {eng::KeyCode::Down, "downButton"},
      {eng::KeyCode::Right, "rightButton"}, {eng::KeyCode::Left, "leftButton"},
      {eng::KeyCode::Space, "boxButton_DPAD"}, {eng::KeyCode::X, "crossButton_DPAD"},
  };
  for (const auto& [key, button] : keys) {
    const char* name = button;  // a structured binding cannot be captured before clang 16
    const eng::KeyCode code = key;
    auto armed = std::make_shared<bool>(false);
    ui.BindKey(key, [&engine, code, name, armed](bool down) { PressDpadButton(engine, code, name, down, *armed); });
  }
  // Space held with a drag pans a zoomed board, as in drawing programs.
  ui.panKey = eng::KeyCode::Space;
}

}  // namespace tess
