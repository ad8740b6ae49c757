// The library rules over checked sets: mode floors, the rise within a set, near copies under
// turns and mirrors, and the colour floor; and the colour distance they rest on.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "content/colour_contrast.h"
#include "content/content_checker.h"
#include "tests/helpers/grid_rows.h"

namespace tess {
namespace {

using testing::FromRows;

PuzzleCheck Rated(const std::string& name, int score, double firstPass, Technique hardest,
                  Grid<int32_t> grid = Grid<int32_t>(10, 10, 0)) {
  PuzzleCheck p;
  p.name = name;
  p.origin = "<puzzle name=\"" + name + "\">";
  p.score = score;
  p.rating.lineSolvable = true;
  p.rating.score = score;
  p.rating.firstPass = firstPass;
  p.rating.hardest = hardest;
  p.grid = std::move(grid);
  // A picture of its own each, half the cells apart, so that only the rule under test speaks.
  std::mt19937 rng(static_cast<uint32_t>(std::hash<std::string>{}(name)));
  for (int r = 0; r < p.grid.rows(); ++r)
    for (int c = 0; c < p.grid.cols(); ++c) p.grid.at(r, c) = static_cast<int>(rng() % 2);
  return p;
}

SetCheck Set(const std::string& resource, std::vector<PuzzleCheck> puzzles) {
  SetCheck s;
  s.resource = resource;
  s.puzzles = std::move(puzzles);
  return s;
}

bool Has(const std::vector<std::string>& breaks, const std::string& place, const std::string& what) {
  for (const auto& b : breaks)
    if (b.find(place) != std::string::npos && b.find(what) != std::string::npos) return true;
  return false;
}

TEST(LibraryRules, ModeFloorsAndTheRiseWithinASet) {
  const auto P = Technique::PushedRuns, O = Technique::SimpleOverlap, I = Technique::FullIntersection;
  std::vector<SetCheck> sets = {
      Set("Easy_Levels/01_A", {Rated("Ea", 10, 0.9, P), Rated("Eb", 30, 0.7, I), Rated("Ec", 20, 0.8, P)}),
      Set("Hard_Levels/01_B", {Rated("Ha", 40, 0.61, P), Rated("Hb", 45, 0.40, O), Rated("Hc", 90, 0.30, P)}),
      // The tutorial is scripted: its order and techniques are its own.
      Set("Tutorials/01_T", {Rated("Ta", 50, 1.0, I), Rated("Tb", 0, 1.0, O)}),
  };
  auto breaks = ContentChecker::LibraryRules(sets);
  EXPECT_TRUE(Has(breaks, "\"Eb\"", "needs the full intersection"));
  EXPECT_TRUE(Has(breaks, "\"Ec\"", "score 20 is easier than \"Eb\""));
  EXPECT_TRUE(Has(breaks, "\"Ha\"", "settles 61 % of its cells in the first sweep; Hard allows 60 %"));
  EXPECT_TRUE(Has(breaks, "\"Hb\"", "needs nothing beyond simple overlap"));
  EXPECT_TRUE(Has(breaks, "\"Hc\"", "is 45 harder than \"Hb\""));
  EXPECT_FALSE(Has(breaks, "Hard_Levels/", "the median first sweep"));  // 40 %
  EXPECT_FALSE(Has(breaks, "\"T", ""));
  EXPECT_FALSE(Has(breaks, "\"Ea\"", ""));
  EXPECT_EQ(breaks.size(), 5u);

  // The Hard median over the whole mode: 61 %, 58 % and 30 % give 58 %.
  sets[1].puzzles[1] = Rated("Hb", 45, 0.58, P);
  breaks = ContentChecker::LibraryRules(sets);
  EXPECT_TRUE(Has(breaks, "Hard_Levels/", "the median first sweep settles 58 %; Hard allows 45 %"));
}

TEST(LibraryRules, NearCopiesUnderEveryTurnAndMirror) {
  const auto shape = FromRows({"#####", "#....", "###..", "#....", "#...."});
  struct Case {
    const char* what;
    Grid<int32_t> other;
    int least;
  } cases[] = {
      {"itself", shape, 0},
      {"turned a quarter", FromRows({"#####", "..#.#", "..#.#", "....#", "....#"}), 0},
      {"mirrored", FromRows({"#####", "....#", "..###", "....#", "....#"}), 0},
      {"turned upside down", FromRows({"....#", "....#", "..###", "....#", "#####"}), 0},
      {"one cell off", FromRows({"#####", "#....", "###..", "#....", "##..."}), 1},
      {"another size", Grid<int32_t>(10, 10, 0), -1},
  };
  for (const auto& c : cases) EXPECT_EQ(ContentChecker::LeastDifference(shape, c.other), c.least) << c.what;

  // Under 10 % of the cells apart is a near copy wherever the two stand; 10 % or more is not.
  Grid<int32_t> a(10, 10, 0), b(10, 10, 0), far(10, 10, 0);
  for (int i = 0; i < 30; ++i) a.at(i / 10, i % 10) = b.at(i / 10, i % 10) = far.at(i / 10, i % 10) = 1;
  for (int i = 0; i < 9; ++i) b.at(9, i) = 1;     // 9 of 100 apart
  for (int i = 0; i < 10; ++i) far.at(8, i) = 1;  // 10 of 100 apart from a; 19 from b
  auto with = [](std::string name, Grid<int32_t> g) {
    PuzzleCheck p;
    p.name = name;
    p.origin = "<puzzle name=\"" + name + "\">";
    p.grid = std::move(g);
    return p;
  };
  auto breaks = ContentChecker::LibraryRules({Set("Easy_Levels/01_A", {with("A", a)}),
                                             Set("Hard_Levels/02_B", {with("B", b), with("Far", far)})});
  ASSERT_EQ(breaks.size(), 1u);
  EXPECT_TRUE(Has(breaks, "\"B\"", "differs from <puzzle name=\"A\"> in 9 of 100 cells"));
}

// The breaks the shipped library keeps are listed apart and never counted; the same break under
// another name, or in another set, still is one.
TEST(LibraryRules, KeptBreaksAreListedApartAndNowhereElse) {
  const auto P = Technique::PushedRuns;
  Grid<int32_t> heart(5, 5, 0), tree(5, 5, 0);
  for (int i = 0; i < 12; ++i) heart.at(i / 5, i % 5) = tree.at(i / 5, i % 5) = 1;
  tree.at(4, 4) = 1;  // one cell apart
  auto exact = [](PuzzleCheck p, Grid<int32_t> g) {
    p.grid = std::move(g);
    return p;
  };
  std::vector<SetCheck> sets = {
      Set("Tutorials/01_Tutorial", {exact(Rated("Orange Tree", 10, 0.9, P), tree)}),
      Set("Easy_Levels/01_First_Steps", {exact(Rated("Heart", 20, 0.8, P), heart), Rated("Cat", 11, 0.9, P)}),
      Set("Easy_Levels/02_Other", {Rated("Star", 20, 0.8, P), Rated("Cat", 11, 0.9, P)}),
  };
  std::vector<std::string> kept;
  auto breaks = ContentChecker::LibraryRules(sets, &kept);
  EXPECT_TRUE(Has(kept, "\"Heart\"", "differs from"));
  EXPECT_TRUE(Has(kept, "\"Cat\"", "is easier than \"Heart\""));
  EXPECT_EQ(kept.size(), 2u);
  ASSERT_EQ(breaks.size(), 1u);
  EXPECT_TRUE(Has(breaks, "\"Cat\"", "is easier than \"Star\""));
}

TEST(ColourContrast, DistanceInOkLabAndThePictureFloor) {
  EXPECT_NEAR(ColourContrast::Distance(0xFFFFFFFFu, 0xFF000000u), 1.0, 1e-3);
  EXPECT_DOUBLE_EQ(ColourContrast::Distance(0xFF336699u, 0xFF336699u), 0.0);
  // Equal steps of sRGB are not equal to the eye; the distance follows the eye.
  EXPECT_GT(ColourContrast::Distance(0xFF000000u, 0xFF202020u), ColourContrast::Distance(0xFFDFDFDFu, 0xFFFFFFFFu));

  // Black on white stands out; white on white does not, and the rule names it.
  Puzzle puzzle;
  puzzle.size = 2;
  puzzle.grid_arr = FromRows({"#.", ".."});
  puzzle.art_arr = Grid<std::string>(2, 2, "AA");  // grey0, white
  auto faint = ColourContrast::Measure(puzzle, "WM1");
  ASSERT_TRUE(faint.measured);
  EXPECT_LT(faint.weakest, ColourContrast::kFloor);
  puzzle.art_arr.at(0, 0) = "BO";  // grey10, black
  auto clear = ColourContrast::Measure(puzzle, "WM1");
  ASSERT_TRUE(clear.measured);
  EXPECT_GT(clear.weakest, 0.9);
  EXPECT_EQ(clear.groundCode, "AA");

  PuzzleCheck pc;
  pc.name = "Ghost";
  pc.origin = "<puzzle name=\"Ghost\">";
  pc.contrast = faint;
  auto breaks = ContentChecker::LibraryRules({Set("Easy_Levels/01_A", {pc})});
  EXPECT_TRUE(Has(breaks, "\"Ghost\"", "colour \"AA\" is 0.000 from its ground \"AA\""));
}

}  // namespace
}  // namespace tess
