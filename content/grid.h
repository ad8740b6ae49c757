// A square-or-rectangular 2-D array indexed [row, column] whose accessor checks its bounds,
// because content decides the indexes.
#pragma once
#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

namespace tess {

template <typename T>
class Grid {
 public:
  Grid() = default;
  // Negative sizes become 0. cells_ is sized from rows_ and cols_, so those two must stay declared
  // before it: members are initialised in declaration order.
  Grid(int rows, int cols, const T& fill = T{})
      : rows_(rows > 0 ? rows : 0), cols_(cols > 0 ? cols : 0),
        cells_(static_cast<size_t>(rows_) * static_cast<size_t>(cols_), fill) {}

  int rows() const { return rows_; }
  int cols() const { return cols_; }
  bool empty() const { return cells_.empty(); }
  bool contains(int r, int c) const { return r >= 0 && c >= 0 && r < rows_ && c < cols_; }

  // Returns a real reference into the vector, so T cannot be bool: std::vector<bool> has no bool&
  // to give.
  T& at(int r, int c) { return cells_[index(r, c)]; }
  const T& at(int r, int c) const { return cells_[index(r, c)]; }

  bool operator==(const Grid&) const = default;

 private:
  // Cells lie row after row: with 5 columns, [2, 1] is 2 x 5 + 1 = 11. Row and column are checked
  // apart, since [0, 5] would otherwise land on [1, 0].
  size_t index(int r, int c) const {
    if (!contains(r, c))
      throw std::out_of_range("grid index [" + std::to_string(r) + ", " + std::to_string(c) +
                              "] outside " + std::to_string(rows_) + " x " + std::to_string(cols_));
    return static_cast<size_t>(r) * static_cast<size_t>(cols_) + static_cast<size_t>(c);
  }
  int rows_ = 0;
  int cols_ = 0;
  std::vector<T> cells_;
};

}  // namespace tess
