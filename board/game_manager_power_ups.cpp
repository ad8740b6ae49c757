// GameManager's power-ups: the bomb's random block and the grid reveal's outer frame.
#include "board/game_manager.h"
#include "engine/engine.h"
#include "engine/random.h"

namespace tess {

namespace {
constexpr float kBombStepSeconds = 0.1f;
constexpr float kGridStepSeconds = 0.02f;
}  // namespace

// Sizes 0 to 4 give blocks of side 2 to 6, so size 3 means a 5 x 5 block; any other value gives 0,
// on which waitAndBomb solves nothing.
int GameManager::BombBlockSide(PUZZLE_SIZE size) {
  const int s = static_cast<int>(size);
  return s >= 0 && s <= 4 ? s + 2 : 0;
}

// Walks the outer frame clockwise from the top-left corner, each cell once: n = 3 gives (0,0)
// (0,1) (0,2) (1,2) (2,2) (2,1) (2,0) (1,0).
std::vector<std::pair<int, int>> GameManager::GridRevealOrder(int n) {
  std::vector<std::pair<int, int>> order;
  if (n <= 0) return order;
  for (int i = 0; i < n; ++i) order.emplace_back(0, i);
  for (int i = 1; i < n; ++i) order.emplace_back(i, n - 1);
  if (n > 1)
    for (int j = n - 2; j >= 0; --j) order.emplace_back(n - 1, j);
  // Stops at row 1, as the corner (0,0) opened the list.
  for (int k = n - 2; k >= 1; --k) order.emplace_back(k, 0);
  return order;
}

void GameManager::Bomb_PowerUp() { StartRoutine("waitAndBomb", waitAndBomb()); }

void GameManager::Use_Grid_PowerUp() { StartRoutine("waitAndGridPowerUP", waitAndGridPowerUP()); }

eng::Routine GameManager::waitAndBomb() {
  usingBombPower = true;
  // Held from the start because the routine runs over many frames: each solve names this board
  // even if currentActiveGrid changes meanwhile.
  const eng::Ref<eng::Object> board = currentActiveGrid;
  const int n = currPuzzleSize;
  const int side = BombBlockSide(puzzle_Size);
  if (side > 0) {
    // Top row first, then the left column; the block always lies inside the board.
    const int r = engine().random().Range(0, n - side + 1);
    const int c = engine().random().Range(0, n - side + 1);
    std::vector<CellSpot> block;
    for (int i = r; i < r + side; ++i)
      for (int j = c; j < c + side; ++j) block.push_back({i, j});
    // The session gets the whole block before the first solve, since the loop below waits after
    // each cell and may end early.
    session.Owe(block);
    for (int i = r; i < r + side; ++i)
      for (int j = c; j < c + side; ++j) {
        // This exit skips the reset after the loop, so the flag is cleared here too.
        if (!SolveOnBoard(board, i, j, MoveSource::bomb)) {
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
  const std::vector<std::pair<int, int>> frame = GridRevealOrder(currPuzzleSize);
  std::vector<CellSpot> owed;
  for (const auto& [r, c] : frame) owed.push_back({r, c});
  session.Owe(owed);
  for (const auto& [r, c] : frame) {
    if (!SolveOnBoard(board, r, c, MoveSource::frame)) co_return;
    co_await eng::WaitSeconds{kGridStepSeconds};
  }
}

}  // namespace tess
