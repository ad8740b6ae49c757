// The session controller: the loaded sets, the current puzzle, the live board and its size,
// the selected tool and control mode, and the in-game objects several screens switch.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "board/play_session.h"
#include "content/art_style_lookups.h"
#include "content/puzzle_container.h"
#include "content/puzzle_rewards.h"
#include "shell/look.h"
#include "engine/behaviour.h"
#include "engine/math_types.h"
#include "engine/object.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/sprite.h"
#include "progress/model/puzzle_choice.h"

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
  // The sets, the current set and puzzle and the reward constants live in the progress model,
  // where the menus read them too; these keep their names here.
  PuzzleChoice choice;
  std::optional<PuzzleRewards>& puzzleRewards() { return choice.puzzleRewards; }
  std::vector<std::shared_ptr<PuzzleContainer>>& puzzleSetsInFolder_Arr() { return choice.puzzleSetsInFolder_Arr; }
  std::shared_ptr<PuzzleContainer>& puzzleContainer() { return choice.puzzleContainer; }
  int& currentPuzzleIndex() { return choice.currentPuzzleIndex; }
  int& currentSetIndex() { return choice.currentSetIndex; }
  eng::Ref<eng::Object> currentActiveGrid;
  eng::Color hintBorderColor = look::kHintFrame;
  eng::Ref<eng::Object> pauseButton;
  eng::Ref<eng::Object> cheatButton;
  bool isDebugBuild = false;
  int mistakes = 0;
  int maxMistakesAllowed = 3;
  eng::Ref<eng::Object> playControls_Panel;
  eng::Ref<eng::Object> touchControls;
  eng::Ref<eng::Object> dPadControls;
  bool isTouchControlSelected = true;
  bool controlsOnLeft = false;  // the tools and D-pad as built (right) or mirrored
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
  // The session keeps whether the win has been shown.
  bool hasGameWon() const { return session.Won(); }
  int lastOperation = -1;
  eng::Ref<eng::Object> gameCanvas;
  eng::Ref<eng::Object> mainCanvas;
  eng::Ref<eng::Object> bannerBorder;
  std::vector<bool> soundFlagsForRows, soundFlagsForColmns;
  eng::Ref<eng::Object> objectWhenMouseDown;
  int count = -1;
  // A fill the picture does not have is marked (a stored setting, off at first).
  bool showMistakes = false;
  // The play on the live board: begun by Create_Grid, given its solution and clues by the Play
  // routine; every mark, hint, undo and restart is a move on it, and the cells show it.
  PlaySession session;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Line checks: the column, then the row of one cell; and the whole board (no solved check).
  void CheckRowColumnCompletion(int rowNum, int colNum);
  void CheckRowColumnCompletion();
  void CheckIfPuzzleSolved();
  void GameWin();
  void AddMistake();
  void GameOver();
  void RestartGame();
  // The board's signs again: each cell's paid and mistake signs, each strip's danger, strike
  // and hint ground, after a setting that changes them.
  void RepaintMarks();

  // The number in parentheses in a UI object's name ("Cell (12)" -> 12), or -10000.
  static int ExtractNumber(std::string_view s);

  // The picture reveal after a win (defined with the reveal).
  void ChangePicturesToColorful();
  eng::Routine waitAndChangeImageToColorful();
  // Paints child i of the board and image i of the picture grid with the cell's picture colour.
  void ChangeImageAtIndex(int i);
  // The child indices the reveal paints, one list per anti-diagonal, in painting order.
  static std::vector<std::vector<int>> RevealOrder(int n);
  // The art-style look-ups: the style's code index (-1 when none) and element `index` of the
  // style's sprite list (none for an unknown style or an index outside the list).
  int GetSpriteNumber(OptionalText wm, OptionalText cc) const;
  eng::SpritePtr GetColorfulSpriteFromRespectiveArtStyle(OptionalText wm, int index);

  // End of a press (touch input); defined with the touch input.
  void HandlePointerRelease();
  // The board's keys (undo, redo, tools, D-pad, zoom) act only while the live board is what a
  // finger on it would reach: no panel or ad over it.
  bool BoardTakesKeys();

  // Cell of row r, column c of the live board, or null outside it.
  Cell* CellAt(int r, int c);

  // Hints: solve line n (0-based) of the board, a row or a column, one cell per 0.02 s
  // (game_manager_hints.cpp). The cheating walk leaves hint mode and the whole-board check to
  // the cheat.
  void UseHint(int n, bool isRow);
  void UseHint_CHEATING(int n, bool isRow);
  eng::Routine waitAndUseHint(int n, bool isRow);
  eng::Routine waitAndUseHint_CHEATING(int n, bool isRow);
  // Power-ups bought before play (game_manager_power_ups.cpp): a random square block, one cell
  // per 0.1 s; the outer frame, one cell per 0.02 s.
  void Bomb_PowerUp();
  void Use_Grid_PowerUp();
  eng::Routine waitAndBomb();
  eng::Routine waitAndGridPowerUP();
  // Side of the bomb's block for a size class (puzzle_Size + 2); 0 outside the five sizes.
  static int BombBlockSide(PUZZLE_SIZE size);
  // The cells the grid reveal solves on a board of side n, in its order: the outer frame,
  // clockwise from the top-left corner.
  static std::vector<std::pair<int, int>> GridRevealOrder(int n);
  // Ends what belongs to the live board: its hint, cheat and power-up routines, hint mode
  // (with its instruction) and the bomb flag. Called by the restart and when the board goes.
  void EndBoardRoutines();

 private:
  void SetControls();
  // Mirrors the touch tools and the D-pad to the left, or back to the right as built.
  void SetControlsSide(bool left);
  // Cancels the come-back reminder of the last start and schedules a new one.
  void ReplaceReturnReminder();
  enum class Line { Row, Column };
  void CheckLine(Line kind, int index);
  // Drops the cached cell list when the board it was built for is gone.
  void RefreshCellCache();
  // Solves cell (r, c) for a hint or power-up walk begun on the cell container `board`; false
  // once that board is no longer the live one (restarted walks are stopped, left boards gone).
  bool SolveOnBoard(const eng::Ref<eng::Object>& board, int r, int c, MoveSource source);
  bool IsLiveBoard(const eng::Ref<eng::Object>& board) const;

  // The cells show what the session's moves changed.
  void ShowMove(const Move& move, const MoveResult& result);
  int releaseBinding_ = 0;

  eng::Ref<eng::Object> cachedGrid_;
  std::vector<eng::Ref<Cell>> cells_;
};

}  // namespace tess
