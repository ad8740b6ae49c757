#include "app/panel_script.h"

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
}

}  // namespace tess
