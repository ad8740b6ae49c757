// A grid drawn in a test as rows of text: '#' or '1' filled, a digit its value, anything else empty.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "content/grid.h"

namespace tess::testing {

inline Grid<int32_t> FromRows(const std::vector<std::string>& rows) {
  Grid<int32_t> g(static_cast<int>(rows.size()), rows.empty() ? 0 : static_cast<int>(rows[0].size()));
  for (int r = 0; r < g.rows(); ++r)
    for (int c = 0; c < g.cols(); ++c) {
      const std::string& row = rows[static_cast<size_t>(r)];
      const char ch = static_cast<size_t>(c) < row.size() ? row[static_cast<size_t>(c)] : '.';
      g.at(r, c) = ch == '#' ? 1 : ch >= '0' && ch <= '9' ? ch - '0' : 0;
    }
  return g;
}

}  // namespace tess::testing
