// A set file as the game reads it: load, parse every puzzle, resolve each art code, count the
// clues and, on small boards, ask the solver whether the picture is the only answer.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

#include "content/art_codes.h"
#include "content/content_error.h"
#include "content/nonogram_clues.h"
#include "content/nonogram_solver.h"
#include "content/puzzle_container.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  tess::PuzzleContainer set;
  try {
    set = tess::PuzzleContainer::FromText(text, "fuzz");
  } catch (const tess::ContentError&) {
    return 0;
  }
  try {
    set.ParsePuzzles();
  } catch (const tess::ContentError&) {
    // The puzzles before the failing one are parsed; look at those too.
  }
  for (const auto& puzzle : set.puzzleArr) {
    if (!puzzle.parsed()) break;
    const int n = puzzle.size;
    if (puzzle.grid_arr.rows() != n || puzzle.grid_arr.cols() != n || puzzle.art_arr.rows() != n ||
        puzzle.art_arr.cols() != n)
      std::abort();
    for (int r = 0; r < n; ++r)
      for (int c = 0; c < n; ++c) {
        if (puzzle.grid_arr.at(r, c) < 0 || puzzle.grid_arr.at(r, c) > 9) std::abort();
        if (auto code = tess::ArtCodes::Resolve(set.art, puzzle.art_arr.at(r, c))) {
          if (code->index < 0 || code->index >= tess::kArtCodeCount) std::abort();
        }
      }
    auto rows = tess::NonogramClues::Rows(puzzle.grid_arr);
    auto cols = tess::NonogramClues::Columns(puzzle.grid_arr);
    if (rows.size() != static_cast<size_t>(n) || cols.size() != static_cast<size_t>(n)) std::abort();
    if (n <= 10) {
      auto result = tess::NonogramSolver::CheckUnique(puzzle.grid_arr, tess::SolveLimits{0.05, true});
      if (result.outcome == tess::SolveResult::Outcome::NoSolution) std::abort();  // its own clues
    }
  }
  return 0;
}
