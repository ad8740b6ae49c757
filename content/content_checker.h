// What the game would trip over in a content folder: every set file of every mode folder and the
// reward constants, read with the game's own loaders.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "content/colour_contrast.h"
#include "content/difficulty_rating.h"
#include "content/grid.h"
#include "content/nonogram_solver.h"
#include "content/puzzle_rewards.h"

namespace eng {
class Resources;
}

namespace tess {

struct PuzzleCheck {
  std::string name;
  int size = 0;
  int difficulty = 0;
  bool lineSolvable = false;
  SolveResult::Outcome outcome = SolveResult::Outcome::Undecided;
  SolveResult::Method method = SolveResult::Method::Lines;
  double solveSeconds = 0;
  int score = 0;  // the difficulty rating's score and the level its mode shows; 0 when not line-solvable
  int level = 0;
  Rating rating;
  PictureContrast contrast;
  Grid<int32_t> grid;  // the solution, for the comparison across the library
  std::string origin;  // where the puzzle stands in its file
  std::vector<std::string> faults;  // each names the place
};

struct SetCheck {
  std::string resource;  // "Easy_Levels/01_Garden"
  std::string name;
  std::string art;
  std::vector<std::string> faults;  // set-wide: load failure, unknown style, unsafe name
  std::vector<PuzzleCheck> puzzles;
  int FaultCount() const;
};

struct ContentReport {
  std::vector<std::string> faults;  // constants, rewards, empty folders, exact copies
  std::vector<SetCheck> sets;
  // Breaks of the library rules (mode floors, the rise within a set, near copies, colour
  // contrast); faults only when the check was asked to hold them as faults.
  std::vector<std::string> libraryRules;
  // Breaks the shipped library keeps on purpose (ContentChecker::kKeptBreaks); never faults.
  std::vector<std::string> libraryRulesKept;
  bool libraryRulesAreFaults = false;
  int FaultCount() const;
};

class ContentChecker {
 public:
  static constexpr const char* kModeFolders[4] = {"Tutorials/", "Easy_Levels/", "Medium_Levels/", "Hard_Levels/"};
  // Whether `check` fails on the library rules or only reports them. Set once the shipped library passes them.
  static constexpr bool kLibraryRulesAreFaults = true;
  // Breaks kept on purpose, by rule ("rise" or "near"), set resource and puzzle name. First Steps
  // opens the game: its order and its Heart (two cells from the tutorial's Orange Tree) are what
  // the main menu's icon, the first-start flow and players' stored progress rely on.
  struct KeptBreak {
    const char* rule;
    const char* resource;
    const char* puzzle;
  };
  static constexpr KeptBreak kKeptBreaks[] = {{"rise", "Easy_Levels/01_First_Steps", "Cat"},
                                              {"rise", "Easy_Levels/01_First_Steps", "Gem Stone"},
                                              {"near", "Easy_Levels/01_First_Steps", "Heart"}};
  // The mode floors: Hard settles at most this share in the first sweep of line logic, its median at most the next.
  static constexpr double kHardFirstPassMax = 0.60, kHardFirstPassMedian = 0.45;
  // Two puzzles of one side are near copies when, under some rotation or mirror, fewer than this share of cells differ.
  static constexpr double kNearCopyShare = 0.10;
  // Called before each set with its resource name, its number (from 1) and the number of sets.
  using Progress = std::function<void(const std::string& resource, int index, int count)>;

  // `limits` bounds the uniqueness proof of each puzzle.
  static ContentReport Check(const eng::Resources& resources, const Progress& progress = {},
                             const SolveLimits& limits = {}, bool libraryRulesAreFaults = kLibraryRulesAreFaults);
  // The library rules over checked sets, one text per break, naming the places.
  static std::vector<std::string> LibraryRules(const std::vector<SetCheck>& sets, std::vector<std::string>* kept = nullptr);
  // The fewest cells in which `a` differs from `b` turned or mirrored any of the eight ways; -1
  // when no turn gives the same shape.
  static int LeastDifference(const Grid<int32_t>& a, const Grid<int32_t>& b);
  // One set file; `rewards` null when the constants did not load.
  static SetCheck CheckSet(const eng::Resources& resources, const std::string& resource, const PuzzleRewards* rewards,
                           const SolveLimits& limits = {});
  // The grid drawn with '#' for filled and '.' for empty; cells that differ from `other` as 'X'
  // (filled here) or 'o' (empty here).
  static std::string DrawGrid(const Grid<int32_t>& grid, const Grid<int32_t>* other = nullptr);
};

}  // namespace tess
