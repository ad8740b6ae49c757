// Script words for two-finger gestures and the board's zoom: `pinch`, `pan`, `expect zoom`,
// `expect view`.
#pragma once

namespace tess {

void RegisterZoomScript();

}  // namespace tess
