// The main canvas as the session controller holds it, for the panels placed directly there.
#include "shell/panel.h"

namespace tess {

namespace {
eng::Object* (*mainCanvasSource)() = nullptr;
}  // namespace

void SetGameManagerMainCanvasSource(eng::Object* (*source)()) { mainCanvasSource = source; }

eng::Object* GameManagerMainCanvas() { return mainCanvasSource ? mainCanvasSource() : nullptr; }

}  // namespace tess
