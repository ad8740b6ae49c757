// The "Why?" hint's deduction on every board met while replaying the hint over the shipped
// 25 x 25 puzzles; the p50, p99 and max counters are per call, in microseconds (goal: p99 < 2000).
// Also the rating of those puzzles, which replays the techniques from the empty board.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "content/content_checker.h"
#include "content/difficulty_rating.h"
#include "content/nonogram_clues.h"
#include "content/puzzle_container.h"
#include "content/technique_solver.h"
#include "engine/resources.h"

namespace {

using namespace tess;

struct State {
  const std::vector<Clues>* rows;
  const std::vector<Clues>* cols;
  const Grid<int32_t>* solution;
  Grid<int8_t> marks;
  std::optional<std::pair<int, int>> near;
};

struct Library {
  std::vector<Grid<int32_t>> solutions;
  std::vector<std::vector<Clues>> rows, cols;
  std::vector<State> states;
};

const Library& Boards() {
  static const Library library = [] {
    Library lib;
    eng::Resources resources(TESS_SOURCE_ASSETS);
    for (const char* folder : ContentChecker::kModeFolders)
      for (const auto& file : resources.ListFolder(folder)) {
        auto set = PuzzleContainer::Load(resources, std::string(folder) + file);
        set.ParsePuzzles();
        for (const auto& p : set.puzzleArr)
          if (p.size == 25) lib.solutions.push_back(p.grid_arr);
      }
    lib.solutions.shrink_to_fit();
    for (const auto& s : lib.solutions) lib.rows.push_back(NonogramClues::Rows(s)), lib.cols.push_back(NonogramClues::Columns(s));
    for (size_t i = 0; i < lib.solutions.size(); ++i) {
      Grid<int8_t> marks(25, 25, -1);
      std::optional<std::pair<int, int>> near;
      for (int step = 0; step <= 625; ++step) {
        lib.states.push_back({&lib.rows[i], &lib.cols[i], &lib.solutions[i], marks, near});
        WhyAnswer a = TechniqueSolver::Why(lib.rows[i], lib.cols[i], marks, lib.solutions[i], near);
        if (a.kind != WhyAnswer::Kind::Deduction) break;
        const Deduction& d = a.deduction;
        for (size_t k = 0; k < d.cells.size(); ++k) {
          int r = d.isRow ? d.line : d.cells[k], c = d.isRow ? d.cells[k] : d.line;
          marks.at(r, c) = d.values[k];
          near = std::pair{r, c};
        }
      }
    }
    return lib;
  }();
  return library;
}

void BM_WhyOnEveryState25(benchmark::State& state) {
  const Library& lib = Boards();
  if (lib.states.empty()) {
    state.SkipWithError("no 25 x 25 puzzles");
    return;
  }
  std::vector<double> micros;
  micros.reserve(lib.states.size());
  for (auto _ : state) {
    micros.clear();
    for (const State& s : lib.states) {
      auto start = std::chrono::steady_clock::now();
      WhyAnswer a = TechniqueSolver::Why(*s.rows, *s.cols, s.marks, *s.solution, s.near);
      benchmark::DoNotOptimize(a);
      micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
  }
  std::sort(micros.begin(), micros.end());
  auto at = [&](double q) { return micros[std::min(micros.size() - 1, static_cast<size_t>(q * micros.size()))]; };
  state.counters["states"] = static_cast<double>(micros.size());
  state.counters["p50_us"] = at(0.50);
  state.counters["p99_us"] = at(0.99);
  state.counters["max_us"] = micros.back();
}
BENCHMARK(BM_WhyOnEveryState25)->Unit(benchmark::kMillisecond);

void BM_RateEvery25(benchmark::State& state) {
  const Library& lib = Boards();
  for (auto _ : state)
    for (const auto& solution : lib.solutions) {
      Rating rating = DifficultyRating::Rate(solution);
      benchmark::DoNotOptimize(rating);
    }
  state.counters["puzzles"] = static_cast<double>(lib.solutions.size());
}
BENCHMARK(BM_RateEvery25)->Unit(benchmark::kMillisecond);

}  // namespace
