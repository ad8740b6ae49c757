// GameManager's per-frame end of a press. A placeholder until the touch input lands with it.
#include "board/game_manager.h"

namespace tess {

void GameManager::HandlePointerRelease() {}

}  // namespace tess
