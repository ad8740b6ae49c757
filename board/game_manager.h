// The session controller: the loaded sets, the current puzzle, the live board and its size,
// the selected tool and control mode, and the in-game objects several screens switch.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/puzzle_container.h"
#include "content/puzzle_rewards.h"
#include "engine/behaviour.h"
#include "engine/math_types.h"
#include "engine/object.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/sprite.h"

namespace tess {

class Cell;
class HintsHolder_GridSystem;

enum class PUZZLE_SIZE : int32_t {
  FIVE_FIVE = 0,
  TEN_TEN = 1,
  FIFTEEN_FIFTEEN = 2,
  TWENTY_TWENTY = 3,
  TWENTYFIVE_TWENTYFIVE = 4,
};

class GameManager : public eng::Behaviour {
 public:
  static inline eng::Ref<GameManager> instance;

  PUZZLE_SIZE puzzle_Size = PUZZLE_SIZE::FIVE_FIVE;
  std::optional<PuzzleRewards> puzzleRewards;
  std::vector<PuzzleContainer> puzzleSetsInFolder_Arr;
  std::optional<PuzzleContainer> puzzleContainer;
  int currentPuzzleIndex = 0;
  int currentSetIndex = 0;
  eng::Ref<eng::Object> currentActiveGrid;
  eng::Color hintBorderColor{0.68f, 0.98f, 0.81f, 1};
  eng::Ref<eng::Object> pauseButton;
  eng::Ref<eng::Object> cheatButton;
  bool isDebugBuild = false;
  int mistakes = 0;
  int maxMistakesAllowed = 3;
  eng::Ref<eng::Object> playControls_Panel;
  eng::Ref<eng::Object> touchControls;
  eng::Ref<eng::Object> dPadControls;
  bool isTouchControlSelected = true;
  eng::Ref<eng::Object> box_Button;
  eng::Ref<eng::Object> cross_Button;
  bool isboxSelected = true;
  int currPuzzleSize = 0;
  std::string puzzleName;
  std::vector<eng::SpritePtr> colorfulSprites_WM1, colorfulSprites_WM2, colorfulSprites_WM3,
      colorfulSprites_WM4, colorfulSprites_WM5, colorfulSprites_WM6, colorfulSprites_WM7;
  bool usingBombPower = false;
  std::vector<std::string> grids_for_screenshot;  // template paths, element n/5 - 1
  eng::Ref<eng::Object> gridScreenshot_spawnPosition;
  eng::Ref<eng::Object> gridForScreenshot_Holder;
  eng::Ref<eng::Object> screenshotSystem_Obj;
  bool usingHints = false;
  eng::Ref<eng::Object> hintsUsageDescription;
  std::vector<eng::Ref<eng::Object>> blueBoxes;
  bool hasGameWon = false;
  int lastOperation = -1;
  eng::Ref<eng::Object> gameCanvas;
  eng::Ref<eng::Object> mainCanvas;
  eng::Ref<eng::Object> bannerBorder;
  std::vector<bool> soundFlagsForRows, soundFlagsForColmns;
  eng::Ref<eng::Object> objectWhenMouseDown;
  int count = -1;

  void Awake() override;
  void Start() override;
  void Update() override;

  // Line checks: the column, then the row of one cell; and the whole board (no solved check).
  void CheckRowColumnCompletion(int rowNum, int colNum);
  void CheckRowColumnCompletion();
  void CheckIfPuzzleSolved();
  void GameWin();
  void AddMistake();
  void GameOver();
  void RestartGame();

  // The number in parentheses in a UI object's name ("Cell (12)" -> 12), or -10000.
  static int ExtractNumber(std::string_view s);

  // The picture reveal after a win.
  eng::Routine waitAndChangeImageToColorful();

  // End of a press (touch input); defined with the touch input.
  void HandlePointerRelease();

  // Cell of row r, column c of the live board, or null outside it.
  Cell* CellAt(int r, int c);

 private:
  void SetControls();
  // Cancels the come-back reminder of the last start and schedules a new one.
  void ReplaceReturnReminder();
  enum class Line { Row, Column };
  void CheckLine(Line kind, int index);
  // Drops the cached cell list when the board it was built for is gone.
  void RefreshCellCache();

  eng::Ref<eng::Object> cachedGrid_;
  std::vector<Cell*> cells_;
};

}  // namespace tess
