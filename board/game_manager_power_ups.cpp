// GameManager's power-ups: the bomb's random block and the grid reveal's outer frame.
#include "board/board_keeper.h"
#include "board/game_manager.h"
#include "engine/engine.h"
#include "engine/random.h"

namespace tess {

namespace {
constexpr float kBombStepSeconds = 0.1f;
constexpr float kGridStepSeconds = 0.02f;
}  // namespace

// Size class 0 gives a 2 by 2 block and class 4 a 6 by 6 one. The 0 for any other value makes
// waitAndBomb solve nothing.
int GameManager::BombBlockSide(PUZZLE_SIZE size) {
  const int s = static_cast<int>(size);
  return s >= 0 && s <= 4 ? s + 2 : 0;
}

// Each leg starts one cell past the corner the leg before it ended on, so no cell comes twice. For
// n = 3 the order is (0,0), (0,1), (0,2), (1,2), (2,2), (2,1), (2,0), (1,0).
std::vector<std::pair<int, int>> GameManager::GridRevealOrder(int n) {
  std::vector<std::pair<int, int>> order;
  if (n <= 0) return order;
  for (int i = 0; i < n; ++i) order.emplace_back(0, i);
  for (int i = 1; i < n; ++i) order.emplace_back(i, n - 1);
  if (n > 1)
    for (int j = n - 2; j >= 0; --j) order.emplace_back(n - 1, j);
  for (int k = n - 2; k >= 1; --k) order.emplace_back(k, 0);
  return order;
}

void GameManager::Bomb_PowerUp() { StartRoutine("waitAndBomb", waitAndBomb()); }

void GameManager::Use_Grid_PowerUp() { StartRoutine("waitAndGridPowerUP", waitAndGridPowerUP()); }

eng::Routine GameManager::waitAndBomb() {
  usingBombPower = true;
  // The walk stays tied to the board it began on: SolveOnBoard compares this reference with the
  // live board before each cell.
  const eng::Ref<eng::Object> board = currentActiveGrid;
  const int n = currPuzzleSize;
  const int side = BombBlockSide(puzzle_Size);
  if (side > 0) {
    // Top row first, then the left column; the block always lies inside the board.
    const int r = engine().random().Range(0, n - side + 1);
    const int c = engine().random().Range(0, n - side + 1);
    if (BoardKeeper* keeper = BoardKeeper::instance.Get()) {
      std::vector<std::pair<int, int>> block;
      for (int i = r; i < r + side; ++i)
        for (int j = c; j < c + side; ++j) block.emplace_back(i, j);
      // The whole block goes to the keeper before the first cell is solved; SolveOnBoard then
      // reports the cells one by one as it reaches them.
      keeper->NoteOwedCells(block);
    }
    for (int i = r; i < r + side; ++i)
      for (int j = c; j < c + side; ++j) {
        // False means the board is gone or already won. The flag is cleared here as well because
        // co_return skips the reset at the end.
        if (!SolveOnBoard(board, i, j)) {
          usingBombPower = false;
          co_return;
        }
        co_await eng::WaitSeconds{kBombStepSeconds};
      }
  }
  usingBombPower = false;
}

eng::Routine GameManager::waitAndGridPowerUP() {
  const eng::Ref<eng::Object> board = currentActiveGrid;
  // The order is worked out once, before the first wait, so a later change of currPuzzleSize
  // cannot alter a walk under way.
  const std::vector<std::pair<int, int>> frame = GridRevealOrder(currPuzzleSize);
  if (BoardKeeper* keeper = BoardKeeper::instance.Get()) keeper->NoteOwedCells(frame);
  for (const auto& [r, c] : frame) {
    if (!SolveOnBoard(board, r, c)) co_return;
    co_await eng::WaitSeconds{kGridStepSeconds};
  }
}

}  // namespace tess
