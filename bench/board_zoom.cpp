// A frame while two fingers pinch the open 25 x 25 board: the gesture's zoom and pan, then the
// layout and draw list of the zoomed board screen (what a frame costs besides the drawing).
#include <benchmark/benchmark.h>

#include "board/board_zoom.h"
#include "engine/log.h"
#include "engine/ui_system.h"
#include "bench/open_board.h"
#include "tests/board/board_session.h"

namespace {

using namespace tess;

using bench::OpenBoard;

void BM_PinchFrameLayoutAndDrawList(benchmark::State& state) {
  OpenBoard b;
  BoardZoom* zoom = BoardZoom::Live();
  if (!zoom) {
    state.SkipWithError("the board does not zoom");
    return;
  }
  const eng::Vec2 middle = zoom->CellWindow().Center();
  eng::Vec2 a{middle.x - 60, middle.y}, bFinger{middle.x + 60, middle.y};
  b.ui.PointerDown(a);
  b.ui.SecondPointerDown(bFinger);
  b.engine.Tick();
  float step = 4;
  for (auto _ : state) {
    // The fingers spread until the zoom stops, then close, and so on: every frame moves.
    if (zoom->Zoom() >= zoom->MaxZoom() - 0.01f) step = -4;
    if (!zoom->Zoomed()) step = 4;
    a = {a.x - step, a.y};
    bFinger = {bFinger.x + step, bFinger.y};
    b.ui.PointerMove(a);
    b.ui.SecondPointerMove(bFinger);
    b.engine.Tick();  // input (the zoom applied), layout and draw list
    benchmark::DoNotOptimize(b.ui.CurrentDrawList().commands.size());
  }
  state.counters["commands"] = static_cast<double>(b.ui.CurrentDrawList().commands.size());
}
BENCHMARK(BM_PinchFrameLayoutAndDrawList)->Unit(benchmark::kMicrosecond);

}  // namespace
