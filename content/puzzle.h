// One puzzle of a set file: its attributes, its grid and art texts and, once parsed, the
// solution and the picture as n x n arrays indexed [row, column].
#pragma once
#include <cstdint>
#include <string>

#include "content/grid.h"

namespace tess {

class Puzzle {
 public:
  std::string name;
  int32_t difficulty = 0;
  int32_t size = 0;  // side length, set by Parse
  int32_t unlock_cost = 0;
  std::string first_reward;
  int32_t first_amount = 0;
  std::string second_reward;
  int32_t second_amount = 0;
  bool tested = false;
  int32_t stars_to_be_rewarded_on_completion = 0;
  std::string grid;  // grid text; replaced by its cleaned form by Parse
  Grid<int32_t> grid_arr;
  std::string art;  // art text; replaced by its cleaned form by Parse
  Grid<std::string> art_arr;
  // Where the record came from ("resource: line L, column C: <puzzle ...>"), for messages.
  std::string origin;

  // Side length from the grid text, cleaned texts and both arrays. Throws ContentError naming the
  // puzzle and the fault (position out of range, number format). All or nothing: on failure the
  // record is unchanged. It cleans the texts, so a second call on the same record fails.
  void Parse();
  bool parsed() const { return parsed_; }

 private:
  bool parsed_ = false;
};

// Drops every line feed, then every space.
std::string CleanContentText(const std::string& text);

}  // namespace tess
