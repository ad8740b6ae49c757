// The uniqueness solver on 25 x 25 boards and on the whole shipped library.
#include <benchmark/benchmark.h>

#include "content/content_checker.h"
#include "content/nonogram_solver.h"
#include "content/puzzle_container.h"
#include "engine/resources.h"

namespace {

using namespace tess;

Grid<int32_t> ShippedPuzzle(const char* set, const char* name) {
  eng::Resources resources(TESS_SOURCE_ASSETS);
  auto container = PuzzleContainer::Load(resources, set);
  container.ParsePuzzles();
  for (auto& p : container.puzzleArr)
    if (p.name == name) return p.grid_arr;
  return {};
}

void BM_LineSolvable25(benchmark::State& state) {
  auto grid = ShippedPuzzle("Hard_Levels/01_Night_And_Day", "Butterfly");
  for (auto _ : state) {
    auto result = NonogramSolver::CheckUnique(grid);
    benchmark::DoNotOptimize(result);
    if (!result.lineSolvable) state.SkipWithError("not line-solvable");
  }
}
BENCHMARK(BM_LineSolvable25)->Unit(benchmark::kMicrosecond);

// A 25 x 25 board that needs guesses: pseudo-random fill at one half.
void BM_Random25(benchmark::State& state) {
  Grid<int32_t> grid(25, 25);
  uint32_t seed = 12345;
  for (int r = 0; r < 25; ++r)
    for (int c = 0; c < 25; ++c) {
      seed = seed * 1664525u + 1013904223u;
      grid.at(r, c) = (seed >> 16) % 100 < 55 ? 1 : 0;
    }
  for (auto _ : state) benchmark::DoNotOptimize(NonogramSolver::CheckUnique(grid));
}
BENCHMARK(BM_Random25)->Unit(benchmark::kMicrosecond);

void BM_CheckShippedLibrary(benchmark::State& state) {
  eng::Resources resources(TESS_SOURCE_ASSETS);
  for (auto _ : state) {
    auto report = ContentChecker::Check(resources);
    if (report.FaultCount()) state.SkipWithError("shipped content has faults");
    benchmark::DoNotOptimize(report);
  }
}
BENCHMARK(BM_CheckShippedLibrary)->Unit(benchmark::kMillisecond);

}  // namespace
