// The technique solver: each technique on a line made for it, soundness against the full line
// rule on random lines, the choice between deductions, wrong marks, and a replay of every shipped
// puzzle from the empty board that marks only what each answer settles.
#include "content/technique_solver.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "content/content_checker.h"
#include "content/line_solver.h"
#include "content/nonogram_clues.h"
#include "content/puzzle_container.h"
#include "engine/resources.h"
#include "tests/helpers/grid_rows.h"

namespace tess {
namespace {

// '?' open, '#' filled, '.' empty.
std::vector<int8_t> Line(const std::string& s) {
  std::vector<int8_t> out;
  for (char ch : s) out.push_back(ch == '#' ? 1 : ch == '.' ? 0 : -1);
  return out;
}

std::string Text(const std::vector<int8_t>& line) {
  std::string s;
  for (int8_t v : line) s += v == 1 ? '#' : v == 0 ? '.' : '?';
  return s;
}

std::vector<int8_t> Apply(std::vector<int8_t> line, const Deduction& d) {
  for (size_t i = 0; i < d.cells.size(); ++i) line[static_cast<size_t>(d.cells[i])] = d.values[i];
  return line;
}

struct LineCase {
  Clues clues;
  std::string before;
  Technique technique;
  std::string after;
  std::vector<int> numbers;
};

TEST(TechniqueSolver, EachTechniqueOnALineMadeForIt) {
  const LineCase cases[] = {
      {{}, "?????", Technique::FullOrEmptyLine, ".....", {0, 5}},
      {{2, 2}, "?????", Technique::FullOrEmptyLine, "##.##", {5, 5}},
      {{8}, "??????????", Technique::SimpleOverlap, "??######??", {8, 10, 6, 1}},
      // The longer of two runs shows, and the overlap ignores the crosses already there.
      {{1, 3}, "?.????", Technique::SimpleOverlap, "?.?##?", {3, 6, 2, 2}},
      // Too short for the 2s that could reach it.
      {{2, 2}, "??????.?.??????", Technique::SpacesBetweenRuns, "??????...??????", {1, 2}},
      // No run reaches past the one filled square's run.
      {{3}, "?#????????", Technique::SpacesBetweenRuns, "?#??......", {6, 0}},
      {{3}, ".?????", Technique::PushedRuns, ".??#??", {3, 1, 1}},
      {{1, 1}, "??#??", Technique::ClosedRuns, "?.#.?", {1, 2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.before);
    auto d = TechniqueSolver::InLine(c.clues, Line(c.before));
    ASSERT_TRUE(d);
    EXPECT_EQ(d->technique, c.technique);
    EXPECT_EQ(Text(Apply(Line(c.before), *d)), c.after);
    EXPECT_EQ(d->numbers, c.numbers);
  }
}

TEST(TechniqueSolver, FullIntersectionIsTheLastResort) {
  // The filled square is the 1 or the 2's left end; either way the square before it is empty,
  // which only counting every placement shows.
  const Clues clues = {1, 2};
  const auto line = Line("??#????");
  EXPECT_FALSE(TechniqueSolver::InLine(clues, line, Technique::ClosedRuns));
  auto full = TechniqueSolver::InLine(clues, line);
  ASSERT_TRUE(full);
  EXPECT_EQ(full->technique, Technique::FullIntersection);
  EXPECT_EQ(Text(Apply(line, *full)), "?.#????");
  EXPECT_EQ(full->numbers, (std::vector<int>{1, 7}));
  // A line with nothing left to settle, a contradiction and a run shorter than 1 give nothing.
  EXPECT_FALSE(TechniqueSolver::InLine({2}, Line(".##..")));
  EXPECT_FALSE(TechniqueSolver::InLine({2}, Line("#.#??")));
  EXPECT_FALSE(TechniqueSolver::InLine({0, 2}, Line("?????")));
  EXPECT_FALSE(TechniqueSolver::InLine({9}, Line("?????")));
}

// Every deduction settles only what the full line rule settles, and together they reach it.
TEST(TechniqueSolver, SoundAgainstTheFullLineRuleOnRandomLines) {
  std::mt19937 rng(20270101);
  const size_t numberCount[kTechniqueCount] = {2, 4, 2, 3, 2, 2};
  int used[kTechniqueCount] = {};
  for (int trial = 0; trial < 6000; ++trial) {
    const int n = 1 + static_cast<int>(rng() % 25);
    const int density = 30 + static_cast<int>(rng() % 50), shown = static_cast<int>(rng() % 60);
    std::vector<int32_t> picture(static_cast<size_t>(n));
    std::vector<int8_t> marks(static_cast<size_t>(n), -1);
    for (int i = 0; i < n; ++i) {
      picture[static_cast<size_t>(i)] = static_cast<int>(rng() % 100) < density;
      if (static_cast<int>(rng() % 100) < shown) marks[static_cast<size_t>(i)] = static_cast<int8_t>(picture[static_cast<size_t>(i)]);
    }
    const Clues clues = NonogramClues::Line(picture);
    std::vector<int8_t> full = marks;
    bool changed = false;
    ASSERT_TRUE(LineSolver().Solve(clues, full.data(), n, 1, changed));
    std::vector<int8_t> line = marks;
    for (int step = 0; step <= n; ++step) {
      auto d = TechniqueSolver::InLine(clues, line);
      if (!d) break;
      ASSERT_FALSE(d->cells.empty());
      ASSERT_EQ(d->cells.size(), d->values.size());
      ASSERT_EQ(d->numbers.size(), numberCount[static_cast<int>(d->technique)]) << TechniqueId(d->technique);
      ++used[static_cast<int>(d->technique)];
      for (size_t i = 0; i < d->cells.size(); ++i) {
        const int at = d->cells[i];
        ASSERT_EQ(line[static_cast<size_t>(at)], -1) << "settles a settled square";
        ASSERT_EQ(full[static_cast<size_t>(at)], d->values[i])
            << TechniqueId(d->technique) << " on " << Text(line) << " clue of " << clues.size() << " runs, square " << at;
      }
      line = Apply(line, *d);
    }
    ASSERT_EQ(line, full) << "stopped at " << Text(line);
  }
  for (int t = 0; t < kTechniqueCount; ++t) EXPECT_GT(used[t], 0) << TechniqueId(static_cast<Technique>(t));
}

using testing::FromRows;

// Rows 2 and 7 and columns 2 and 7 are empty; every other line holds one square.
Grid<int32_t> Diagonal() {
  Grid<int32_t> g(10, 10, 0);
  for (int i = 0; i < 10; ++i)
    if (i != 2 && i != 7) g.at(i, i) = 1;
  return g;
}

TEST(TechniqueSolver, PrefersTheLineThatSettlesMostThenTheOneNearTheLastMove) {
  const auto solution = Diagonal();
  const auto rows = NonogramClues::Rows(solution), cols = NonogramClues::Columns(solution);
  Grid<int8_t> board(10, 10, -1);
  auto first = TechniqueSolver::Next(rows, cols, board);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->technique, Technique::FullOrEmptyLine);
  EXPECT_TRUE(first->isRow);
  EXPECT_EQ(first->line, 2);
  auto near = TechniqueSolver::Next(rows, cols, board, std::pair{8, 0});
  ASSERT_TRUE(near);
  EXPECT_TRUE(near->isRow);
  EXPECT_EQ(near->line, 7);
  auto nearColumn = TechniqueSolver::Next(rows, cols, board, std::pair{0, 6});
  ASSERT_TRUE(nearColumn);
  EXPECT_FALSE(nearColumn->isRow);
  EXPECT_EQ(nearColumn->line, 7);
  // Half of row 2 already crossed: the full row 7 settles more.
  for (int c = 0; c < 5; ++c) board.at(2, c) = 0;
  auto most = TechniqueSolver::Next(rows, cols, board);
  ASSERT_TRUE(most);
  EXPECT_TRUE(most->isRow);
  EXPECT_EQ(most->line, 7);
  EXPECT_EQ(most->cells.size(), 10u);
}

TEST(TechniqueSolver, WhyReportsAWrongMarkFirstAndNeverTrustsIt) {
  const auto solution = FromRows({"#####", "#...#", "#.#.#", "#...#", "#####"});
  const auto rows = NonogramClues::Rows(solution), cols = NonogramClues::Columns(solution);
  Grid<int8_t> marks(5, 5, -1);
  marks.at(1, 1) = 1;  // wrong fill
  marks.at(4, 3) = 0;  // wrong cross
  auto first = TechniqueSolver::Why(rows, cols, marks, solution);
  EXPECT_EQ(first.kind, WhyAnswer::Kind::WrongMark);
  EXPECT_EQ(first.wrongRow, 1);
  EXPECT_EQ(first.wrongCol, 1);
  EXPECT_TRUE(first.wrongIsFill);
  auto nearer = TechniqueSolver::Why(rows, cols, marks, solution, std::pair{4, 4});
  EXPECT_EQ(nearer.kind, WhyAnswer::Kind::WrongMark);
  EXPECT_EQ(nearer.wrongRow, 4);
  EXPECT_EQ(nearer.wrongCol, 3);
  EXPECT_FALSE(nearer.wrongIsFill);

  // Right marks only: a deduction that agrees with the picture, then Solved once every filled
  // square is in, crosses or not.
  Grid<int8_t> right(5, 5, -1);
  right.at(2, 2) = 1;
  auto d = TechniqueSolver::Why(rows, cols, right, solution);
  ASSERT_EQ(d.kind, WhyAnswer::Kind::Deduction);
  for (size_t i = 0; i < d.deduction.cells.size(); ++i) {
    int r = d.deduction.isRow ? d.deduction.line : d.deduction.cells[i];
    int c = d.deduction.isRow ? d.deduction.cells[i] : d.deduction.line;
    EXPECT_EQ(d.deduction.values[i], solution.at(r, c));
  }
  Grid<int8_t> done(5, 5, -1);
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 5; ++c)
      if (solution.at(r, c) == 1) done.at(r, c) = 1;
  EXPECT_EQ(TechniqueSolver::Why(rows, cols, done, solution).kind, WhyAnswer::Kind::Solved);

