// The solved-picture reveal. Connected later; for now the won board stays as it is.
#include "board/game_manager.h"

namespace tess {

eng::Routine GameManager::waitAndChangeImageToColorful() { co_return; }

}  // namespace tess
