// The long-lived input controller: places boards, holds the cursor cell and the D-pad state,
// and carries the in-game tool and menu buttons.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/behaviour.h"
#include "engine/object.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/ui_components.h"

namespace tess {

class ButtonHandler : public eng::Behaviour {
 public:
  static inline eng::Ref<ButtonHandler> instance;

  eng::Ref<eng::Object> gridCanvas;
  std::vector<std::string> grids;  // board template paths, element n/5 - 1
  float dpad_timer = 0;
  float dpad_timer_max = 1.25f;
  bool dpad_pressed = false;
  int directionToMove = 0;
  bool isBoxPressed_onDpad = false;
  bool isCrossPressed_onDpad = false;
  eng::Ref<eng::Object> currentSelectedObject;
  eng::Ref<eng::Button> shopButton;

  void Awake() override { instance = this; }

  // Places board template n (1 = 5 x 5 ... 5 = 25 x 25) under gridCanvas.
  void Create_Grid(int n);

  void OnClick_Box_Button();
  void OnClick_CrossButton();
  void OnClick_PAUSE_Button();
  void OnClick_SETTINNGS_Button();
  void OnCLick_SHOP_Button();

  // D-pad: direction buttons (press, release, click), the cursor step and its repeat, the
  // D-pad's fill and cross buttons; the hold is counted in Update.
  void On_Up_Button_down();
  void On_Down_Button_down();
  void On_Right_Button_down();
  void On_Left_Button_down();
  void On_Up_Button_up();
  void On_Down_Button_up();
  void On_Right_Button_up();
  void On_Left_Button_up();
  void OnClik_D_PAD_Button(int n);
  void DPAD_Functionality(int n);
  eng::Routine waitAndMoveDpad();
  void On_BOX_DOWN_DPAD();
  void On_BOX_UP_DPAD();
  void On_CROSS_DOWN_DPAD();
  void On_CROSS_UP_DPAD();
  void OnClick_Box_Button_DPAD();
  void OnClick_CrossButton_DPAD();
  void UpdateDpadHold();
  void Update() override { UpdateDpadHold(); }
  int64_t dpad_heldTicks = 0;  // the hold in whole ticks; dpad_timer follows it
  // A held D-pad fill or cross button marked cells as the cursor moved: its release is not
  // also a tap on the cell where the cursor stopped.
  bool dpad_markedWhileHeld = false;
  // The cursor cell when the fill or cross key went down: the hold's first move marks it too.
  eng::Ref<eng::Object> dpad_holdStart;
  // A tap on a cell with the D-pad shown: the cursor goes there, nothing is marked.
  void MoveCursorTo(eng::Object* cell);

 private:
  static int ExtractNumber(std::string_view s);
  // Marks the hold's start cell (with the rule the move's cell gets) once the cursor has left
  // it; the repeat erases as the selected tool does, the click as the held key does.
  void MarkHoldStart(eng::Object* from, bool eraseAsTool);
};

}  // namespace tess
