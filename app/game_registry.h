// Everything the game registers with the engine: scenes, templates and script extensions.
#pragma once
#include "engine/engine.h"

namespace tess {

void RegisterGame(eng::Engine& engine);

}  // namespace tess
