// The main canvas as the session controller holds it, for the panels placed directly there.
#include "board/game_manager.h"
#include "shell/panel.h"

namespace tess {

eng::Object* GameManagerMainCanvas() {
  GameManager* gm = GameManager::instance.Get();
  return gm ? gm->mainCanvas.Get() : nullptr;
}

}  // namespace tess
