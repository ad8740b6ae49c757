#include "shell/main_menu_ui.h"

#include "shell/panel_parts.h"

namespace tess {

void MainMenu_UI::OnBackButtonPressed() {
  CloseImmediately(false);
}

void MainMenu_UI::RegisterTemplate(eng::Engine& engine) {
  engine.RegisterTemplate(kTemplatePath, [](eng::Object& root) {
    eng::Ref<MainMenu_UI> panel(root.AddComponent<MainMenu_UI>());
    eng::Animator* anim = nullptr;
    panel_parts::ShellCard(root, "Tessellane", kPopUpCloseState, kPopUpCloseDelay, &anim);
  });
}

}  // namespace tess
