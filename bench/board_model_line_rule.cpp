// The line rule on 25-cell lines: the check every cell change runs twice, without any UI.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "board/line_rule.h"

namespace {

using tess::CURRENT_STATUS;
using tess::LineRule;

void BM_LineRuleMatches25(benchmark::State& state) {
  std::mt19937 rng(1);
  std::vector<std::vector<CURRENT_STATUS>> lines(64, std::vector<CURRENT_STATUS>(25));
  for (auto& line : lines)
    for (auto& s : line) s = rng() % 2 ? CURRENT_STATUS::BLUE : CURRENT_STATUS::WHITE;
  const std::vector<int> clues{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
  size_t i = 0, matched = 0;
  for (auto _ : state) {
    matched += LineRule::Matches(lines[i++ % lines.size()], clues);
    benchmark::DoNotOptimize(matched);
  }
}
BENCHMARK(BM_LineRuleMatches25);

}  // namespace
