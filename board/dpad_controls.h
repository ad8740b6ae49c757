// The on-screen D-pad: four direction buttons and its fill and cross buttons, wired to
// ButtonHandler; on the desktop the arrow keys, Space and X press the same buttons.
#pragma once
#include "engine/engine.h"
#include "engine/object.h"

namespace tess {

// Builds the buttons into the board screen's D-pad panel.
void BuildDpadControls(eng::Object& dPadControls);
// Mirrors the panel left for right: the fill and cross buttons change sides, and the direction
// pad moves across as a whole, so its left arrow stays on the left. Twice is as built.
void MirrorDpadControls(eng::Object& dPadControls);
// Binds the keys once per engine; each key acts on the live D-pad's button while it is shown.
void BindDpadKeys(eng::Engine& engine);

}  // namespace tess
