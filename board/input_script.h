// Script extensions for playing a board as a finger would: the target `cell R C` (the cell's
// touch receiver, so presses and drags go through hit-testing), `expect cell R C STATE`, and the
// command `open-puzzle FOLDER/SET PUZZLE` (the start popup of that puzzle).
#pragma once

namespace tess {

void RegisterInputScript();

}  // namespace tess
