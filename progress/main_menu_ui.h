// The main menu: the tutorial and the three difficulty modes (locked until both tutorial
// puzzles are solved, with a one-off unlock animation), their icons from the record of
// completed puzzles, and the daily reward button.
#pragma once
#include <functional>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/ui_components.h"
#include "shell/panel.h"

namespace tess {

class MainMenu_UI : public Panel<MainMenu_UI> {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/MainMenu_UI";
  static constexpr const char* kUnlockAnimPath = "Prefabs/ModesUnlockAnim";

  std::string unlockAnim_PF = kUnlockAnimPath;
  eng::Ref<eng::Image> tutorialIconImage, easyIconImage, mediumIconImage, hardIconImage;
  eng::Ref<eng::Button> easyButton, mediumButton, hardButton;
  std::vector<eng::Ref<eng::Object>> lockSystem_EASY, lockSystem_MEDIUM, lockSystem_HARD;
  eng::Ref<eng::Text> subtitleText;  // "Choose a mode"; says "Modes unlocked!" at the unlock

  void Start() override;
  void OnBackButtonPressed();
  void OnClick_TUTORIAL_Button();
  void OnClick_EASY_Button();
  void OnClick_MEDIUM_Button();
  void OnClick_HARD_Button();
  void OnCLick_Reward_Button();
  void OnClick_Grid_Button(int n);
  // A tap on a locked mode card: how to open it.
  static void OnClick_LOCKED_Mode();

  static void RegisterTemplate(eng::Engine& engine);
  // Turns the tutorial mode on (the tutorial button) or off (a difficulty mode); the screen
  // flow wires it to the tutorial controller.
  static inline std::function<void(bool on)> setTutorialMode;

 private:
  void OpenMode(const char* folder, bool tutorial);
};

}  // namespace tess
