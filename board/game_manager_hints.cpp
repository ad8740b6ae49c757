// GameManager's hints: the walk along one line that solves its cells, the cheat's walk, and
// the end of everything that belonged to a board.
#include "board/cell.h"
#include "board/game_manager.h"
#include "board/grid_system.h"
#include "engine/engine.h"

namespace tess {

namespace {
constexpr float kHintStepSeconds = 0.02f;
}  // namespace

bool GameManager::IsLiveBoard(const eng::Ref<eng::Object>& board) const {
  const eng::Object* cells = board.Get();
  if (!cells || currentActiveGrid.Get() != cells) return false;
  // Continue destroys the board at the end of the frame; routines due in that frame stop now.
  for (const eng::Object* o = cells; o; o = o->Parent())
    if (o->IsDestroyPending()) return false;
  return true;
}

bool GameManager::SolveOnBoard(const eng::Ref<eng::Object>& board, int r, int c, MoveSource source) {
  if (!IsLiveBoard(board)) return false;
  // A won board is being revealed: hints and power-ups still under way end without another cell.
  if (hasGameWon()) {
    usingHints = false;
    return false;
  }
  if (Cell* cell = CellAt(r, c)) cell->SolveCellCorrectly(cell->gameObject(), source);
  return true;
}

void GameManager::UseHint(int n, bool isRow) { StartRoutine("waitAndUseHint", waitAndUseHint(n, isRow)); }

void GameManager::UseHint_CHEATING(int n, bool isRow) {
  StartRoutine("waitAndUseHint_CHEATING", waitAndUseHint_CHEATING(n, isRow));
}

eng::Routine GameManager::waitAndUseHint(int n, bool isRow) {
  const eng::Ref<eng::Object> board = currentActiveGrid;
  const int side = currPuzzleSize;
  std::vector<CellSpot> line;
  for (int i = 0; i < side; ++i) line.push_back({isRow ? n : i, isRow ? i : n});
  session.Owe(line);
  for (int i = 0; i < side; ++i) {
    if (!SolveOnBoard(board, isRow ? n : i, isRow ? i : n, MoveSource::hint)) co_return;
    co_await eng::WaitSeconds{kHintStepSeconds};
  }
  if (!IsLiveBoard(board)) co_return;
  usingHints = false;
  CheckRowColumnCompletion();
}

eng::Routine GameManager::waitAndUseHint_CHEATING(int n, bool isRow) {
  const eng::Ref<eng::Object> board = currentActiveGrid;
  const int side = currPuzzleSize;
  for (int i = 0; i < side; ++i) {
    if (!SolveOnBoard(board, isRow ? n : i, isRow ? i : n, MoveSource::hint)) co_return;
    co_await eng::WaitSeconds{kHintStepSeconds};
  }
}

void GameManager::EndBoardRoutines() {
  for (const char* name : {"waitAndUseHint*", "waitAndBomb", "waitAndGridPowerUP"})
    engine().StopRoutinesNamed(*this, name);
  if (GridSystem* grid = GridSystem::instance.Get()) grid->StopBoardRoutines();
  usingHints = false;
  usingBombPower = false;
  if (eng::Object* d = hintsUsageDescription.Get()) d->SetActive(false);
}

}  // namespace tess
