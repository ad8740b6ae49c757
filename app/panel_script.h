// Script extensions for panels: `expect panel CLASS open|closed`, `expect texts apart|readable`,
// `expect palette light|dark`.
#pragma once
#include <vector>

#include "engine/engine.h"
#include "engine/text_contrast.h"

namespace tess {

// The least contrast a text may have against what is under it.
inline constexpr float kMinTextContrast = 4.5f;

void RegisterPanelScript();
// The contrast of every text on the screen now that is there to be read.
std::vector<eng::TextContrast::Reading> TextReadings(eng::Engine& engine);

}  // namespace tess
