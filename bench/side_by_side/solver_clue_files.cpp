// Our half of the side-by-side solver benchmark: writes boards as clue files (height and width,
// row clues, "#", column clues) and times the solver on one such file in a fresh process, so
// both solvers start cold.
//   solver_clue_files write DIR ASSETS   random 25 x 25 sets and the shipped library
//   solver_clue_files solve FILE         prints: verdict method cpu_seconds
#include <time.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <string>

#include "content/content_checker.h"
#include "content/nonogram_solver.h"
#include "content/puzzle_container.h"
#include "engine/resources.h"

namespace {

using namespace tess;

void WriteClues(const std::filesystem::path& file, const std::vector<Clues>& rows, const std::vector<Clues>& cols) {
  std::ofstream out(file);
  out << rows.size() << ' ' << cols.size() << '\n';
  auto line = [&out](const Clues& clues) {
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
    std::mt19937 rng(static_cast<uint32_t>(percent * 1000 + index));
    Grid<int32_t> grid(25, 25);
    for (int r = 0; r < 25; ++r)
      for (int c = 0; c < 25; ++c) grid.at(r, c) = static_cast<int>(rng() % 100) < percent ? 1 : 0;
    char name[16];
    std::snprintf(name, sizeof name, "%03d.mk", index);
    WriteGrid(dir / name, grid);
  }
}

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
        std::snprintf(file, sizeof file, "%04d.mk", count++);
        WriteGrid(dir / file, puzzle.grid_arr);
      }
    }
  return count;
}

// Reads the clue file format above; blank lines count as empty clues, as in the files we read.
bool ReadClues(const std::string& path, std::vector<Clues>& rows, std::vector<Clues>& cols) {
  std::ifstream in(path);
  std::string text;
  int h = 0, w = 0;
  while (std::getline(in, text) && (text.empty() || text[0] == '#' || text.find_first_not_of(" \t\r") == std::string::npos)) {}
  std::istringstream head(text);
  if (!(head >> h >> w) || h <= 0 || w <= 0 || h > 1000 || w > 1000) return false;
  std::vector<Clues>* into = &rows;
  while (std::getline(in, text)) {
    if (!text.empty() && text[0] == '#') {
      if (into == &cols) return false;
      into = &cols;
      continue;
    }
    std::istringstream line(text);
    Clues clues;
    for (int run; line >> run;) {
      if (run < 0 || run > 1000) return false;
      if (run > 0) clues.push_back(run);
    }
    if (!line.eof()) return false;
    into->push_back(std::move(clues));
  }
  // Trailing blank lines after the last column are not clues.
  while (static_cast<int>(cols.size()) > w && cols.back().empty()) cols.pop_back();
  return static_cast<int>(rows.size()) == h && static_cast<int>(cols.size()) == w;
}

double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

int Solve(const std::string& path) {
  std::vector<Clues> rows, cols;
  if (!ReadClues(path, rows, cols)) {
    std::cerr << path << ": not a clue file\n";
    return 2;
  }
  const double start = CpuSeconds();
  SolveResult result = NonogramSolver(std::move(rows), std::move(cols)).Solve();
  const double seconds = CpuSeconds() - start;
  const char* verdicts[] = {"unique", "multiple", "none", "undecided"};
  const char* methods[] = {"lines", "probing", "search"};
  std::printf("%s %s %.6f\n", verdicts[static_cast<int>(result.outcome)], methods[static_cast<int>(result.method)], seconds);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string command = argc > 1 ? argv[1] : "";
  if (command == "write" && argc == 4) {
    const std::filesystem::path dir = argv[2];
    for (int percent : {30, 50, 70}) WriteRandomSet(dir / ("random" + std::to_string(percent)), percent);
    std::printf("library: %d puzzles\n", WriteLibrary(dir / "library", argv[3]));
    return 0;
  }
  if (command == "solve" && argc == 3) return Solve(argv[2]);
  std::cerr << "usage: solver_clue_files write DIR ASSETS | solve FILE\n";
  return 2;
}
