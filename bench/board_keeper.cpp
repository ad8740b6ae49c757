// What keeping the board costs: one drag step kept at the end of its frame on a 25 x 25 board
// with the on-disk store (SQLite, every commit synced), back to back and at the window's 60 Hz
// pace, and bringing a kept 25 x 25 board back onto a freshly built one.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "board/board_keeper.h"
#include "board/button_handler.h"
#include "engine/log.h"
#include "engine/sqlite_store.h"
#include "bench/open_board.h"
#include "tests/board/board_session.h"

namespace {

using namespace tess;
namespace fs = std::filesystem;

struct KeptBoard {
  fs::path dir;
  std::unique_ptr<eng::SqliteStore> store;
  eng::Engine engine;
  KeptBoard() {
    eng::Log::SetEchoLevel(eng::Log::Level::Error);
    std::string tmpl = (fs::temp_directory_path() / "tess-bench-keeper-XXXXXX").string();
    dir = ::mkdtemp(tmpl.data());
    store = eng::SqliteStore::Open((dir / "prefs.sqlite").string());
    engine.SetStore(store.get());
    RegisterGame(engine);
    engine.LoadSceneNow("Game");
    engine.Tick();
    bench::LoadPatternPuzzle(2);
    PuzzleStartPopup_UI::OpenFor(0)->OnClick_PLAY_Button();
    engine.RunFrames(10);
  }
  ~KeptBoard() {
    store.reset();
    fs::remove_all(dir);
  }
  BoardKeeper& keeper() { return *BoardKeeper::Live(); }
};

// A 25-cell stroke along a row, one cell a frame, repeated: each iteration is one frame's
// change and its keeping (the record written, the history step closed at the stroke's end).
void BM_KeepADragStep(benchmark::State& state) {
  KeptBoard b;
  const bool paced = state.range(0) != 0;
  int step = 0;
  bool fill = true;
  for (auto _ : state) {
    state.PauseTiming();
    if (paced) std::this_thread::sleep_for(std::chrono::microseconds(16667));
    const int c = step % 25;
    ButtonHandler::instance->isBoxPressed_onDpad = c != 24;  // the stroke ends on its last cell
    GameManager::instance->CellAt(step / 25 % 25, c)->SetDisplayImageForTest(fill ? "blue" : "white");
    if (++step % 625 == 0) fill = !fill;
    state.ResumeTiming();
    b.keeper().KeepNow();
  }
  state.SetLabel(paced ? "frames 1/60 s apart" : "frames back to back");
}
BENCHMARK(BM_KeepADragStep)->Arg(0)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KeepADragStep)->Arg(1)->Iterations(250)->Unit(benchmark::kMicrosecond);

// A kept board with half its cells marked and a long history, put back on a blank board.
void BM_RestoreA25By25Board(benchmark::State& state) {
  KeptBoard b;
  for (int k = 0; k < 300; ++k) {
    GameManager::instance->CellAt(k / 25, k % 25)->SetDisplayImageForTest(k % 3 ? "blue" : "cross");
    b.engine.Tick();
  }
  for (auto _ : state) {
    state.PauseTiming();
    for (int k = 0; k < 625; ++k) GameManager::instance->CellAt(k / 25, k % 25)->ResetCell();
    state.ResumeTiming();
    benchmark::DoNotOptimize(b.keeper().RestoreKept());
  }
  state.SetLabel("300 marked cells, 200 steps of history");
}
BENCHMARK(BM_RestoreA25By25Board)->Unit(benchmark::kMicrosecond);

}  // namespace
