// The game's panel classes by name, and the templates of the panels that have no room of their own to register them.
#pragma once
#include <optional>
#include <string_view>
#include <vector>

#include "engine/engine.h"

namespace tess {

void RegisterPanelTemplates(eng::Engine& engine);

// Whether the panel class named `className` ("PausePanel_UI") has a live panel (one in its
// animated close counts as open); nullopt for a name that is no panel class.
std::optional<bool> PanelIsOpen(std::string_view className);
// Every panel class name PanelIsOpen knows, in its table's order.
std::vector<std::string_view> PanelClassNames();

}  // namespace tess
