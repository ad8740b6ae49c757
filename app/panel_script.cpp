/*
 * Adds a script expectation in two parts: one rejects malformed arguments with a message, the
 * other compares the panel's state with the wanted word.
 */
#include "app/panel_script.h"

#include <string>

#include "engine/script_driver.h"
#include "app/panel_registry.h"

namespace tess {

void RegisterPanelScript() {
  eng::ScriptDriver::Expectation panel;
  panel.validate = [](const eng::ScriptDriver::Args& args) -> std::string {
    if (args.size() != 2 || (args[1] != "open" && args[1] != "closed"))
      return "usage: expect panel CLASS open|closed";
    // Tests whether the optional holds a value, not whether the panel is open; a closed panel
    // passes.
    if (!PanelIsOpen(args[0])) return "no panel class \"" + args[0] + "\"";
    return "";
  };
  panel.check = [](eng::Engine&, const eng::ScriptDriver::Args& args) {
    const bool open = PanelIsOpen(args[0]).value_or(false);
    // Wanting "closed" makes the right side false, which equals the state of a closed panel.
    if (open == (args[1] == "open")) return eng::ScriptCheck::Held();
    return eng::ScriptCheck::Failed("panel " + args[0] + " " + args[1], open ? "open" : "closed");
  };
  eng::ScriptDriver::RegisterExpectation("panel", std::move(panel));
}

}  // namespace tess
