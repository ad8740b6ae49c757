// One square of the board: its solution value and colour code, its four looks and every
// operation that marks or clears it.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "board/board_state.h"
#include "engine/behaviour.h"
#include "engine/component.h"
#include "engine/object.h"
#include "engine/ref.h"
#include "engine/ui_components.h"

namespace tess {

class Cell : public eng::Behaviour {
 public:
  CURRENT_STATUS currentStatus = CURRENT_STATUS::WHITE;
  int cellValue = 0;
  std::string cellColorCode;
  bool isSolved = false;
  bool isSolvedCorrectly = false;
  int rowNum = -1;
  int colNum = -1;
  eng::Ref<eng::Component> cell_EventButton;  // the touch receiver on child 0
  eng::Ref<eng::Button> buttoon;
  eng::Ref<eng::Object> white_img, blue_img, cross_img, redCross_img, colorFul_img;

  void OnClick_Cell(eng::Object* g, bool isHint);
  void CellPressed_throughInputDrag();
  void MakeCellWhite();
  void CellPressed_throughDpad();
  void MakeCellWhite_throughDPAD();
  void SolveCellCorrectly(eng::Object* g);
  void ResetCell();
  // A kept board coming back: the state and its look, without checks or sounds (the board's
  // checks run once when every cell is back).
  void RestoreState(CURRENT_STATUS state);
  // Undo and redo: the state through the one checked path, so strikes follow; no sound.
  void ApplyFromHistory(CURRENT_STATUS state);

  // Test and script access to the one state-changing path.
  void SetDisplayImageForTest(std::string_view s) { SetDisplayImage(s); }

 private:
  // The look's name ("white", "blue", "cross"; any other text is the red cross).
  void SetDisplayImage(std::string_view s);
  void SetDisplayImage(CURRENT_STATUS state);
  // State, look and the board's copy of the state, together; no checks.
  void ApplyState(CURRENT_STATUS state);
  bool DpadGuard() const;
  // Cursor to this cell; the highlight takes `rectOf`'s placement (this cell when null).
  void MoveCursor(eng::Object* highlight, const eng::Object* rectOf);
  void MoveCursor();
};

}  // namespace tess
