// The open 25 x 25 board under a finger and on screen: a swipe across a whole row in one pointer
// move (every cell passed is entered and marked, with its checks, in one frame), a row tapped
// cell by cell on a fresh board with each frame drawn (its slowest frame), and the layout plus
// draw list of the board screen sized to its clues.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <thread>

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

// A finger dragged along row 12 at the window's 60 Hz pace, entering one new cell a frame; at
// the row's end it lifts and starts again (that frame untimed), so every timed frame marks a cell.
void BM_DragOneNewCellAFrame(benchmark::State& state) {
  OpenBoard b;
  int column = 0;
  b.ui.PointerDown(b.Centre(12, 0));
  b.engine.Tick();
  for (auto _ : state) {
    state.PauseTiming();
    if (++column == 25) {
      b.ui.PointerUp(b.Centre(12, 24));
      b.engine.Tick();
      column = 1;
      b.ui.PointerDown(b.Centre(12, 0));
      b.engine.Tick();
    }
    std::this_thread::sleep_for(std::chrono::microseconds(16667));
    state.ResumeTiming();
    b.ui.PointerMove(b.Centre(12, column));
    b.engine.Tick();
  }
  state.SetLabel("one new cell a frame, frames 1/60 s apart");
}
BENCHMARK(BM_DragOneNewCellAFrame)->Iterations(240)->Unit(benchmark::kMicrosecond);

void BM_RowTappedCellByCellOnAFreshBoard(benchmark::State& state) {
  double slowest = 0, total = 0;
  int frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto b = std::make_unique<OpenBoard>();
    b->ui.DrawHeadless();
    state.ResumeTiming();
    for (int c = 0; c < 25; ++c) {
      const eng::Vec2 at = b->Centre(12, c);
      const auto start = std::chrono::steady_clock::now();
      b->ui.PointerDown(at);
      b->engine.Tick();
      b->ui.PointerUp(at);
      b->engine.Tick();
      b->ui.DrawHeadless();
      const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
      slowest = std::max(slowest, ms);
      total += ms;
      ++frames;
    }
    state.PauseTiming();
    b.reset();
    state.ResumeTiming();
  }
  state.counters["slowest_ms"] = slowest;
  state.counters["mean_ms"] = frames ? total / frames : 0;
  state.SetLabel("tap, release and draw at 540 x 960, per cell");
}
BENCHMARK(BM_RowTappedCellByCellOnAFreshBoard)->Unit(benchmark::kMillisecond)->Iterations(5);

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
