// A tutorial's mark over one board square: shown while the square is still empty and, when it
// waits for others, only once those are marked; so a step's marks go as the player acts on them.
#pragma once
#include <vector>

#include "engine/behaviour.h"
#include "engine/ref.h"

namespace tess {

class Cell;

class TutorialSquareMark : public eng::Behaviour {
 public:
  eng::Ref<Cell> square;
  std::vector<eng::Ref<Cell>> after;  // squares to be marked first
  // The object that shows the mark (a child, so this behaviour keeps running while it is hidden).
  eng::Ref<eng::Object> mark;
  void Update() override;
};

}  // namespace tess
