// The phone's back button, which is Escape on the desktop.
#pragma once
#include <functional>

#include "engine/engine.h"

namespace tess {

// Escape closes the topmost open panel through its own back button; with none open on the
// board it first leaves a mode the board is in (hint mode), then pauses, as the in-game pause
// button would, and on a won board it goes home. While an ad is on the screen only the ad
// hears it.
void BindBackKey(eng::Engine& engine);
// What back does when no panel or pause button answers (the board sets it: a won board goes
// home); it returns whether it did something.
void SetBackKeyFallback(std::function<bool()> fallback);
// What back does before pausing (the board sets it: leave hint mode); it returns whether it
// did something.
void SetBackKeyModeExit(std::function<bool()> exit);
// The action Escape takes now; false when nothing answers to it.
bool PressBack(eng::Engine& engine);

}  // namespace tess
