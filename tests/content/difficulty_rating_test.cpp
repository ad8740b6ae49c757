// Line logic traced pass by pass, the technique rating built on it, each mode's levels, and the
// checker's refusals of puzzles that need a guess or carry another difficulty than they rate.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "content/content_checker.h"
#include "content/difficulty_rating.h"
#include "content/nonogram_clues.h"
#include "content/line_logic_trace.h"
#include "content/puzzle_rewards.h"
#include "engine/resources.h"
#include "tests/helpers/grid_rows.h"

namespace tess {
namespace {

using testing::FromRows;

LineLogicTrace TraceOf(const Grid<int32_t>& g) {
  return LineLogicTrace::Of(g);
}

// Unique, but no line settles anything beyond what the others leave open.
const std::vector<std::string> kNeedsAGuess = {"10000", "10001", "00011", "00111", "01000"};

TEST(LineLogic, PassesAlternateRowsAndColumns) {
  // Rows alone settle the full rows; the columns then settle the rest.
  auto trace = TraceOf(FromRows({"11111", "10000", "11111", "00001", "11111"}));
  ASSERT_TRUE(trace.Solved());
  EXPECT_EQ(trace.passes, 2);
  EXPECT_EQ(trace.settledIn.at(0, 2), 1);
  EXPECT_EQ(trace.settledIn.at(1, 2), 2);  // row 1's single 1 could be anywhere until column 2 is read

  // A fully filled board is settled by the rows in the first pass.
  auto full = TraceOf(FromRows({"111", "111", "111"}));
  EXPECT_TRUE(full.Solved());
  EXPECT_EQ(full.passes, 1);
}

TEST(LineLogic, StopsWhereAGuessWouldBeNeededAndOnContradictions) {
  auto stuck = TraceOf(FromRows(kNeedsAGuess));
  EXPECT_FALSE(stuck.contradiction);
  EXPECT_GT(stuck.OpenCells(), 0);
  EXPECT_FALSE(stuck.Solved());
  // Every settled cell agrees with the picture.
  auto g = FromRows(kNeedsAGuess);
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 5; ++c)
      if (stuck.board.at(r, c) >= 0) {
        EXPECT_EQ(stuck.board.at(r, c), g.at(r, c)) << r << "," << c;
      }

