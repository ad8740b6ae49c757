// A stand-in "Game" scene for builds in which no room has registered one yet.
#pragma once

namespace eng {
class Engine;
}

namespace app {

void RegisterSampleScene(eng::Engine& engine);

}  // namespace app
