// Writes the boards of the side-by-side solver benchmark as clue files (height and width, row
// clues, "#", column clues): random 25 x 25 sets and the shipped library.
//   write_clue_files DIR ASSETS
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "content/content_checker.h"
#include "content/nonogram_clues.h"
#include "content/puzzle_container.h"
#include "engine/resources.h"

namespace {

using namespace tess;

void WriteClues(const std::filesystem::path& file, const std::vector<Clues>& rows, const std::vector<Clues>& cols) {
  std::ofstream out(file);
  out << rows.size() << ' ' << cols.size() << '\n';
  auto line = [&out](const Clues& clues) {
    // A line without clues is written as 0 rather than left blank, so each line holds a number;
    // {3, 1} becomes "3 1".
    if (clues.empty()) out << 0;
    for (size_t i = 0; i < clues.size(); ++i) out << (i ? " " : "") << clues[i];
    out << '\n';
  };
  for (const auto& r : rows) line(r);
  out << "#\n";
  for (const auto& c : cols) line(c);
}

void WriteGrid(const std::filesystem::path& file, const Grid<int32_t>& grid) {
  WriteClues(file, NonogramClues::Rows(grid), NonogramClues::Columns(grid));
}

// Fixed seeds: the same boards every run and on every machine (mt19937 is fully specified).
void WriteRandomSet(const std::filesystem::path& dir, int percent) {
  std::filesystem::create_directories(dir);
  for (int index = 0; index < 100; ++index) {
    // Each board has its own generator, so it does not depend on the boards before it. Board 7 at
    // 30 percent gets seed 30007; index stays below 1000, so the sets share no seed.
    std::mt19937 rng(static_cast<uint32_t>(percent * 1000 + index));
    Grid<int32_t> grid(25, 25);
    // Cells draw from rng row by row, so changing the loop order changes the boards. A draw modulo
    // 100 is 0 to 99; at 30 percent, 0 to 29 fill the cell.
    for (int r = 0; r < 25; ++r)
      for (int c = 0; c < 25; ++c) grid.at(r, c) = static_cast<int>(rng() % 100) < percent ? 1 : 0;
    char name[16];
    std::snprintf(name, sizeof name, "%03d.mk", index);
    WriteGrid(dir / name, grid);
  }
}

// Returns how many puzzles were written. One counter runs through all the folders, so file names
// do not collide, and they follow the order of kModeFolders and of each listing.
int WriteLibrary(const std::filesystem::path& dir, const std::string& assets) {
  std::filesystem::create_directories(dir);
  eng::Resources resources(assets);
  int count = 0;
  for (const char* folder : ContentChecker::kModeFolders)
    for (const auto& name : resources.ListFolder(folder)) {
      PuzzleContainer set = PuzzleContainer::Load(resources, folder + name);
      set.ParsePuzzles();
      for (const auto& puzzle : set.puzzleArr) {
        char file[32];
        // The counter goes up after use: the first file is 0000.mk and the final count equals the
        // number of files.
        std::snprintf(file, sizeof file, "%04d.mk", count++);
        WriteGrid(dir / file, puzzle.grid_arr);
      }
    }
  return count;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: write_clue_files DIR ASSETS\n");
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  // Makes random30, random50 and random70 under DIR, 100 boards in each.
  for (int percent : {30, 50, 70}) WriteRandomSet(dir / ("random" + std::to_string(percent)), percent);
  std::printf("library: %d puzzles\n", WriteLibrary(dir / "library", argv[2]));
  return 0;
}
