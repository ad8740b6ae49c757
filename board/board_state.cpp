/*
 * Keeps a square board in one flat array and copies out the states of whole rows or columns. Cell
 * access goes through Index, which throws before a write touches anything, so a rejected write
 * leaves the cell and version_ alone. An accepted write raises version_ even when the value stays
 * the same.
 */
#include "board/board_state.h"

#include <stdexcept>

namespace tess {

BoardState::BoardState(int side)
    : side_(side > 0 ? side : 0), cells_(static_cast<size_t>(side_) * static_cast<size_t>(side_)) {}

size_t BoardState::Index(int r, int c) const {
  if (!Contains(r, c))
    throw std::out_of_range("cell [" + std::to_string(r) + ", " + std::to_string(c) + "] outside the " +
                            std::to_string(side_) + " x " + std::to_string(side_) + " board");
  return static_cast<size_t>(r) * static_cast<size_t>(side_) + static_cast<size_t>(c);
}

void BoardState::SetSolution(int r, int c, int32_t value, std::string colorCode) {
  CellData& cell = cells_[Index(r, c)];
  cell.value = value;
  cell.colorCode = std::move(colorCode);
  ++version_;
}

void BoardState::SetState(int r, int c, CURRENT_STATUS state) {
  cells_[Index(r, c)].state = state;
  ++version_;
}

void BoardState::ReadRow(int r, std::vector<CURRENT_STATUS>& out) const {
  // Cleared before Index can throw, so a bad row leaves `out` empty.
  out.clear();
  const size_t start = Index(r, 0);
  for (int k = 0; k < side_; ++k) out.push_back(cells_[start + static_cast<size_t>(k)].state);
}

void BoardState::ReadColumn(int c, std::vector<CURRENT_STATUS>& out) const {
  out.clear();
  const size_t start = Index(0, c);
  // Steps by a full row: column 2 of a 5 x 5 board reads entries 2, 7, 12, 17 and 22.
  for (int k = 0; k < side_; ++k) out.push_back(cells_[start + static_cast<size_t>(k) * static_cast<size_t>(side_)].state);
}

}  // namespace tess
