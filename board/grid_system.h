// The board-side controller every board template carries: the clue strips, the cursor
// highlight and the tutorial blocker. Hints and the cheat are connected later.
#pragma once
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/object.h"
#include "engine/ref.h"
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
  eng::Ref<eng::Object> hintActivatorButton;
  eng::Ref<eng::Object> rowHighlight, columnHighlight;  // bars across the cursor's lines
  eng::Ref<eng::Image> finalImage;  // the stored picture over the cells once the reveal is done

  void Awake() override { instance = this; }

  // Strip `index` of `strips` (leftHints_Holder or topHints_Holder); throws when the board has no
  // live strip there, as the puzzle's size, not the board, decides the index.
  static eng::Object& StripAt(const std::vector<eng::Ref<eng::Object>>& strips, int index) {
    if (index < 0 || static_cast<size_t>(index) >= strips.size() || !strips[static_cast<size_t>(index)])
      throw std::out_of_range("no clue strip for line " + std::to_string(index));
    return *strips[static_cast<size_t>(index)].Get();
  }
  void Update() override { FollowCursor(); }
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
};

}  // namespace tess
