// The guided tutorials' controller. The fields the board reads exist; the step logic is
// connected later, so the cell reports are no-ops for now.
#pragma once
#include <string>

#include "engine/behaviour.h"
#include "engine/ref.h"

namespace tess {

class Cell;

class TutorialManager : public eng::Behaviour {
 public:
  static inline eng::Ref<TutorialManager> instance;

  bool isTutorial = false;
  int currentTutorialNumber = -1;
  int index = 0;
  std::string tutorial_1 = "Prefabs/Tutorial_1";
  std::string tutorial_2 = "Prefabs/Tutorial_2";

  void Awake() override { instance = this; }
  virtual void InitializeTutorial() {}
  virtual void NextStep() {}
  // A cell of the board turned filled / crossed during a tutorial. CellCrossed returns true
  // when the change must end there, without the line checks.
  virtual void CellFilled(Cell&) {}
  virtual bool CellCrossed(Cell&) { return false; }

  // True while tutorial number `number` is being played.
  static bool Running(int number) {
    TutorialManager* t = instance.Get();
    return t && t->isTutorial && t->currentTutorialNumber == number;
  }
  static bool IsTutorial() {
    TutorialManager* t = instance.Get();
    return t && t->isTutorial;
  }
};

}  // namespace tess
