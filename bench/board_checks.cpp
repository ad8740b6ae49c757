// A 25 x 25 board with 13 runs in every line: the build from Play to ready (the two frames
// include the layout and draw list of the screen with the new board), one cell change with its
// two line checks and the solved check, and the whole-board check.
#include <benchmark/benchmark.h>

#include "engine/log.h"
#include "bench/open_board.h"
#include "tests/board/board_session.h"

namespace {

using namespace tess;

struct Session {
  eng::MemoryStore store;
  eng::Engine engine;
  Session() {
    eng::Log::SetEchoLevel(eng::Log::Level::Error);
    engine.SetStore(&store);
    RegisterGame(engine);
    engine.LoadSceneNow("Game");
    engine.Tick();
    bench::LoadPatternPuzzle(2);
  }
  // Play, then frames until the board is ready: built, its controls shown, the popup gone, and
  // laid out once (the build finishes at the end of a frame, before that frame's layout).
  // Returns the frames it took.
  int Play() {
    PuzzleStartPopup_UI::OpenFor(0)->OnClick_PLAY_Button();
    int frames = 0;
    do {
      engine.Tick();
      ++frames;
    } while (frames < 10 && !Ready());
    return frames;
  }
  bool Ready() {
    GameManager* gm = GameManager::instance.Get();
    eng::Object* controls = gm->playControls_Panel.Get();
    return GridSystem::instance && controls && controls->activeInHierarchy() && !PuzzleStartPopup_UI::instance;
  }
};

void BM_BuildFromPlayToReady(benchmark::State& state) {
  Session s;
  for (auto _ : state) {
    const int frames = s.Play();
    state.PauseTiming();
    if (!s.Ready()) state.SkipWithError("the board was not ready after 10 frames");
    state.counters["frames"] = frames;
    // Leave nothing of this board behind, the picture grid included, so that every round
    // builds into the same scene.
    if (auto* g = GridSystem::instance.Get()) s.engine.Destroy(g->gameObject());
    if (eng::Object* picture = GameManager::instance->gridForScreenshot_Holder.Get()) s.engine.Destroy(picture);
    s.engine.Tick();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_BuildFromPlayToReady)->Unit(benchmark::kMillisecond);

void BM_CellChange(benchmark::State& state) {
  Session s;
  s.Play();
  Cell& cell = *GameManager::instance->CellAt(12, 12);
  bool blue = false;
  for (auto _ : state) {
    cell.SetDisplayImageForTest(blue ? "white" : "blue");
    blue = !blue;
  }
}
BENCHMARK(BM_CellChange)->Unit(benchmark::kMicrosecond);

void BM_WholeBoardCheck(benchmark::State& state) {
  Session s;
  s.Play();
  for (auto _ : state) GameManager::instance->CheckRowColumnCompletion();
}
BENCHMARK(BM_WholeBoardCheck)->Unit(benchmark::kMillisecond);

}  // namespace
