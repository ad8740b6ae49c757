// Frames of an open 25 x 25 board: left alone, and with one cell changing a frame, back to back
// and spaced at the window's 60 Hz pace (the caches are then cold, as in the game). Each frame
// includes layout and the draw list when something changed; no pixels.
#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

#include "engine/log.h"
#include "engine/ui_system.h"
#include "bench/open_board.h"
#include "tests/board/board_session.h"

namespace {

using namespace tess;

struct OpenBoard {
  eng::MemoryStore store;
  eng::Engine engine;
  OpenBoard() {
    eng::Log::SetEchoLevel(eng::Log::Level::Error);
    engine.SetStore(&store);
    engine.screen().width = 540;
    engine.screen().height = 960;
    eng::UiSystem::Install(engine);
    RegisterGame(engine);
    engine.LoadSceneNow("Game");
    engine.Tick();
    bench::LoadPatternPuzzle(2);
    PuzzleStartPopup_UI::OpenFor(0)->OnClick_PLAY_Button();
    engine.RunFrames(10);
  }
  Cell& Middle() { return *GameManager::instance->CellAt(12, 12); }
};

void BM_BoardIdleFrame(benchmark::State& state) {
  OpenBoard b;
  for (auto _ : state) b.engine.Tick();
  state.SetLabel("25 x 25 board left alone");
}
BENCHMARK(BM_BoardIdleFrame)->Unit(benchmark::kMicrosecond);

void BM_BoardFrameOneCellChanging(benchmark::State& state) {
  OpenBoard b;
  Cell& cell = b.Middle();
  bool blue = false;
  const bool paced = state.range(0) != 0;
  for (auto _ : state) {
    if (paced) {
      state.PauseTiming();
      std::this_thread::sleep_for(std::chrono::microseconds(16667));
      state.ResumeTiming();
    }
    cell.SetDisplayImageForTest(blue ? "white" : "blue");
    blue = !blue;
    b.engine.Tick();
  }
  state.SetLabel(paced ? "frames 1/60 s apart" : "frames back to back");
}
BENCHMARK(BM_BoardFrameOneCellChanging)->Arg(0)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BoardFrameOneCellChanging)->Arg(1)->Iterations(240)->Unit(benchmark::kMicrosecond);

}  // namespace
