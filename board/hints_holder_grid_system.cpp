/*
 * Switches a clue strip's overlay, danger frame and number colours. ShowDanger records the state
 * in danger_, and RepaintMarks reads it back to recolour the strip without changing which parts
 * are shown.
 */
#include "board/hints_holder_grid_system.h"

#include "board/board_template.h"
#include "engine/ui_components.h"
#include "shell/look.h"
#include "shell/mark_palette.h"

namespace tess {

void HintsHolder_GridSystem::RestartColor() {
  if (eng::Object* g = greyImage.Get()) g->SetActive(isGreyImageActiveAtStart);
}

void HintsHolder_GridSystem::ShowDanger(bool danger) {
  // An unchanged state returns before any colour is set, so a new palette reaches a strip already
  // in danger through RepaintMarks.
  if (danger == danger_) return;
  danger_ = danger;
  if (eng::Object* frame = dangerFrame.Get()) frame->SetActive(danger);
  if (eng::Object* labels = gameObject()->GetChild(1))
    for (auto& label : labels->Children())
      if (auto* text = label->GetComponent<eng::Text>()) text->color = danger ? MarkPalette::DangerText() : look::kInk;
}

void HintsHolder_GridSystem::RepaintMarks() {
  if (eng::Object* frame = dangerFrame.Get())
    for (auto& bar : frame->Children())
      if (auto* image = bar->GetComponent<eng::Image>()) image->color = MarkPalette::Danger();
  eng::Object* labels = gameObject()->GetChild(1);
  if (!labels) return;
  const eng::SpritePtr strike = BoardTemplate::StrikeSprite();
  for (auto& label : labels->Children()) {
    // Outside danger the numbers stay in ink, which the palette does not supply.
    if (danger_)
      if (auto* text = label->GetComponent<eng::Text>()) text->color = MarkPalette::DangerText();
    if (label->ChildCount() > 0)
      if (auto* image = label->GetChild(0)->GetComponent<eng::Image>()) image->sprite = strike;
  }
}

}  // namespace tess
