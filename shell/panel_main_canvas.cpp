// The main canvas as the session controller holds it, for the panels placed directly there;
// and whether a tutorial runs, for the panels that hide its overlay.
#include "shell/panel.h"

namespace tess {

namespace {
eng::Object* (*mainCanvasSource)() = nullptr;
bool (*tutorialSource)() = nullptr;
}  // namespace

void SetGameManagerMainCanvasSource(eng::Object* (*source)()) { mainCanvasSource = source; }

bool TutorialRunning() { return tutorialSource && tutorialSource(); }
void SetTutorialRunningSource(bool (*source)()) { tutorialSource = source; }

eng::Object* GameManagerMainCanvas() { return mainCanvasSource ? mainCanvasSource() : nullptr; }

}  // namespace tess
