// The "Why?" hint as data: the live board's marks put to the technique solver, the answer's
// sentence in the player's words, and the hint's price. No UI.
#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "board/board_state.h"
#include "content/technique_solver.h"

namespace tess {

class WhyQuestion {
 public:
  // Coins one "Why?" costs on a board of side n: a third of that board's line hint (rounded
  // down, at least 3), so asking stays cheaper than buying the line it explains.
  static int Price(int n);

  // The solver's answer for the board's marks (BLUE filled, CROSS and RED_CROSS crossed, WHITE
  // open) against its solution; `near` is the last move's cell.
  static WhyAnswer Ask(const BoardState& board, std::optional<std::pair<int, int>> near);

  // The sentence the card shows, from the localization file: "why_<technique id>" with the
  // deduction's numbers, after "why_row" or "why_column" naming the line; for a wrong mark
  // "why_wrong_fill" or "why_wrong_cross" with the 1-based row. Lines and rows count from 1.
  static std::string Sentence(const WhyAnswer& answer);

  // Analytics id of the answer: the technique's id, or "wrong_mark"; "" for nothing to say.
  static std::string AnswerId(const WhyAnswer& answer);

  // The board's cells the answer is about, (row, column): the deduction's cells, or the wrong
  // mark; with the state each settled cell takes (BLUE or CROSS; WHITE for the wrong mark).
  struct Target {
    int row, col;
    CURRENT_STATUS state;
  };
  static std::vector<Target> Targets(const WhyAnswer& answer);
};

}  // namespace tess
