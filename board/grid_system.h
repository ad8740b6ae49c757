// The board-side controller every board template carries: the clue strips, the cursor
// highlight, the tutorial blocker, the hint button with its price and hint mode, and the cheat.
#pragma once
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/object.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/ui_components.h"

namespace tess {

class GridSystem : public eng::Behaviour {
 public:
  static inline eng::Ref<GridSystem> instance;

  std::vector<eng::Ref<eng::Object>> leftHints_Holder;  // row strips, element r for row r
  std::vector<eng::Ref<eng::Object>> topHints_Holder;   // column strips, element c
  eng::Ref<eng::Object> greyLines;
  eng::Ref<eng::Object> blocker;
  eng::Ref<eng::Button> hintButton;
  eng::Ref<eng::Text> hintButtonPriceText;
  int hintButtonCost = 0;  // coins per hint; the board template sets it
  eng::Ref<eng::Button> hintButton_Goto_STORE;
  eng::Ref<eng::Object> hintActivatorButton;
  eng::Ref<eng::Object> rowHighlight, columnHighlight;  // bars across the cursor's lines
  eng::Ref<eng::Image> finalImage;  // the stored picture over the cells once the reveal is done
  // The tutorials' board-side step objects (5 x 5 boards; shown and hidden by the tutorial), and
  // the touch receiver of the cell tutorial 1 fills for the player.
  eng::Ref<eng::Object> step1, step2, step3, step4, step5, step6, step7, step8, step9;
  eng::Ref<eng::Object> step1_t2, step2_t2, step3_t2, step4_t2, step5_t2, step6_t2, step7_t2;
  eng::Ref<eng::Behaviour> step3_b;

  // Name of the strips' pulse state; the template gives every strip's animator one.
  static constexpr const char* kPulseState = "Pulse";
  static constexpr float kPulseSeconds = 0.75f;

  void Awake() override { instance = this; }
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Hint mode: the instruction shows and the strips that can still be hinted pulse. A second
  // tap while armed leaves it, free.
  void OnClick_HINT_Button();
  // Hint mode armed and waiting for a clue (not a hint already being walked).
  bool HintModeArmed() const;
  // Leaves an armed hint mode without charge; false when it was not armed.
  bool LeaveHintMode();
  eng::Routine waitAndDisableAnim(eng::Ref<eng::Animator> anim);
  // A clue strip was tapped (the UI's current selection); in hint mode it is hinted.
  void OnClick_OutsideGrid_BlueBar();
  void OnClick_Goto_Shop_Store();
  void OnClick_CHEAT_Button();
  eng::Routine waitAndCallCheat();
  // The tutorials play without hints: Start hides the hint button while a tutorial runs; a
  // tutorial that begins on a live board hides it with SetHintButtonShown(false).
  void SetHintButtonShown(bool shown);
  // Stops the pulses and a running cheat, the strips at rest (restart, leaving the board).
  void StopBoardRoutines();
  // The per-frame price check of the hint button.
  void RefreshHintButton();

  // Strip `index` of `strips` (leftHints_Holder or topHints_Holder); throws when the board has no
  // live strip there, as the puzzle's size, not the board, decides the index.
  static eng::Object& StripAt(const std::vector<eng::Ref<eng::Object>>& strips, int index) {
    if (index < 0 || static_cast<size_t>(index) >= strips.size() || !strips[static_cast<size_t>(index)])
      throw std::out_of_range("no clue strip for line " + std::to_string(index));
    return *strips[static_cast<size_t>(index)].Get();
  }
  // Lays the row and column bars over greyLines' row and column (same parent rectangle).
  void FollowCursor() {
    eng::Object* cursor = greyLines.Get();
    if (!cursor) return;
    const eng::RectTransform& at = cursor->rect;
    if (eng::Object* bar = rowHighlight.Get()) {
      bar->rect.anchorMin = {0, at.anchorMin.y};
      bar->rect.anchorMax = {1, at.anchorMax.y};
      bar->rect.sizeDelta = {0, 0};
      bar->SetActive(cursor->activeSelf());
    }
    if (eng::Object* bar = columnHighlight.Get()) {
      bar->rect.anchorMin = {at.anchorMin.x, 0};
      bar->rect.anchorMax = {at.anchorMax.x, 1};
      bar->rect.sizeDelta = {0, 0};
      bar->SetActive(cursor->activeSelf());
    }
  }

 private:
  bool IsStripOfThisBoard(const eng::Object* o) const;
};

}  // namespace tess
