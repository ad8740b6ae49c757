// The settings panel: the control scheme, the music and effects switches, the shop, the help
// panel and the app's version. Every choice is stored at once.
#pragma once
#include <functional>

#include "engine/engine.h"
#include "engine/key_value_store.h"
#include "engine/scroll_rect.h"
#include "shell/panel.h"

namespace tess {

class Settings_UI : public Panel<Settings_UI> {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/Settings Panel";
  eng::Ref<eng::Button> dPadControls_Button;
  eng::Ref<eng::Object> touchControls_SelectedImage, dPadControls_SelectedImage;
  eng::Ref<eng::Object> musicOnImage, musicOffImage, sfxOnImage, sfxOffImage;
  eng::Ref<eng::Animator> anim;
  eng::Ref<eng::Object> tutorialCanvas_temp;
  eng::Ref<eng::Text> versionText;
  eng::Ref<eng::Text> lineLockText;  // the straight-drags switch's label
  eng::Ref<eng::Text> dragCounterText;  // the drag counter switch's label
  eng::Ref<eng::Text> autoCrossText;  // the auto-cross switch's label
  eng::Ref<eng::Text> reduceMotionText, controlsSideText;  // the comfort tiles' labels
  eng::Ref<eng::Text> showMistakesText, colourBlindText;  // the marks' switches' labels
  eng::Ref<eng::Text> themeText;  // the theme row's label
  eng::Ref<eng::Text> clueSizeText;  // the clue size row's label
  eng::Ref<eng::ScrollRect> rowsView;  // the scrolling column of rows under the header

  void Start() override;
  void OnBackButtonPressed();
  // Store and apply the control scheme: touch (0) or D-pad (1).
  void OnClick_TOUCH_CONTROLS();
  void OnClick_DPAD_CONTROLS();
  void OnClick_MUSIC_();
  void OnClick_SFX_();
  // Straight drags: a drag keeps to the row or column it first moves along (stored, off at first).
  void OnClick_LINE_LOCK_();
  // The drag counter: a stroke's length by the finger on boards of 10 x 10 or more (stored, off
  // at first).
  void OnClick_DRAG_COUNTER_();
  // Auto-cross finished lines (stored, off at first).
  void OnClick_AUTO_CROSS_();
  // Comfort, each stored and off (the first look) at first: pulses, slides, pops and bursts
  // become fades; the tool buttons and the D-pad on the left.
  void OnClick_REDUCE_MOTION_();
  void OnClick_CONTROLS_SIDE_();
  // Marks, each stored and off at first: a fill the picture does not have is marked; strikes
  // and danger in blue and orange instead of green and red.
  void OnClick_SHOW_MISTAKES_();
  void OnClick_COLOUR_BLIND_();
  // The theme: Light, Dark, or as the system says; each tap moves to the next (stored, Light at
  // first).
  void OnClick_THEME_();
  // Clue size: Normal or Large (stored, Normal at first): large clue numbers take their room
  // from the cells, and the board zooms in where its whole view cannot hold them.
  void OnClick_CLUE_SIZE_();
  void OnClick_STORE_Button();
  void OnClick_HELP_Button();
  // Shows the chosen scheme's controls on the board and tells the session which it is; the
  // session controller sets it.
  static inline std::function<void(bool touch)> applyControls;
  // Shows the board's marks again after the mistakes or the colour-blind switch changed.
  static inline std::function<void()> applyMarks;
  // Tells the live play of the auto-cross switch.
  static inline std::function<void(bool on)> applyAutoCross;
  // Opens the shop (the shop sits above the shell).
  static inline std::function<void()> openShop;
  // Puts the board's tool buttons and D-pad on the left (true) or the right; the session
  // controller sets it.
  static inline std::function<void(bool left)> applyControlsSide;
  // Lays the open board's clues out again for the stored clue size; the board's room sets it.
  static inline std::function<void()> applyClueSize;
  // Applies the stored comfort choices that act outside the panel (at start and on a change).
  static void ApplyStoredComfort(eng::KeyValueStore& store);
  static void RegisterTemplate(eng::Engine& engine);

 private:
  void SetStats();
  void ShowControls(bool touch);
  void ShowMusic(bool on);
  void ShowEffects(bool on);
  void ShowLineLock(bool on);
  void ShowDragCounter(bool on);
  void ShowAutoCross(bool on);
  void ShowComfort();
  void ShowMarks();
  void ShowTheme();
  void ShowClueSize();
};

}  // namespace tess
