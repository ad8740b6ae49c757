#include "shell/game_registry.h"

#include "engine/engine.h"

namespace tess {

// Each room adds one line here as it lands (scenes, templates, script extensions).
void RegisterGame(eng::Engine&) {}

}  // namespace tess
