// Everything the game registers with the engine: scenes, templates and script extensions.
#pragma once
#include "engine/engine.h"

namespace tess {

void RegisterGame(eng::Engine& engine);
// The script words alone, so a script can be checked before anything else is set up.
void RegisterScriptWords();

}  // namespace tess
