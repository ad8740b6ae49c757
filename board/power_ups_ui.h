// The power-up panel shown before play on boards larger than 5 x 5: the control scheme, and
// the bomb and the grid reveal for coins.
#pragma once
#include "engine/engine.h"
#include "engine/ui_components.h"
#include "shell/panel.h"

namespace tess {

class PowerUps_UI : public Panel<PowerUps_UI> {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/PowerrUp_UI";

  eng::Ref<eng::Object> touchControls_SelectedImage, dPadControls_SelectedImage;
  eng::Ref<eng::Object> suggestionPanel;
  eng::Ref<eng::Animator> animSuggestionPanel;
  eng::Ref<eng::Button> bombPowerUp_BUTTON, gridPowerUp_BUTTON;
  eng::Ref<eng::Button> bomb_GOTO_STORE_btn, grid_GOTO_STORE_btn;
  eng::Ref<eng::Text> bombPowerUp_priceText, gridPowerUp_priceText;
  int costOfBomb_powerUp = 0;  // coins; the template sets both prices
  int costOfGrid_powerUp = 0;
  eng::Ref<eng::Object> notEnoughCoins;
  eng::Ref<eng::Animator> anim;

  void Start() override;
  void Update() override;
  void OnBackButtonPressed();
  void OnClick_BOMB_();
  void OnCLick_GRID_PowerUp();
  void OnClick_TOUCH_CONTROLS();
  void OnClick_DPAD_CONTROLS();
  void OnClick_Goto_Shop_Store();
  void OnClick_CloseSuggestionPanel();

  static void RegisterTemplate(eng::Engine& engine);

 private:
  // Stores the scheme (0 touch, 1 D-pad) and shows its controls and marker.
  void ApplyControls(bool touch);
  void ShowCheatButton();
};

}  // namespace tess
