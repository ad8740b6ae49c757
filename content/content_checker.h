// What the game would trip over in a content folder: every set file of every mode folder and the
// reward constants, read with the game's own loaders.
#pragma once
#include <functional>
#include <string>
#include <vector>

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
  int score = 0;  // the difficulty rating's score and level; 0 when not line-solvable
  int level = 0;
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
  std::vector<std::string> faults;  // constants, rewards, empty folders
  std::vector<SetCheck> sets;
  int FaultCount() const;
};

class ContentChecker {
 public:
  static constexpr const char* kModeFolders[4] = {"Tutorials/", "Easy_Levels/", "Medium_Levels/", "Hard_Levels/"};
  // Called before each set with its resource name, its number (from 1) and the number of sets.
  using Progress = std::function<void(const std::string& resource, int index, int count)>;

  // `limits` bounds the uniqueness proof of each puzzle.
  static ContentReport Check(const eng::Resources& resources, const Progress& progress = {},
                             const SolveLimits& limits = {});
  // One set file; `rewards` null when the constants did not load.
  static SetCheck CheckSet(const eng::Resources& resources, const std::string& resource, const PuzzleRewards* rewards,
                           const SolveLimits& limits = {});
  // The grid drawn with '#' for filled and '.' for empty; cells that differ from `other` as 'X'
  // (filled here) or 'o' (empty here).
  static std::string DrawGrid(const Grid<int32_t>& grid, const Grid<int32_t>* other = nullptr);
};

}  // namespace tess
