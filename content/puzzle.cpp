/*
 * Turns the grid and art texts of a puzzle into two square arrays. The side is measured on the raw
 * grid text, because cleaning removes the line feeds that mark it; both cleaned texts are then
 * checked for length before the arrays are filled. Results stay in locals until the last check has
 * passed, so an error leaves the record as it was.
 */
#include "content/puzzle.h"

#include <limits>

#include "content/content_error.h"

namespace tess {

std::string CleanContentText(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text)
    if (c != '\n' && c != ' ') out += c;
  return out;
}

void Puzzle::Parse() {
  auto fail = [this](const std::string& what) {
    throw ContentError((origin.empty() ? "puzzle \"" + name + "\"" : origin) + ": " + what);
  };
  // The character at position 0 is the line break after the opening tag and is never looked at.
  if (grid.size() < 2) fail("position out of range: the grid text has no character after position 0");
  // In "\n010\n111\n000\n" this finds position 4, so the side is 3. Spaces in the first row count
  // too. The search starts at 1, so p - 1 cannot wrap; "\n\n" gives side 0 and empty arrays.
  size_t p = grid.find('\n', 1);
  if (p == std::string::npos) fail("position out of range: the grid text has no line feed after position 0");
  size_t n = p - 1;
  if (n > static_cast<size_t>(std::numeric_limits<int32_t>::max()))
    fail("position out of range: the first grid row is too long");

  std::string cleanGrid = CleanContentText(grid);
  // n <= text length, so n * n fits in 64 bits; compare before allocating anything.
  uint64_t cells = static_cast<uint64_t>(n) * n;
  if (cleanGrid.size() < cells)
    fail("position out of range: the grid has " + std::to_string(cleanGrid.size()) +
         " cells after cleaning, a side length of " + std::to_string(n) + " needs " + std::to_string(cells));
  std::string cleanArt = CleanContentText(art);
  // Two characters make one code, so a side of 3 needs 18; surplus characters are accepted and not
  // read.
  if (cleanArt.size() / 2 < cells)
    fail("position out of range: the art text has " + std::to_string(cleanArt.size()) +
         " characters after cleaning, a side length of " + std::to_string(n) + " needs " +
         std::to_string(2 * cells));

  int side = static_cast<int>(n);
  Grid<int32_t> values(side, side);
  for (int r = 0; r < side; ++r) {
    for (int c = 0; c < side; ++c) {
      char ch = cleanGrid[static_cast<size_t>(r) * n + static_cast<size_t>(c)];
      if (ch < '0' || ch > '9')
        fail("number format: grid row " + std::to_string(r) + ", column " + std::to_string(c) +
           " (position " + std::to_string(static_cast<size_t>(r) * n + static_cast<size_t>(c)) +
           " of the cleaned grid) is '" +
             (static_cast<unsigned char>(ch) < 0x20 ? std::string("\\x") + std::to_string(int(ch)) : std::string(1, ch)) +
             "', not a decimal digit");
      values.at(r, c) = ch - '0';
    }
  }
  Grid<std::string> codes(side, side);
  // With a side of 3, the code of row 1, column 2 starts at 2 * (3 + 2) = 10.
  for (int r = 0; r < side; ++r)
    for (int c = 0; c < side; ++c)
      codes.at(r, c) = cleanArt.substr(2 * (static_cast<size_t>(r) * n + static_cast<size_t>(c)), 2);

  size = side;
  grid = std::move(cleanGrid);
  art = std::move(cleanArt);
  grid_arr = std::move(values);
  art_arr = std::move(codes);
  parsed_ = true;
}

}  // namespace tess
