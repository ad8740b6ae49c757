/*
 * Puts the live board's marks to TechniqueSolver and turns the answer into text, an id and board
 * cells. Ask copies the board into plain grids and derives the clues from the solution. Its
 * WhyAnswer then goes to Sentence, AnswerId or Targets, which branch on the answer's kind and need
 * no board. Nothing is kept between calls.
 */
#include "board/why_question.h"

#include "board/board_template.h"
#include "content/nonogram_clues.h"
#include "shell/localization_manager.h"

namespace tess {

int WhyQuestion::Price(int n) {
  const int third = BoardTemplate::HintCost(n) / 3;
  // A line hint of 20 coins gives 6; one of 8 gives 2, raised to 3.
  return third < 3 ? 3 : third;
}

WhyAnswer WhyQuestion::Ask(const BoardState& board, std::optional<std::pair<int, int>> near) {
  const int n = board.side();
  Grid<int32_t> solution(n, n, 0);
  Grid<int8_t> marks(n, n, -1);
  for (int r = 0; r < n; ++r)
    for (int c = 0; c < n; ++c) {
      solution.at(r, c) = board.Value(r, c) == 1 ? 1 : 0;
      const CURRENT_STATUS s = board.State(r, c);
      // The solver's marks are -1 open, 1 filled, 0 crossed. Any status besides WHITE and BLUE
      // lands on 0, so a new one would read as a cross.
      marks.at(r, c) = s == CURRENT_STATUS::WHITE ? -1 : s == CURRENT_STATUS::BLUE ? 1 : 0;
    }
  if (near && !board.Contains(near->first, near->second)) near.reset();
  return TechniqueSolver::Why(NonogramClues::Rows(solution), NonogramClues::Columns(solution), marks, solution, near);
}

std::string WhyQuestion::Sentence(const WhyAnswer& answer) {
  using L = LocalizationManager;
  switch (answer.kind) {
    case WhyAnswer::Kind::WrongMark:
      return L::Fill(L::Text(answer.wrongIsFill ? "why_wrong_fill" : "why_wrong_cross"),
                     {std::to_string(answer.wrongRow + 1), std::to_string(answer.wrongCol + 1)});
    case WhyAnswer::Kind::Deduction: {
      const Deduction& d = answer.deduction;
      // The line's phrase goes first and the deduction's numbers follow, so the text's
      // placeholders must keep that order.
      std::vector<std::string> values{L::Fill(L::Text(d.isRow ? "why_row" : "why_column"), {std::to_string(d.line + 1)})};
      for (int v : d.numbers) values.push_back(std::to_string(v));
      return L::Fill(L::Text(std::string("why_") + TechniqueId(d.technique)), values);
    }
    case WhyAnswer::Kind::Solved: return L::Text("why_solved");
    case WhyAnswer::Kind::Stuck: return L::Text("why_stuck");
  }
  return "";
}

std::string WhyQuestion::AnswerId(const WhyAnswer& answer) {
  switch (answer.kind) {
    case WhyAnswer::Kind::WrongMark: return "wrong_mark";
    case WhyAnswer::Kind::Deduction: return TechniqueId(answer.deduction.technique);
    default: return "";
  }
}

std::vector<WhyQuestion::Target> WhyQuestion::Targets(const WhyAnswer& answer) {
  std::vector<Target> out;
  if (answer.kind == WhyAnswer::Kind::WrongMark) {
    out.push_back({answer.wrongRow, answer.wrongCol, CURRENT_STATUS::WHITE});
  } else if (answer.kind == WhyAnswer::Kind::Deduction) {
    const Deduction& d = answer.deduction;
    for (size_t i = 0; i < d.cells.size(); ++i) {
      // A cell without a matching value gets -1 and is skipped below.
      const int8_t v = i < d.values.size() ? d.values[i] : -1;
      if (v != 0 && v != 1) continue;  // an answer that does not say what the cell is settles nothing
      const CURRENT_STATUS state = v == 1 ? CURRENT_STATUS::BLUE : CURRENT_STATUS::CROSS;
      out.push_back(d.isRow ? Target{d.line, d.cells[i], state} : Target{d.cells[i], d.line, state});
    }
  }
  return out;
}

}  // namespace tess
