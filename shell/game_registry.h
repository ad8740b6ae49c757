// The game's wiring: every room registers its scenes, templates and script extensions here.
#pragma once

namespace eng {
class Engine;
}

namespace tess {

// Called once by the app before the first scene loads.
void RegisterGame(eng::Engine& engine);

}  // namespace tess