  // Boards and clues that do not belong together answer Stuck or nothing, never read outside.
  EXPECT_EQ(TechniqueSolver::Why(rows, cols, Grid<int8_t>(4, 5, -1), solution).kind, WhyAnswer::Kind::Stuck);
  EXPECT_EQ(TechniqueSolver::Why({}, cols, Grid<int8_t>(5, 5, -1), solution).kind, WhyAnswer::Kind::Stuck);
  EXPECT_FALSE(TechniqueSolver::Next(rows, {}, Grid<int8_t>(5, 5, -1)));
  Grid<int8_t> odd(5, 5, 7);  // values that are neither mark count as open
  EXPECT_TRUE(TechniqueSolver::Next(rows, cols, odd));
}

// The hint from the empty board to the end, marking only what each answer settles, on every
// shipped puzzle: it must finish, and every square it settles must be the picture's.
TEST(TechniqueSolver, ReplaysEveryShippedPuzzleToItsSolution) {
  eng::Resources resources(TESS_SOURCE_ASSETS);
  int puzzles = 0;
  for (const char* folder : ContentChecker::kModeFolders)
    for (const auto& file : resources.ListFolder(folder)) {
      auto set = PuzzleContainer::Load(resources, std::string(folder) + file);
      set.ParsePuzzles();
      for (const auto& p : set.puzzleArr) {
        SCOPED_TRACE(set.name + " / " + p.name);
        ++puzzles;
        const auto rows = NonogramClues::Rows(p.grid_arr), cols = NonogramClues::Columns(p.grid_arr);
        Grid<int8_t> marks(p.size, p.size, -1);
        std::optional<std::pair<int, int>> last;
        WhyAnswer answer;
        for (int step = 0; step <= p.size * p.size; ++step) {
          answer = TechniqueSolver::Why(rows, cols, marks, p.grid_arr, last);
          if (answer.kind != WhyAnswer::Kind::Deduction) break;
          const Deduction& d = answer.deduction;
          for (size_t i = 0; i < d.cells.size(); ++i) {
            const int r = d.isRow ? d.line : d.cells[i], c = d.isRow ? d.cells[i] : d.line;
            ASSERT_EQ(marks.at(r, c), -1);
            ASSERT_EQ(d.values[i], p.grid_arr.at(r, c) == 1 ? 1 : 0) << TechniqueId(d.technique) << " at " << r << "," << c;
            marks.at(r, c) = d.values[i];
            last = std::pair{r, c};
          }
        }
        EXPECT_EQ(answer.kind, WhyAnswer::Kind::Solved);
      }
    }
  EXPECT_GT(puzzles, 0);
}

}  // namespace
}  // namespace tess
