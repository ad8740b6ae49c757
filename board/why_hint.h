// The "Why?" button of a board: beside the hint button (and, with the D-pad, a key of its own);
// it asks for the next deduction, charges its small price and shows the answer's card. It
// changes no cell: the card does that when the player taps it.
#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "board/board_state.h"
#include "engine/behaviour.h"
#include "engine/engine.h"
#include "engine/ref.h"
#include "engine/ui_components.h"

namespace tess {

class WhyHint : public eng::Behaviour {
 public:
  // The live board's; it sits on the board beside its GridSystem.
  static WhyHint* Live();
  static constexpr const char* kHandler = "WhyHint.OnClick_WHY_Button";
  static constexpr const char* kDpadKeyName = "whyButton_DPAD";

  int side = 0;  // set by the board template
  eng::Ref<eng::Button> whyButton;
  eng::Ref<eng::Text> whyButtonPriceText;

  void Start() override;
  void Update() override;

  void OnClick_WHY_Button();
  int Price() const;
  // W presses the shown "Why?" button (the D-pad's key when the D-pad is shown).
  static void BindKeys(eng::Engine& engine);
  // The board's "Why?" button, right of the hint button in the board's corner, and the
  // component it calls on the board.
  static void BuildButton(eng::Object& corner, int n);
  // The D-pad's "Why?" key, built into the D-pad panel.
  static void BuildDpadKey(eng::Object& dPadControls);

 private:
  // The live board's cell of the last move, for an explanation near it.
  static std::optional<std::pair<int, int>> LastMove();
  static bool Shown();
  void Refresh();
  bool Available() const;

  // The marks the last paid answer was for: asking again before a mark changes costs nothing.
  std::vector<CURRENT_STATUS> paidFor_;
};

}  // namespace tess
