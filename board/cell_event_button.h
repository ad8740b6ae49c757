// A cell's touch receiver: the first cell of a press is tapped, later cells follow the drag.
#pragma once
#include "engine/behaviour.h"

namespace tess {

class Cell;

class Cell_EventButton : public eng::Behaviour {
 public:
  // The UI reports entry when a press begins on the cell and when a held pointer moves onto it.
  void OnPointerEnter();

 protected:
  void Attached() override;

 private:
  Cell* OwningCell() const;
};

}  // namespace tess
