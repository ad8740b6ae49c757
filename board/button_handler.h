// The long-lived input controller: places boards, holds the cursor cell and the D-pad state,
// and carries the in-game tool and menu buttons.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/behaviour.h"
#include "engine/object.h"
#include "engine/ref.h"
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

 private:
  static int ExtractNumber(std::string_view s);
};

}  // namespace tess
