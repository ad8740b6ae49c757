/*
 * Builds a dimming overlay with one line of text, and closes without an animation on back.
 */
#include "shell/loading_panel_ui.h"

#include "shell/look.h"
#include "shell/panel_parts.h"

namespace tess {

void LoadingPanel_UI::OnBackButtonPressed() { CloseImmediately(false); }

void LoadingPanel_UI::RegisterTemplate(eng::Engine& engine) {
  engine.RegisterTemplate(kTemplatePath, [](eng::Object& root) {
    root.AddComponent<LoadingPanel_UI>();
    eng::Object* dim = panel_parts::Overlay(root);
    // The label lies straight on the overlay, so it takes the overlay's text colour.
    panel_parts::Label(*dim, "loadingText", "Loading...", 56, true, {0, 0}, {800, 120})->color = look::kOnOverlay;
  });
}

}  // namespace tess
