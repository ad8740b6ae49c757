// One square of the board: its solution value and colour code, its four looks and every
// operation that marks or clears it.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "board/play_session.h"
#include "engine/behaviour.h"
#include "engine/component.h"
#include "engine/object.h"
#include "engine/ref.h"
#include "engine/ui_components.h"

namespace tess {

class GameManager;

// The rarer looks of a cell, in the order they are drawn: the red cross, the paid notch, the
// mistake slash, and the picture's colour the reveal paints.
enum class CellSign : uint8_t { redCross, paid, mistake, colourful };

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
  eng::Ref<eng::Object> white_img, blue_img, cross_img;
  // Made when first shown, null until then (most cells never show them, and none before the
  // win shows its colour): the red cross, the picture's colour, and the signs over the look, a
  // cell coins solved (a corner notch) and a fill the picture does not have while mistakes are
  // shown (a slash that flashes when the fill is made).
  eng::Ref<eng::Object> redCross_img, colorFul_img, paid_img, mistake_img;
  float signSide = 0;  // the cell's side at the build, which sizes the signs
  static constexpr const char* kFlashState = "Flash";
  static constexpr const char* kFadeState = "FadeIn";  // the flash with reduced motion
  static constexpr float kFlashSeconds = 0.6f;

  void OnClick_Cell(eng::Object* g, bool isHint);
  void CellPressed_throughInputDrag();
  void MakeCellWhite();
  void CellPressed_throughDpad();
  void MakeCellWhite_throughDPAD();
  // A hint or power-up walk solves the cell; `source` says which bought it.
  void SolveCellCorrectly(eng::Object* g, MoveSource source = MoveSource::hint);
  void ResetCell();
  // A kept board coming back: the state and its look, without checks or sounds (the board's
  // checks run once when every cell is back).
  void RestoreState(CURRENT_STATUS state);
  // A press that became a pinch takes its marks back: part of its stroke, checked; no sound.
  void ApplyFromHistory(CURRENT_STATUS state);

  // The look of a state the session holds (no move, no checks). `fresh`: the state was just
  // made, so a mistake it shows flashes.
  void ShowState(CURRENT_STATUS state, bool fresh = false);
  // The paid and mistake signs as the session and the setting have them now.
  void ShowSigns(bool fresh = false);
  // The sign's object, made now when it was not yet.
  eng::Object& MadeSign(CellSign sign);
  // What follows a change of the cell's state: the line checks and the win.
  void AfterStateChange();

  // Test and script access to the one state-changing path (a tap's move).
  void SetDisplayImageForTest(std::string_view s) { SetDisplayImage(s); }

 private:
  // The look's name ("white", "blue", "cross"; any other text is the red cross).
  void SetDisplayImage(std::string_view s);
  void SetDisplayImage(CURRENT_STATUS state, MoveSource source = MoveSource::tap);
  // The state as a move on the live board's session, whose observer shows it; a cell of no
  // live board shows it itself. No checks.
  void ApplyState(CURRENT_STATUS state, MoveSource source);
  const eng::Ref<eng::Object>& SignRef(CellSign sign) const;
  // Shown makes the sign; hidden leaves one never made unmade.
  void ShowSign(CellSign sign, bool shown);
  // A stroke leaves a cell that coins solved as it is while it still holds its solution.
  bool KeptFromStroke() const;
  // The session controller when this cell is on its live board, else null.
  GameManager* LiveGame() const;
  bool DpadGuard() const;
  // Cursor to this cell; the highlight takes `rectOf`'s placement (this cell when null).
  void MoveCursor(eng::Object* highlight, const eng::Object* rectOf);
  void MoveCursor();
};

}  // namespace tess
