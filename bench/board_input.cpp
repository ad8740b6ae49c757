// The open 25 x 25 board under a finger and on screen: a swipe across a whole row in one pointer
// move (every cell passed is entered and marked, with its checks, in one frame), and the
// layout plus draw list of the board screen sized to its clues.
#include <benchmark/benchmark.h>

#include "engine/log.h"
#include "engine/ui_system.h"
#include "bench/open_board.h"
#include "tests/board/board_session.h"

namespace {

using namespace tess;

using bench::OpenBoard;

void BM_SwipeAcrossARowInOneMove(benchmark::State& state) {
  OpenBoard b;
  const eng::Vec2 from = b.Centre(12, 0), to = b.Centre(12, 24);
  for (auto _ : state) {
    // Each swipe starts on the cell the last one filled, so it clears the row, and the next fills it.
    b.ui.PointerDown(from);
    b.ui.PointerMove(to);
    b.ui.PointerUp(to);
    b.engine.Tick();
  }
  if (GameManager::instance->CellAt(12, 12)->currentStatus == CURRENT_STATUS::WHITE &&
      GameManager::instance->CellAt(12, 0)->currentStatus != CURRENT_STATUS::WHITE)
    state.SkipWithError("the swipe skipped cells");
  state.SetLabel("25 cells entered and marked, one frame");
}
BENCHMARK(BM_SwipeAcrossARowInOneMove)->Unit(benchmark::kMicrosecond);

void BM_BoardLayoutAndDrawList(benchmark::State& state) {
  OpenBoard b;
  for (auto _ : state) {
    b.ui.Layout();
    b.ui.BuildDrawList();
    benchmark::DoNotOptimize(b.ui.CurrentDrawList().commands.size());
  }
  state.counters["commands"] = static_cast<double>(b.ui.CurrentDrawList().commands.size());
}
BENCHMARK(BM_BoardLayoutAndDrawList)->Unit(benchmark::kMicrosecond);

}  // namespace
