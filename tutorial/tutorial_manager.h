// The guided tutorials on the puzzles "Orange Tree" (1) and "Eye" (2): the step the player is
// on, the cells counted toward it, and what each step shows on the board and the tool buttons.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "board/board_state.h"
#include "board/play_guide.h"
#include "engine/behaviour.h"
#include "engine/ref.h"

namespace tess {

class Cell;
class Tutorial;

class TutorialManager : public PlayGuide {
 public:
  static inline eng::Ref<TutorialManager> instance;

  bool isTutorial = false;
  std::string tutorial_1 = "Prefabs/Tutorial_1";
  std::string tutorial_2 = "Prefabs/Tutorial_2";
  eng::Ref<Tutorial> currentTutorial;
  int currentTutorialNumber = -1;
  int index = 0;

  // Tutorial 1: cells filled during steps 1, 2, 3, 4 and 8, and crossed during step 6.
  std::vector<eng::Ref<Cell>> row1_Tutorial1, row2_Tutorial1, row3_Tutorial1, row4_Tutorial1, row5_Tutorial1;
  std::vector<eng::Ref<Cell>> crossCell_Tutorial1;
  // Tutorial 2.
  eng::Ref<Cell> row1col2_Tutorial2, row3col2_Tutorial2;
  std::vector<eng::Ref<Cell>> row3_Tutorial2, col1_Tutorial2, col5_Tutorial2;
  std::vector<eng::Ref<Cell>> row2_crossList_Tutorial2, col1_cross_Tutorial2, col5_cross_Tutorial2;

  void Awake() override { instance = this; }
  // Plugs into the play: the move filter keeps taps, strokes, undo and redo to what the step
  // allows; the move observer counts the cells marked toward the step.
  void Start() override;
  void OnDestroy() override;

  // PlayGuide: the board's questions.
  bool Guiding() const override { return isTutorial; }
  void ModeChosen(std::string_view folder) override;
  bool BoardReady(const std::string& puzzleName) override;
  bool ToolChosen(bool fill) override;

  // Resets the counts and starts the current tutorial at step 0.
  void InitializeTutorial();
  // Completes the current step and shows the next.
  void NextStep();
  // The tutorials play with the touch tools.
  void SelectTouchControls();
  // A board cell turned filled / crossed during tutorial mode. CellCrossed's result: whether the
  // change must end without the line checks (never: a re-crossed cell still checks its lines).
  void CellFilled(Cell& cell);
  bool CellCrossed(Cell& cell);
  // Undo and redo in a tutorial. MayChange: whether the step now allows cell's change from
  // `from` to `to` as a move (the taps' own limits, and the blocker: a tap on the square must
  // reach the cell) and, when it clears the cell, the cell was not counted toward a completed
  // step. Uncount: the cell is being cleared; it leaves the unfinished count it was in, so the
  // count keeps following the board.
  bool MayChange(const Cell& cell, CURRENT_STATUS from, CURRENT_STATUS to) const;
  void Uncount(const Cell& cell);
  // The overlay is gone (Continue, or the scene went): the player's own controls come back.
  void TutorialEnded(const Tutorial& tutorial);

  // True while tutorial number `number` is being played.
  static bool Running(int number) {
    TutorialManager* t = instance.Get();
    return t && t->isTutorial && t->currentTutorialNumber == number;
  }
  static bool IsTutorial() {
    TutorialManager* t = instance.Get();
    return t && t->isTutorial;
  }

 private:
  int sessionObserver_ = 0;
  void StepChangesTutorial1();
  void StepChangesTutorial2();
  size_t StepCount() const;
  // Every counting list with the size that completes its step.
  std::vector<std::pair<const std::vector<eng::Ref<Cell>>*, size_t>> CountLists() const;
};

}  // namespace tess
