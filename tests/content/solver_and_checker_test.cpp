// Clues, the uniqueness solver, authoring sources and the content checker on shipped and faulty content.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <random>
#include <set>

#include "content/content_checker.h"
#include "content/content_error.h"
#include "content/line_solver.h"
#include "content/nonogram_clues.h"
#include "content/nonogram_solver.h"
#include "content/picture_source.h"
#include "content/puzzle_container.h"
#include "engine/files.h"
#include "engine/resources.h"
#include "tests/helpers/grid_rows.h"

namespace tess {
namespace {

using testing::FromRows;

// A line without ones has an empty clue list, not a single 0.
TEST(Clues, RunsOfOnesInReadingOrder) {
  auto g = FromRows({"11010", "00000", "10010", "11100", "01010"});
  EXPECT_EQ(NonogramClues::Rows(g), (std::vector<Clues>{{2, 1}, {}, {1, 1}, {3}, {1, 1}}));
  // Column 0 reads 1,0,1,1,0 from top to bottom, hence {1, 2}.
  EXPECT_EQ(NonogramClues::Columns(g), (std::vector<Clues>{{1, 2}, {1, 2}, {1}, {1, 1, 1}, {}}));
  EXPECT_EQ(NonogramClues::Line({1, 1, 1, 1, 1}), (Clues{5}));
  EXPECT_EQ(NonogramClues::Line({1, 0, 1, 0, 1}), (Clues{1, 1, 1}));
  EXPECT_EQ(NonogramClues::Line({0, 2, 1, 9, 1}), (Clues{1, 1}));  // only 1 counts as filled
}

// Every verdict from every path that can give it: line logic alone, probing, and the SAT search
// with probing switched off.
TEST(Solver, VerdictsAgreeOnEveryPath) {
  // The last field says whether line logic alone finishes the board, which must not depend on
  // whether probing is on.
  struct Case {
    const char* what;
    std::vector<std::string> rows;
    SolveResult::Outcome outcome;
    bool lineSolvable;
  };
  using O = SolveResult::Outcome;
  const Case cases[] = {
      {"heart, lines alone", {"01010", "11111", "11111", "01110", "00100"}, O::Unique, true},
      {"empty board", {"000", "000", "000"}, O::Unique, true},
      {"full board", {"111", "111", "111"}, O::Unique, true},
      {"diagonal, two pictures", {"10", "01"}, O::Multiple, false},
      // Line logic stalls, yet one picture fits.
      {"needs more than lines", {"10000", "01100", "01110", "00110", "10010"}, O::Unique, false},
      {"a ring of ones is ambiguous", {"01000", "10000", "00100", "00010", "00001"}, O::Multiple, false},
  };
  for (const Case& c : cases) {
    const auto grid = FromRows(c.rows);
    for (bool probing : {true, false}) {
      SCOPED_TRACE(std::string(c.what) + (probing ? ", probing" : ", search only"));
      auto result = NonogramSolver::CheckUnique(grid, SolveLimits{10, probing});
      ASSERT_EQ(result.outcome, c.outcome);
      EXPECT_EQ(result.lineSolvable, c.lineSolvable);
      // Only boards that line logic leaves open reveal which later stage decided. With probing off
      // the SAT search has to do it, and both must reach the same verdict.
      if (!c.lineSolvable && c.outcome == O::Unique) {
        EXPECT_EQ(result.method, probing ? SolveResult::Method::Probing : SolveResult::Method::Sat);
      }
      if (c.outcome == O::Unique) {
        ASSERT_EQ(result.solutions.size(), 1u);
        EXPECT_EQ(result.solutions[0], grid);
      }
      // Two pictures are enough to disprove uniqueness, so the solver returns exactly two even if
      // more exist. The second must be a different picture from the one the clues came from.
      if (c.outcome == O::Multiple) {
        ASSERT_EQ(result.solutions.size(), 2u);
        EXPECT_NE(result.solutions[1], grid);
        // The other picture really fits the clues.
        EXPECT_EQ(NonogramClues::Rows(result.solutions[1]), NonogramClues::Rows(grid));
        EXPECT_EQ(NonogramClues::Columns(result.solutions[1]), NonogramClues::Columns(grid));
      }
    }
  }
  // Only the two diagonals fit a 2x2 board whose clues are all 1, so the second picture is known
  // exactly.
  EXPECT_EQ(NonogramSolver::CheckUnique(FromRows({"10", "01"})).solutions[1], FromRows({"01", "10"}));
}

// Clues taken from a grid are always met by that grid, so these contradictory ones are handed to
// the solver directly instead of going through CheckUnique.
TEST(Solver, CluesThatNothingFits) {
  struct Case {
    std::vector<Clues> rows, cols;
  };
  const Case cases[] = {
      {{{2}, {2}}, {{1}, {1}}},  // the rows fill more cells than the columns
      {{{3}}, {{1}, {1}}},       // a run longer than its line
      {{{2}, {}}, {{1}, {}}},    // the row's run needs the empty column
  };
  for (size_t i = 0; i < std::size(cases); ++i)
    for (bool probing : {true, false}) {
      SCOPED_TRACE("case " + std::to_string(i) + (probing ? ", probing" : ", search only"));
      auto result = NonogramSolver(cases[i].rows, cases[i].cols).Solve(SolveLimits{10, probing});
      EXPECT_EQ(result.outcome, SolveResult::Outcome::NoSolution);
      EXPECT_TRUE(result.solutions.empty());
    }
}

TEST(Solver, ATimeLimitGivesUndecidedNeverAVerdict) {
  // A 6 x 6 board of 1-runs has many pictures and no line settles a cell.
  std::vector<Clues> ones(6, Clues{1});
  // A fitting picture has one filled cell in each row and column, so there are 6! = 720 of them.
  NonogramSolver solver(ones, ones);
  // With no time allowed the solver must admit that it has no answer and must not hand out a
  // half-finished picture.
  auto stopped = solver.Solve(SolveLimits{0, true});
  EXPECT_EQ(stopped.outcome, SolveResult::Outcome::Undecided);
  EXPECT_TRUE(stopped.solutions.empty());
  // The same solver object is used again: a run that was cut short must not spoil the next one.
  EXPECT_EQ(solver.Solve().outcome, SolveResult::Outcome::Multiple);
  // Line logic is never cut short: a line-solvable board is decided even with no time at all.
  auto heart = NonogramSolver::CheckUnique(FromRows({"01010", "11111", "11111", "01110", "00100"}), SolveLimits{0, true});
  EXPECT_EQ(heart.outcome, SolveResult::Outcome::Unique);
}

// Counts the pictures that fit the clues, up to `limit`, by trying every fitting row pattern.
int CountByBruteForce(const std::vector<Clues>& rows, const std::vector<Clues>& cols, int limit) {
  const int h = static_cast<int>(rows.size()), w = static_cast<int>(cols.size());
  // For each row, the bit patterns whose runs equal its clue, with bit c standing for column c.
  // Filtering rows first keeps the search small: a width of 6 means at most 64 patterns per row.
  std::vector<std::vector<int>> patterns(static_cast<size_t>(h));
  for (int r = 0; r < h; ++r)
    for (int bits = 0; bits < (1 << w); ++bits) {
      std::vector<int> line(static_cast<size_t>(w));
      for (int c = 0; c < w; ++c) line[static_cast<size_t>(c)] = (bits >> c) & 1;
      if (NonogramClues::Line(line) == rows[static_cast<size_t>(r)]) patterns[static_cast<size_t>(r)].push_back(bits);
    }
  std::vector<int> chosen(static_cast<size_t>(h));
  int found = 0;
  // Picks a pattern for row r and recurses to the next row. Columns are tested only once all rows
  // are chosen, which is slow but too simple to share a mistake with the solver.
  std::function<void(int)> place = [&](int r) {
    // Ends the whole search once enough pictures are found, because every pending call returns
    // here as well.
    if (found >= limit) return;
    if (r == h) {
      for (int c = 0; c < w; ++c) {
        std::vector<int> column(static_cast<size_t>(h));
        for (int i = 0; i < h; ++i) column[static_cast<size_t>(i)] = (chosen[static_cast<size_t>(i)] >> c) & 1;
        // One column that does not match rejects this choice of rows, and the search goes on with
        // the next pattern.
        if (NonogramClues::Line(column) != cols[static_cast<size_t>(c)]) return;
      }
      ++found;
      return;
    }
    for (int bits : patterns[static_cast<size_t>(r)]) {
      // Overwritten by the next pattern, so nothing has to be undone after the recursion.
      chosen[static_cast<size_t>(r)] = bits;
      place(r + 1);
    }
  };
  place(0);
  return found;
}

// The generator's sequence is fixed by the seed, so a failing round can be repeated.
TEST(Solver, RandomBoardsAgreeWithBruteForce) {
  std::mt19937 rng(7);
  for (int round = 0; round < 300; ++round) {
    // Sides from 3 to 6, chosen separately so that boards need not be square.
    const int h = 3 + static_cast<int>(rng() % 4), w = 3 + static_cast<int>(rng() % 4);
    // Between 30 and 69 percent of the cells are filled on average.
    const int density = 30 + static_cast<int>(rng() % 40);
    Grid<int32_t> grid(h, w);
    for (int r = 0; r < h; ++r)
      for (int c = 0; c < w; ++c) grid.at(r, c) = static_cast<int>(rng() % 100) < density ? 1 : 0;
    auto rows = NonogramClues::Rows(grid), cols = NonogramClues::Columns(grid);
    // A limit of 2 is enough to tell one picture from several. The count cannot be 0, because the
    // grid fits its own clues, so NoSolution would be wrong in any round.
    const int count = CountByBruteForce(rows, cols, 2);
    for (bool probing : {true, false}) {
      // Puts the board into the failure message, together with the round and the mode.
      SCOPED_TRACE("round " + std::to_string(round) + (probing ? ", probing" : ", search only") + "\n" +
                   ContentChecker::DrawGrid(grid));
      auto result = NonogramSolver::CheckUnique(grid, SolveLimits{10, probing});
      ASSERT_EQ(result.outcome, count == 1 ? SolveResult::Outcome::Unique : SolveResult::Outcome::Multiple);
      // Line logic settles only forced cells, so finishing a board by it implies that no second
      // picture exists.
      if (result.lineSolvable) {
        EXPECT_EQ(count, 1);
      }
    }
  }
}

// The line rule against every line of the length: a cell is settled exactly when all lines that
// fit the clues and the known cells agree on it, and no fitting line means a contradiction.
TEST(LineSolver, AgreesWithEveryFittingLine) {
  std::mt19937 rng(11);
  LineSolver solver;
  for (int round = 0; round < 3000; ++round) {
    const int n = static_cast<int>(rng() % 13);
    std::vector<int> truth(static_cast<size_t>(n));
    for (int& v : truth) v = static_cast<int>(rng() % 100) < 20 + static_cast<int>(round % 60) ? 1 : 0;
    const Clues clues = NonogramClues::Line(truth);
    // Known cells: mostly from the truth, sometimes a wrong one so that nothing may fit.
    std::vector<int8_t> known(static_cast<size_t>(n), LineSolver::kUnknown);
    for (int i = 0; i < n; ++i)
      if (rng() % 3 == 0) known[static_cast<size_t>(i)] = static_cast<int8_t>(rng() % 12 == 0 ? 1 - truth[static_cast<size_t>(i)] : truth[static_cast<size_t>(i)]);
    std::vector<int> canBe(static_cast<size_t>(n), 0);  // bit 0: may be empty, bit 1: may be filled
    std::vector<std::pair<int, int>> startRange(clues.size(), {-1, -1});
    bool any = false;
    for (int bits = 0; bits < (1 << n); ++bits) {
      std::vector<int> line(static_cast<size_t>(n));
      bool fits = true;
      for (int i = 0; i < n; ++i) {
        line[static_cast<size_t>(i)] = (bits >> i) & 1;
        const int8_t k = known[static_cast<size_t>(i)];
        if (k != LineSolver::kUnknown && k != line[static_cast<size_t>(i)]) fits = false;
      }
      if (!fits || NonogramClues::Line(line) != clues) continue;
      any = true;
      for (int i = 0; i < n; ++i) canBe[static_cast<size_t>(i)] |= 1 << line[static_cast<size_t>(i)];
      for (int i = 0, j = 0; i < n; ++i)
        if (line[static_cast<size_t>(i)] && (i == 0 || !line[static_cast<size_t>(i - 1)])) {
          auto& [lo, hi] = startRange[static_cast<size_t>(j++)];
          lo = lo < 0 ? i : std::min(lo, i);
          hi = std::max(hi, i);
        }
    }
    // Each run's first and last start over the fitting lines.
    std::vector<int> first, last;
    ASSERT_EQ(LineSolver::StartBounds(clues, known.data(), n, first, last), any);
    if (any) {
      for (size_t j = 0; j < clues.size(); ++j) {
        EXPECT_EQ(first[j], startRange[j].first) << "run " << j;
        EXPECT_EQ(last[j], startRange[j].second) << "run " << j;
      }
    }
    // Spread the line out as a board column to check the stride too.
    const int stride = 3;
    std::vector<int8_t> board(static_cast<size_t>(n * stride), 7);
    for (int i = 0; i < n; ++i) board[static_cast<size_t>(i * stride)] = known[static_cast<size_t>(i)];
    bool changed = false;
    SCOPED_TRACE("round " + std::to_string(round));
    ASSERT_EQ(solver.Solve(clues, board.data(), n, stride, changed), any);
    // The mask form, which the board solver uses for lines that fit one word.
    uint64_t filled = 0, empty = 0;
    for (int i = 0; i < n; ++i) {
      if (known[static_cast<size_t>(i)] == LineSolver::kFilled) filled |= uint64_t{1} << i;
      if (known[static_cast<size_t>(i)] == LineSolver::kEmpty) empty |= uint64_t{1} << i;
    }
    const uint64_t all = (uint64_t{1} << n) - 1;
    ASSERT_EQ(LineSolver::FitsMask(clues, n, ~empty & all, ~filled & all), any);
    ASSERT_EQ(LineSolver::SolveMask(clues, n, filled, empty), any);
    if (!any) continue;
    bool expectChange = false;
    for (int i = 0; i < n; ++i) {
      const int8_t want = canBe[static_cast<size_t>(i)] == 3 ? LineSolver::kUnknown : static_cast<int8_t>(canBe[static_cast<size_t>(i)] == 2 ? 1 : 0);
      EXPECT_EQ(board[static_cast<size_t>(i * stride)], want) << "cell " << i;
      expectChange |= want != known[static_cast<size_t>(i)];
      for (int gap = 1; gap < stride; ++gap) EXPECT_EQ(board[static_cast<size_t>(i * stride + gap)], 7);
    }
    EXPECT_EQ(changed, expectChange);
    for (int i = 0; i < n; ++i) {
      const int8_t got = (filled >> i & 1) ? LineSolver::kFilled : (empty >> i & 1) ? LineSolver::kEmpty : LineSolver::kUnknown;
      EXPECT_EQ(got, board[static_cast<size_t>(i * stride)]) << "mask, cell " << i;
    }
  }
}

// Lines too long for one bit per cell take the cell-by-cell path: the same line padded past that
// length with known empty cells must settle exactly as it does short, at every length up to it.
// Likewise lines of two words against one.
TEST(LineSolver, LongLinesSettleAsShortOnes) {
  std::mt19937 rng(13);
  LineSolver solver;
  for (int round = 0; round < 2000; ++round) {
    const int n = round < LineSolver::kBitLineMax + 1 ? round : static_cast<int>(rng() % (LineSolver::kBitLineMax + 1));
    std::vector<int> truth(static_cast<size_t>(n));
    for (int& v : truth) v = static_cast<int>(rng() % 100) < 10 + static_cast<int>(round % 80) ? 1 : 0;
    const Clues clues = NonogramClues::Line(truth);
    std::vector<int8_t> shortLine(static_cast<size_t>(n), LineSolver::kUnknown);
    for (int i = 0; i < n; ++i)
      if (rng() % 4 == 0) shortLine[static_cast<size_t>(i)] = static_cast<int8_t>(rng() % 20 == 0 ? 1 - truth[static_cast<size_t>(i)] : truth[static_cast<size_t>(i)]);
    std::vector<int8_t> longLine = shortLine;
    longLine.resize(static_cast<size_t>(LineSolver::kBitLineMax + 1 + static_cast<int>(rng() % 40)), LineSolver::kEmpty);
    // The padding may also go first: the runs then sit at the far end of the long line.
    const bool padFirst = rng() % 2 == 0;
    if (padFirst) std::rotate(longLine.begin(), longLine.begin() + n, longLine.end());
    bool changedShort = false, changedLong = false;
    SCOPED_TRACE("round " + std::to_string(round) + ", length " + std::to_string(n));
    // Run starts of a one-word line, and of the same line behind known empty cells, which then
    // needs two words: the same starts, moved by the padding.
    if (n <= LineSolver::kMaskLineMax) {
      const int pad = LineSolver::kMaskLineMax + 1 - n + static_cast<int>(rng() % 30);
      std::vector<int8_t> padded(static_cast<size_t>(pad), LineSolver::kEmpty);
      padded.insert(padded.end(), shortLine.begin(), shortLine.end());
      std::vector<int> first, last, paddedFirst, paddedLast;
      const bool fits = LineSolver::StartBounds(clues, shortLine.data(), n, first, last);
      ASSERT_EQ(LineSolver::StartBounds(clues, padded.data(), static_cast<int>(padded.size()), paddedFirst, paddedLast), fits);
      for (size_t j = 0; fits && j < clues.size(); ++j) {
        EXPECT_EQ(paddedFirst[j], first[j] + pad);
        EXPECT_EQ(paddedLast[j], last[j] + pad);
      }
    }
    const bool fitsShort = solver.Solve(clues, shortLine.data(), n, 1, changedShort);
    ASSERT_EQ(solver.Solve(clues, longLine.data(), static_cast<int>(longLine.size()), 1, changedLong), fitsShort);
    if (!fitsShort) continue;
    if (padFirst) std::rotate(longLine.begin(), longLine.end() - n, longLine.end());
    EXPECT_EQ(std::vector<int8_t>(longLine.begin(), longLine.begin() + n), shortLine);
    EXPECT_EQ(changedLong, changedShort);
  }
}

// Boards too big to count by hand: probing with backtracking and the SAT solver alone reach
// their verdicts independently, and every second picture either gives really fits.
TEST(Solver, SearchPathsAgreeOnLargerBoards) {
  std::mt19937 rng(5);
  for (int round = 0; round < 60; ++round) {
    const int h = 8 + static_cast<int>(rng() % 8), w = 8 + static_cast<int>(rng() % 8);
    const int density = 25 + static_cast<int>(rng() % 50);
    Grid<int32_t> grid(h, w);
    for (int r = 0; r < h; ++r)
      for (int c = 0; c < w; ++c) grid.at(r, c) = static_cast<int>(rng() % 100) < density ? 1 : 0;
    SCOPED_TRACE("round " + std::to_string(round) + "\n" + ContentChecker::DrawGrid(grid));
    auto probed = NonogramSolver::CheckUnique(grid, SolveLimits{60, true});
    auto searched = NonogramSolver::CheckUnique(grid, SolveLimits{60, false});
    ASSERT_NE(probed.outcome, SolveResult::Outcome::Undecided);
    ASSERT_EQ(probed.outcome, searched.outcome);
    for (const auto* result : {&probed, &searched}) {
      ASSERT_FALSE(result->solutions.empty());
      if (result->outcome == SolveResult::Outcome::Unique) {
        EXPECT_EQ(result->solutions[0], grid);
      }
      if (result->outcome == SolveResult::Outcome::Multiple) {
        ASSERT_EQ(result->solutions.size(), 2u);
        EXPECT_NE(result->solutions[1], grid);
        EXPECT_EQ(NonogramClues::Rows(result->solutions[1]), NonogramClues::Rows(grid));
        EXPECT_EQ(NonogramClues::Columns(result->solutions[1]), NonogramClues::Columns(grid));
      }
    }
  }
}

// Sparse boards, which line logic leaves wide open and the probing search decides on its own,
// half-full ones, and those with one row's runs reordered, which often fit no picture at all:
// the search and the SAT solver alone reach the same verdict, and every picture either gives
// fits the clues.
TEST(Solver, SearchAndSatAgreeOnSparseAndAlteredClues) {
  std::mt19937 rng(17);
  auto fits = [](const Grid<int32_t>& picture, const std::vector<Clues>& rows, const std::vector<Clues>& cols) {
    return NonogramClues::Rows(picture) == rows && NonogramClues::Columns(picture) == cols;
  };
  for (int round = 0; round < 36; ++round) {
    const int size = 12 + static_cast<int>(rng() % 7), density = round % 3 ? 50 : 30;
    Grid<int32_t> grid(size, size);
    for (int r = 0; r < size; ++r)
      for (int c = 0; c < size; ++c) grid.at(r, c) = static_cast<int>(rng() % 100) < density ? 1 : 0;
    auto rows = NonogramClues::Rows(grid), cols = NonogramClues::Columns(grid);
    if (round % 3 == 2)
      for (auto& row : rows)
        if (row.size() >= 2 && row.front() != row.back()) {
          std::reverse(row.begin(), row.end());
          break;
        }
    SCOPED_TRACE("round " + std::to_string(round) + "\n" + ContentChecker::DrawGrid(grid));
    NonogramSolver solver(rows, cols);
    auto searched = solver.Solve(SolveLimits{60, true});
    auto sat = solver.Solve(SolveLimits{60, false});
    ASSERT_NE(searched.outcome, SolveResult::Outcome::Undecided);
    ASSERT_EQ(searched.outcome, sat.outcome);
    for (const auto* result : {&searched, &sat}) {
      for (const auto& picture : result->solutions) EXPECT_TRUE(fits(picture, rows, cols));
      if (result->outcome == SolveResult::Outcome::Multiple) {
        ASSERT_EQ(result->solutions.size(), 2u);
        EXPECT_NE(result->solutions[0], result->solutions[1]);
      }
    }
  }
}

// An empty line must be given as an empty list; a run of 0 or less is refused on construction,
// before any solving.
TEST(Solver, RefusesRunsShorterThanOneSquare) {
  std::vector<Clues> ok(2, Clues{1});
  for (int bad : {0, -3}) {
    std::vector<Clues> rows = {Clues{1}, Clues{bad}};
    EXPECT_THROW(NonogramSolver(rows, ok), std::invalid_argument) << bad;
  }
}

// The source has a legend for the whole set and another inside the puzzle, and the picture uses
// symbols from both. The ampersand in the set name must be escaped in the XML to come back
// unchanged.
TEST(PictureSource, BuildsSetFilesTheLoaderReadsBack) {
  const char* text =
      "output Easy_Levels/Z\nset Zed & Co\nart WM2\nlegend\n. empty grey0\n"
      "puzzle Dot\ndifficulty 1\nfirst_reward gem\nlegend\no filled AE\nx filled red5\npicture\n.o\nx.\nend\n";
  auto source = PictureSource::Parse(text, "z.txt");
  EXPECT_EQ(source.output, "Easy_Levels/Z");
  auto set = PuzzleContainer::FromText(source.ToSetXml(), "Easy_Levels/Z");
  EXPECT_EQ(set.name, "Zed & Co");
  ASSERT_EQ(set.puzzleArr.size(), 1u);
  set.ParsePuzzles();
  const Puzzle& p = set.puzzleArr[0];
  EXPECT_EQ(p.size, 2);
  EXPECT_EQ(p.first_reward, "gem");
  EXPECT_EQ(p.grid_arr, FromRows({"01", "10"}));
  // The dot comes from the set's legend, where the colour name grey0 stands for code AA; the "o"
  // next to it was given its code directly.
  EXPECT_EQ(p.art_arr.at(0, 0), "AA");
  EXPECT_EQ(p.art_arr.at(0, 1), "AE");
}

// Faults are reported where they are noticed. A short picture row is named by its own line,
// whereas a picture with no legend is refused at the "picture" line itself, before its rows.
TEST(PictureSource, FaultsNameTheLine) {
  struct Case {
    // A view with an explicit length lets one case contain a zero byte, which would end an
    // ordinary C string. The sizeof there counts the terminator, hence the minus one.
    std::string_view text;
    const char* where;
  } cases[] = {
      {"set S\nart WM1\npuzzle P\nlegend\no filled red5\npicture\noo\no\nend\n", "line 8"},
      {"set S\nart WM1\npuzzle P\nlegend\no filled red5\npicture\noo\noq\nend\n", "line 8"},
      {"set S\nart WM1\npuzzle P\nlegend\no filled mauve\n", "line 5"},
      {"set S\nart WM1\npuzzle P\nlegend\no solid red5\n", "line 5"},
      {"set S\nart WM1\npuzzle P\npicture\no\n", "line 4"},
      {"set S\nart WM1\nwibble 3\n", "line 3"},
      // Each of these was written out as a set file that the game then refused as a whole.
      {"set S\nart WM1\npuzzle P\ndifficulty one\n", "line 4"},
      {"set S\nart WM1\npuzzle P\nunlock_cost 99999999999\n", "line 4"},
      {"set S\nart WM1\npuzzle P\ntested yes\n", "line 4"},
      {"set S\nart WM1\npuzzle P\ndifficulty 1\ndifficulty 2\n", "line 5"},
      {"set S\nart WM1\npuzzle P\nfirst_reward coin\nfirst_reward gem\n", "line 5"},
      {"set S\nart WM1\npuzzle P\nsecond_amount\n", "line 4"},
      {std::string_view("set T\0X\nart WM1\n", sizeof("set T\0X\nart WM1\n") - 1), "line 1"},
      {"set S\tT\nart WM1\n", "line 1"},
  };
  for (const auto& c : cases) {
    try {
      PictureSource::Parse(c.text, "src.txt");
      ADD_FAILURE() << c.text;
    } catch (const ContentError& e) {
      EXPECT_NE(std::string(e.what()).find(std::string("src.txt: ") + c.where), std::string::npos) << e.what();
    }
  }
}

// The counterpart to the faults above: signs, 1 as a boolean, free reward text and the largest
// 32-bit integer must pass through the source parser, the XML and the loader with their values
// intact.
TEST(PictureSource, AttributeValuesTheLoaderAccepts) {
  const char* text =
      "set S\nart WM1\npuzzle P\ndifficulty -3\nunlock_cost +7\ntested 1\nfirst_reward anything at all\n"
      "first_amount 2147483647\nlegend\no filled red5\npicture\no\nend\n";
  auto set = PuzzleContainer::FromText(PictureSource::Parse(text, "src.txt").ToSetXml(), "built");
  ASSERT_EQ(set.puzzleArr.size(), 1u);
  const Puzzle& p = set.puzzleArr[0];
  EXPECT_EQ(p.difficulty, -3);
  EXPECT_EQ(p.unlock_cost, 7);
  EXPECT_TRUE(p.tested);
  EXPECT_EQ(p.first_reward, "anything at all");
  EXPECT_EQ(p.first_amount, 2147483647);
}

// Rebuilds each set from its source and compares it with the shipped file character by character,
// so editing either one alone fails.
TEST(ShippedContent, SetFilesMatchTheirPictureSources) {
  // Taking the parent only removes the last path component, so TESS_TEST_DIR must not end in a
  // slash.
  std::string root = std::filesystem::path(TESS_TEST_DIR).parent_path().string();
  eng::Resources assets(root + "/assets");
  int sources = 0;
  for (const auto& name : eng::files::ListFiles(root + "/assets-src")) {
    // The length test has to come first: for a shorter name the unsigned subtraction would wrap
    // and substr would throw.
    if (name.size() < 4 || name.substr(name.size() - 4) != ".txt") continue;
    ++sources;
    auto text = eng::files::ReadFile(root + "/assets-src/" + name);
    ASSERT_TRUE(text);
    auto source = PictureSource::Parse(*text, name);
    EXPECT_EQ(assets.LoadText(source.output), source.ToSetXml()) << name << " was changed without rebuilding "
                                                                 << source.output;
  }
  // Without this, an empty source folder would pass without comparing anything.
  EXPECT_GT(sources, 0);
}

TEST(ShippedContent, PassesTheChecker) {
  eng::Resources assets(std::filesystem::path(TESS_TEST_DIR).parent_path().string() + "/assets");
  ContentReport report = ContentChecker::Check(assets);
  // Faults live on the report, on each set and on each puzzle; all three are gathered so that a
  // failure prints them.
  std::string all;
  for (const auto& f : report.faults) all += f + "\n";
  for (const auto& s : report.sets) {
    for (const auto& f : s.faults) all += f + "\n";
    for (const auto& p : s.puzzles)
      for (const auto& f : p.faults) all += f + "\n";
  }
  EXPECT_EQ(report.FaultCount(), 0) << all;
  std::set<int> sizes;
  bool orangeTree = false, eye = false;
  for (const auto& s : report.sets)
    for (const auto& p : s.puzzles) {
      sizes.insert(p.size);
      if (s.resource.rfind("Tutorials/", 0) == 0) {
        orangeTree |= p.name == "Orange Tree" && p.size == 5;
        eye |= p.name == "Eye" && p.size == 5;
      }
    }
  // Equality demands each of the five sizes at least once and forbids any other.
  EXPECT_EQ(sizes, (std::set<int>{5, 10, 15, 20, 25}));
  EXPECT_TRUE(orangeTree && eye);
}

TEST(Checker, NamesEachFaultOfTheFixture) {
  eng::Resources faulty(std::string(TESS_TEST_DIR) + "/content/fixtures/faulty");
  // The fixture is about what the game trips over; its files break the library rules too, which
  // the library rules' own tests cover.
  ContentReport report = ContentChecker::Check(faulty, {}, {}, false);
  std::vector<std::string> all = report.faults;
  for (const auto& s : report.sets) {
    all.insert(all.end(), s.faults.begin(), s.faults.end());
    for (const auto& p : s.puzzles) all.insert(all.end(), p.faults.begin(), p.faults.end());
  }
  auto found = [&](const std::string& a, const std::string& b) {
    for (const auto& f : all)
      if (f.find(a) != std::string::npos && f.find(b) != std::string::npos) return true;
    return false;
  };
  struct Expect {
    const char* place;
    const char* fault;
  } expected[] = {
      {"Easy_Levels/01_parse_failure: line 4", "position out of range"},
      {"Easy_Levels/02_names: line 18", "\"Twin\" is used twice"},
      {"Easy_Levels/02_names: line 32", "\"a/b\" is not safe as a file name"},
      {"Easy_Levels/02_names: line 18", "the grid is an exact copy of Easy_Levels/02_names: line 4"},
      {"Easy_Levels/03_no_constants_row: line 4", "no constants row for size 5, difficulty 4"},
      {"Easy_Levels/03_no_constants_row: line 4", "difficulty 4, but it rates 1"},
      {"Easy_Levels/04_reward_kinds: line 4", "first_reward \"Coin\""},
      {"Easy_Levels/04_reward_kinds: line 4", "second_reward \"stars\""},
      {"Easy_Levels/05_art_codes: line 4", "2 art codes do not resolve in style WM1 (first at row 2, column 2: \"ZZ\")"},
      {"Easy_Levels/06_unknown_style", "\"wm1\" is not one of WM1"},
      {"Easy_Levels/07_size: line 4", "side length 6"},
      {"Easy_Levels/08_not_unique: line 4", "another solution"},
      {"Easy_Levels/09_not_well_formed: line 5", "not well-formed"},
      {"Easy_Levels/10_bad_integer: line 4", "\"difficulty\": \"one\" is not a 32-bit integer"},
      {"constants: row 1", "\"Gem\""},
      {"rewards", "needs 7"},
      {"Hard_Levels/", "no set files"},
  };
  for (const auto& e : expected) EXPECT_TRUE(found(e.place, e.fault)) << e.place << " / " << e.fault;
  EXPECT_EQ(report.FaultCount(), static_cast<int>(all.size()));
  EXPECT_EQ(report.FaultCount(), 25);  // the fixture's files share one grid: six exact copies
}

}  // namespace
}  // namespace tess
