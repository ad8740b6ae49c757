// Registers the templates of the panels built in shell/.
#pragma once
#include <optional>
#include <string_view>

#include "engine/engine.h"

namespace tess {

void RegisterPanelTemplates(eng::Engine& engine);

// Whether the panel class named `className` ("PausePanel_UI") has a live panel (one in its
// animated close counts as open); nullopt for a name that is no panel class.
std::optional<bool> PanelIsOpen(std::string_view className);

}  // namespace tess
