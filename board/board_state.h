// The board as data: each cell's state, solution value and colour code, row-major, with checked
// access and one place that changes a state. No UI: the cells' looks follow it.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tess {

enum class CURRENT_STATUS : int32_t { WHITE = 0, BLUE = 1, CROSS = 2, RED_CROSS = 3 };

class BoardState {
 public:
  BoardState() = default;
  // An n x n board, every cell WHITE with value 0 and no colour code; a side below 0 gives 0.
  explicit BoardState(int side);

  int side() const { return side_; }
  bool Contains(int r, int c) const { return r >= 0 && c >= 0 && r < side_ && c < side_; }

  // These throw std::out_of_range outside the board: a row or column number comes from content
  // or from a UI object's name, never trusted.
  CURRENT_STATUS State(int r, int c) const { return cells_[Index(r, c)].state; }
  int32_t Value(int r, int c) const { return cells_[Index(r, c)].value; }
  const std::string& ColorCode(int r, int c) const { return cells_[Index(r, c)].colorCode; }

  // The solution of one cell, given by the board build.
  void SetSolution(int r, int c, int32_t value, std::string colorCode);
  // The one place a cell's state changes.
  void SetState(int r, int c, CURRENT_STATUS state);

  // The states of row r (left to right) or column c (top to bottom) into `out`, reusing it.
  void ReadRow(int r, std::vector<CURRENT_STATUS>& out) const;
  void ReadColumn(int c, std::vector<CURRENT_STATUS>& out) const;

  // Changes since construction; lets a reader tell that nothing moved since it last looked.
  uint64_t version() const { return version_; }

 private:
  struct CellData {
    CURRENT_STATUS state = CURRENT_STATUS::WHITE;
    int32_t value = 0;
    std::string colorCode;
  };
  size_t Index(int r, int c) const;

  int side_ = 0;
  std::vector<CellData> cells_;
  uint64_t version_ = 0;
};

}  // namespace tess
