// Script extension for panels: `expect panel CLASS open|closed`.
#pragma once

namespace tess {

void RegisterPanelScript();

}  // namespace tess
