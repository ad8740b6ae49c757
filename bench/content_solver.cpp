// The uniqueness solver on 25 x 25 boards and on the whole shipped library.
#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "content/content_checker.h"
#include "content/line_solver.h"
#include "content/nonogram_clues.h"
#include "content/nonogram_solver.h"
#include "content/puzzle_container.h"
#include "engine/resources.h"

namespace {

using namespace tess;

// The grid comes from the first puzzle whose name matches exactly. A name the set does not hold
// gives a default-constructed grid and no error here, so both arguments must match the shipped
// assets.
Grid<int32_t> ShippedPuzzle(const char* set, const char* name) {
  eng::Resources resources(TESS_SOURCE_ASSETS);
  auto container = PuzzleContainer::Load(resources, set);
  container.ParsePuzzles();
  for (auto& p : container.puzzleArr)
    if (p.name == name) return p.grid_arr;
  return {};
}

void BM_LineSolvable25(benchmark::State& state) {
  auto grid = ShippedPuzzle("Hard_Levels/02_Wild_Animals", "Giraffe");
  for (auto _ : state) {
    auto result = NonogramSolver::CheckUnique(grid);
    benchmark::DoNotOptimize(result);
    if (!result.lineSolvable) state.SkipWithError("not line-solvable");
  }
}
BENCHMARK(BM_LineSolvable25)->Unit(benchmark::kMicrosecond);

// Random boards at one half density, a fixed seed per board: most need probing or search, and
// many have several solutions. Each board is its own entry, so the slowest shows by name.
Grid<int32_t> RandomBoard(int size, int index) {
  // The seed is 1000 * size + index: board 3 of size 15 uses 15003, board 23 of size 25 uses
  // 25023. Sizes cannot share a seed while the index stays below 1000. The raw mt19937 output is
  // fixed by the C++ standard, so the boards are the same on every platform.
  std::mt19937 rng(static_cast<uint32_t>(1000 * size + index));
  Grid<int32_t> grid(size, size);
  for (int r = 0; r < size; ++r)
    for (int c = 0; c < size; ++c) grid.at(r, c) = static_cast<int>(rng() % 2);
  return grid;
}

void BM_Random(benchmark::State& state) {
  const auto grid = RandomBoard(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  // Declared outside the loop because the label below reads the last verdict.
  SolveResult result;
  for (auto _ : state) {
    result = NonogramSolver::CheckUnique(grid);
    benchmark::DoNotOptimize(result);
  }
  if (result.outcome == SolveResult::Outcome::Undecided) state.SkipWithError("undecided within the time limit");
  // Both name tables are indexed by the enum's numeric value, so their order must follow the
  // enumerators, and a new enumerator needs its name here.
  const char* verdicts[] = {"unique", "multiple", "none", "undecided"};
  const char* methods[] = {"lines", "probing", "search"};
  state.SetLabel(std::string(verdicts[static_cast<int>(result.outcome)]) + " by " +
                 methods[static_cast<int>(result.method)] + ", " + std::to_string(result.probes) + " probes");
}
// CreateDenseRange includes both ends: 2 sizes with 10 boards each, plus 24 boards of size 25,
// make 44 entries. One iteration each keeps a slow search from being repeated.
BENCHMARK(BM_Random)
    ->ArgsProduct({{15, 20}, benchmark::CreateDenseRange(0, 9, 1)})
    ->ArgsProduct({{25}, benchmark::CreateDenseRange(0, 23, 1)})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// One line solve on lines as probing meets them: random pictures at half density with a third of
// their cells known, cycling through a fixed set so the branch predictor cannot learn one line.
void BM_LineSolve(benchmark::State& state) {
  const int length = static_cast<int>(state.range(0));
  std::mt19937 rng(static_cast<uint32_t>(length));
  struct Line {
    Clues clues;
    std::vector<int8_t> known;
  };
  std::vector<Line> lines(64);
  for (Line& line : lines) {
    std::vector<int> truth(static_cast<size_t>(length));
    for (int& v : truth) v = static_cast<int>(rng() % 2);
    line.clues = NonogramClues::Line(truth);
    line.known.assign(static_cast<size_t>(length), LineSolver::kUnknown);
    for (int i = 0; i < length; ++i)
      if (rng() % 3 == 0) line.known[static_cast<size_t>(i)] = static_cast<int8_t>(truth[static_cast<size_t>(i)]);
  }
  LineSolver solver;
  std::vector<int8_t> cells;
  size_t next = 0;
  for (auto _ : state) {
    const Line& line = lines[next++ % lines.size()];
    cells = line.known;
    bool changed = false;
    benchmark::DoNotOptimize(solver.Solve(line.clues, cells.data(), length, 1, changed));
    benchmark::DoNotOptimize(cells.data());
  }
}
BENCHMARK(BM_LineSolve)->Arg(25)->Arg(50)->Arg(70)->Arg(150)->Unit(benchmark::kNanosecond);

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
