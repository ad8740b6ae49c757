// Script words for the board: clue strips as targets, their struck and greyed states, and the
// wallet. Cells and open-puzzle are registered with the touch input (board/input_script.h).
#pragma once

namespace tess {

void RegisterBoardScript();

}  // namespace tess
