// The game in a browser page: the page owns the frame loop, so the game's services and engine
// are handed over here and live as long as the page.
#pragma once
#include <memory>

#include "engine/engine.h"
#include "engine/key_value_store.h"
#include "engine/random.h"
#include "engine/resources.h"
#include "engine/window.h"

namespace tess::web {

struct PageGame {
  // In the order they were made; destroyed in reverse (never, in practice: the page ends first).
  std::unique_ptr<eng::KeyValueStore> store;
  std::unique_ptr<eng::Resources> resources;
  std::unique_ptr<eng::Random> random;
  std::unique_ptr<eng::Engine> engine;
};

// Opens the canvas window and asks the browser for one Step per animation frame. Returns the
// process exit code of the start: 0, or 1 when the canvas could not be used.
int RunInPage(PageGame game, const eng::WindowOptions& options);

}  // namespace tess::web
