// The line rule on 25-cell lines: the checks every cell change runs twice, without any UI.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "board/line_rule.h"

namespace {

using tess::CURRENT_STATUS;
using tess::LineRule;

// 64 lines of 25 cells, each cell drawn from the marks given, the same every run.
std::vector<std::vector<CURRENT_STATUS>> RandomLines(const std::vector<CURRENT_STATUS>& marks) {
  std::mt19937 rng(1);
  std::vector<std::vector<CURRENT_STATUS>> lines(64, std::vector<CURRENT_STATUS>(25));
  for (auto& line : lines)
    for (auto& s : line) s = marks[rng() % marks.size()];
  return lines;
}

// The widest clue a 25-cell line has.
const std::vector<int> kWidestClue{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};

void BM_LineRuleMatches25(benchmark::State& state) {
  const auto lines = RandomLines({CURRENT_STATUS::WHITE, CURRENT_STATUS::BLUE});
  const std::vector<int>& clues = kWidestClue;
  size_t i = 0, matched = 0;
  for (auto _ : state) {
    matched += LineRule::Matches(lines[i++ % lines.size()], clues);
    benchmark::DoNotOptimize(matched);
  }
}
BENCHMARK(BM_LineRuleMatches25);

// Whether the marks can still fit, which every line check also asks: lines half marked (fills,
// crosses and open cells) against the widest clue a 25-cell line has.
void BM_LineRuleFits25(benchmark::State& state) {
  const auto lines = RandomLines({CURRENT_STATUS::BLUE, CURRENT_STATUS::CROSS, CURRENT_STATUS::WHITE, CURRENT_STATUS::WHITE});
  const std::vector<int>& clues = kWidestClue;
  size_t i = 0, fits = 0;
  for (auto _ : state) {
    fits += LineRule::Fits(lines[i++ % lines.size()], clues);
    benchmark::DoNotOptimize(fits);
  }
}
BENCHMARK(BM_LineRuleFits25);

}  // namespace
