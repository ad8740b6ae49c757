/*
 * Reaches the live choice through a registered function, asked anew on each call, so no pointer is
 * cached.
 */
#include "progress/model/puzzle_choice.h"

namespace tess {

namespace {
PuzzleChoice* (*currentSource)() = nullptr;
}

PuzzleChoice* PuzzleChoice::Current() { return currentSource ? currentSource() : nullptr; }

void PuzzleChoice::SetCurrentSource(PuzzleChoice* (*source)()) { currentSource = source; }

}  // namespace tess
