// The reward constants file "constants": starting wallet and per (size, difficulty) rows.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/puzzle_constants.h"
#include "content/starting_currency.h"

namespace eng {
class Resources;
}

namespace tess {

class PuzzleRewards {
 public:
  static constexpr const char* kResourceName = "constants";

  std::optional<Starting_Currency> starting_Currency;  // none when the file has no element
  std::vector<PuzzleConstants> puzzleConstants;
  std::vector<std::string> rowOrigins;  // where each row came from, for messages

  // Throws ContentError naming the resource, the line and the field.
  static PuzzleRewards Load(const eng::Resources& resources);
  static PuzzleRewards FromText(std::string_view text, const std::string& resource = kResourceName);

  // Removes the rows the lookups must not meet (a side or difficulty no puzzle has, an
  // amount out of range); returns "row N (place): why" for each.
  std::vector<std::string> LeaveOutUnusableRows();

  // Index of the first row with this size and difficulty (size first), or -1.
  static int GetIndexOnBaseOfDifficultyAndSize(const PuzzleRewards& rewards, int size, int diff);
};

}  // namespace tess