  auto impossible = LineLogicTrace::Run({{2}, {2}}, {{1}, {1}});
  EXPECT_TRUE(impossible.contradiction);
  EXPECT_FALSE(impossible.Solved());
}

TEST(LineLogic, SettleLineFromTheClueAlone) {
  struct Case {
    Clues clues;
    std::vector<int8_t> cells, settled;
    bool fits;
  } cases[] = {
      {{3}, {-1, -1, -1, -1}, {-1, 1, 1, -1}, true},          // overlap of the run's two extremes
      {{1, 1}, {-1, -1, -1}, {1, 0, 1}, true},                // the only placement
      {{}, {-1, -1}, {0, 0}, true},                           // no runs: all empty
      {{2}, {-1, 1, -1, -1, -1}, {-1, 1, -1, 0, 0}, true},    // a known cell pins the run
      {{3}, {-1, 0, -1, -1}, {-1, 0, -1, -1}, false},         // no room for the run
      {{0}, {-1, -1}, {-1, -1}, false},                       // a run of zero fits nowhere
  };
  for (auto& c : cases) {
    std::vector<int8_t> cells = c.cells;
    EXPECT_EQ(LineLogicTrace::SettleLine(c.clues, cells), c.fits);
    if (c.fits) {
      EXPECT_EQ(cells, c.settled);
    }
  }
}

TEST(Rating, SharesOfTheBoardNotItsSize) {
  // A full board is settled by its full lines in the first sweep, whatever its side.
  for (int side : {5, 10, 25}) {
    Rating full = DifficultyRating::Rate(Grid<int32_t>(side, side, 1));
    ASSERT_TRUE(full.lineSolvable) << side;
    EXPECT_EQ(full.passes, 1);
    EXPECT_DOUBLE_EQ(full.firstPass, 1.0);
    EXPECT_EQ(full.hardest, Technique::FullOrEmptyLine);
    EXPECT_EQ(full.uses[0], side);  // one deduction per row; the columns have nothing left
    EXPECT_EQ(full.score, 0);
    EXPECT_EQ(full.level, 1);
  }

  // The deductions account for every cell once, and the hardest is one that was used.
  Rating heart = DifficultyRating::Rate(FromRows({"01010", "11111", "11111", "01110", "00100"}));
  ASSERT_TRUE(heart.lineSolvable);
  int cells = 0, steps = 0, hardest = 0;
  for (int t = 0; t < kTechniqueCount; ++t) {
    cells += heart.cells[static_cast<size_t>(t)];
    steps += heart.uses[static_cast<size_t>(t)];
    if (heart.uses[static_cast<size_t>(t)]) hardest = t;
  }
  EXPECT_EQ(cells, 25);
  // The heart's sides wait for its columns: the first sweep leaves cells open.
  EXPECT_LT(heart.firstPass, 1.0);
  EXPECT_GT(heart.score, 0);
  EXPECT_EQ(steps, heart.steps);
  EXPECT_EQ(static_cast<int>(heart.hardest), hardest);
  EXPECT_GE(heart.score, 0);
  EXPECT_LE(heart.score, 100);

  Rating guess = DifficultyRating::Rate(FromRows(kNeedsAGuess));
  EXPECT_FALSE(guess.lineSolvable);
  EXPECT_EQ(guess.level, 0);
  EXPECT_EQ(guess.steps, 0);
}

TEST(Rating, EachModeShowsTheRatingWithinItsTwoLevels) {
  using R = DifficultyRating;
  struct Case {
    const char* folder;
    int score, level;
  } cases[] = {{"Easy_Levels/", 0, 1},         {"Easy_Levels/", R::kMedium, 2},  {"Easy_Levels/", 100, 2},
               {"Medium_Levels/", 0, 2},       {"Medium_Levels/", R::kHard, 3}, {"Medium_Levels/", 100, 3},
               {"Hard_Levels/", 0, 3},         {"Hard_Levels/", R::kExpert, 4}, {"Tutorials/", 100, 4},
               {"Tutorials/", 0, 1}};
  for (auto c : cases) EXPECT_EQ(R::LevelIn(c.folder, c.score), c.level) << c.folder << " " << c.score;
}

TEST(Rating, LevelsByScore) {
  using R = DifficultyRating;
  struct Case {
    int score, level;
  } cases[] = {{0, 1}, {R::kMedium - 1, 1}, {R::kMedium, 2}, {R::kHard - 1, 2}, {R::kHard, 3},
               {R::kExpert - 1, 3}, {R::kExpert, 4}, {100000, 4}};
  for (auto c : cases) EXPECT_EQ(R::LevelOf(c.score), c.level) << c.score;
}

TEST(Checker, RefusesGuessesAndWrongDifficulties) {
  eng::Resources fixture(std::string(TESS_TEST_DIR) + "/content/fixtures/rating");
  PuzzleRewards rewards = PuzzleRewards::Load(fixture);
  SetCheck guess = ContentChecker::CheckSet(fixture, "Easy_Levels/01_needs_a_guess", &rewards);
  ASSERT_EQ(guess.FaultCount(), 1);
  EXPECT_NE(guess.puzzles[0].faults[0].find("line logic alone does not solve it"), std::string::npos);
  EXPECT_FALSE(guess.puzzles[0].lineSolvable);

  SetCheck rating = ContentChecker::CheckSet(fixture, "Easy_Levels/02_rating", &rewards);
  ASSERT_EQ(rating.puzzles.size(), 2u);
  EXPECT_TRUE(rating.puzzles[0].faults.empty());
  EXPECT_EQ(rating.puzzles[0].level, 1);
  const auto& full = rating.puzzles[1].faults;
  ASSERT_EQ(full.size(), 1u);
  EXPECT_NE(full[0].find("difficulty 2, but it rates 1 (score 0)"), std::string::npos) << full[0];

  // The tutorial's puzzles are scripted: their difficulty and order are not the rating's.
  SetCheck scripted = ContentChecker::CheckSet(fixture, "Tutorials/01_scripted", &rewards);
  EXPECT_EQ(scripted.FaultCount(), 0);
  EXPECT_EQ(scripted.puzzles[1].level, 1);
}

// What the start popups show rises from mode to mode.
TEST(ShippedContent, ModesRiseAndEverySizeIsInSeveralSets) {
  eng::Resources assets(std::filesystem::path(TESS_TEST_DIR).parent_path().string() + "/assets");
  ContentReport report = ContentChecker::Check(assets);
  std::map<std::string, std::pair<long, int>> scoreByMode;  // folder -> (sum of levels, count)
  std::map<int, std::set<std::string>> setsBySize;
  for (const auto& set : report.sets) {
    std::string folder = set.resource.substr(0, set.resource.find('/') + 1);
    if (folder == ContentChecker::kModeFolders[0]) continue;
    for (const auto& p : set.puzzles) {
      EXPECT_GT(p.level, 0) << set.resource << " / " << p.name;
      scoreByMode[folder].first += p.level;
      ++scoreByMode[folder].second;
      setsBySize[p.size].insert(set.resource);
    }
  }
  auto mean = [&](const char* folder) {
    auto [sum, count] = scoreByMode[folder];
    return count ? static_cast<double>(sum) / count : 0.0;
  };
  EXPECT_LT(mean("Easy_Levels/"), mean("Medium_Levels/"));
  EXPECT_LT(mean("Medium_Levels/"), mean("Hard_Levels/"));
  for (int side : {5, 10, 15, 20, 25}) EXPECT_GE(setsBySize[side].size(), 2u) << side;
}

}  // namespace
}  // namespace tess
