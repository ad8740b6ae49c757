// Registers the templates of the panels built in shell/.
#pragma once
#include "engine/engine.h"

namespace tess {

void RegisterPanelTemplates(eng::Engine& engine);

}  // namespace tess
