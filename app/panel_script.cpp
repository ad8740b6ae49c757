#include "app/panel_script.h"

#include <algorithm>
#include <string>

#include "engine/script_driver.h"
#include "engine/button_overlaps.h"
#include "engine/text_overlaps.h"
#include "engine/ui_system.h"
#include "app/panel_registry.h"

namespace tess {

void RegisterPanelScript() {
  eng::ScriptDriver::Expectation panel;
  panel.validate = [](const eng::ScriptDriver::Args& args) -> std::string {
    if (args.size() != 2 || (args[1] != "open" && args[1] != "closed"))
      return "usage: expect panel CLASS open|closed";
    if (!PanelIsOpen(args[0])) return "no panel class \"" + args[0] + "\"";
    return "";
  };
  panel.check = [](eng::Engine&, const eng::ScriptDriver::Args& args) {
    const bool open = PanelIsOpen(args[0]).value_or(false);
    if (open == (args[1] == "open")) return eng::ScriptCheck::Held();
    return eng::ScriptCheck::Failed("panel " + args[0] + " " + args[1], open ? "open" : "closed");
  };
  eng::ScriptDriver::RegisterExpectation("panel", std::move(panel));

  // `expect texts apart`: no text on the screen runs into another.
  eng::ScriptDriver::Expectation texts;
  texts.validate = [](const eng::ScriptDriver::Args& args) -> std::string {
    return args.size() == 1 && args[0] == "apart" ? "" : "usage: expect texts apart";
  };
  texts.check = [](eng::Engine& engine, const eng::ScriptDriver::Args&) {
    eng::UiSystem& ui = eng::UiSystem::Install(engine);
    const auto overlaps = eng::TextOverlaps::Find(ui, ui.CurrentDrawList(), engine.screen().width, engine.screen().height);
    if (overlaps.empty()) return eng::ScriptCheck::Held();
    return eng::ScriptCheck::Failed("no text over another", eng::TextOverlaps::Describe(overlaps));
  };
  eng::ScriptDriver::RegisterExpectation("texts", std::move(texts));

  // `expect buttons apart`: no tap target on the screen runs into another.
  eng::ScriptDriver::Expectation buttons;
  buttons.validate = [](const eng::ScriptDriver::Args& args) -> std::string {
    return args.size() == 1 && args[0] == "apart" ? "" : "usage: expect buttons apart";
  };
  buttons.check = [](eng::Engine& engine, const eng::ScriptDriver::Args&) {
    eng::UiSystem& ui = eng::UiSystem::Install(engine);
    const auto overlaps = eng::ButtonOverlaps::Find(ui, engine.screen().width, engine.screen().height);
    if (overlaps.empty()) return eng::ScriptCheck::Held();
    return eng::ScriptCheck::Failed("no button over another", eng::ButtonOverlaps::Describe(overlaps));
  };
  eng::ScriptDriver::RegisterExpectation("buttons", std::move(buttons));

  // `expect apart PATH PATH`: two objects on the screen (a panel's card, the banner) share no
  // more than a pixel, so neither is drawn over the other.
  eng::ScriptDriver::Expectation clear;
  clear.validate = [](const eng::ScriptDriver::Args& args) -> std::string {
    return args.size() == 2 ? "" : "usage: expect apart PATH PATH";
  };
  clear.check = [](eng::Engine& engine, const eng::ScriptDriver::Args& args) {
    const std::string expected = args[0] + " apart from " + args[1];
    eng::Object* a = engine.Find(args[0]);
    eng::Object* b = engine.Find(args[1]);
    for (const auto& [o, path] : {std::pair{a, args[0]}, std::pair{b, args[1]}})
      if (!o || !o->activeInHierarchy()) return eng::ScriptCheck::Failed(expected, "\"" + path + "\" not on the screen");
    eng::UiSystem& ui = eng::UiSystem::Install(engine);
    const eng::Rect ra = ui.ScreenRect(*a), rb = ui.ScreenRect(*b);
    const float w = std::min(ra.x + ra.w, rb.x + rb.w) - std::max(ra.x, rb.x);
    const float h = std::min(ra.y + ra.h, rb.y + rb.h) - std::max(ra.y, rb.y);
    if (w <= 1 || h <= 1) return eng::ScriptCheck::Held();
    return eng::ScriptCheck::Failed(expected, "they share " + std::to_string(static_cast<int>(w)) + " x " +
                                                  std::to_string(static_cast<int>(h)) + " px");
  };
  eng::ScriptDriver::RegisterExpectation("apart", std::move(clear));
}

}  // namespace tess
