// Our half of the side-by-side solver benchmark: times the solver on one clue file (as
// write_clue_files writes them) in a fresh process, so both solvers start cold. It links only the
// solver, so the code a small board runs lies together instead of among the loaders'.
//   solver_clue_files solve FILE         prints: verdict method cpu_seconds
#include <time.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "content/nonogram_solver.h"

namespace {

using namespace tess;

// Reads a clue file; blank lines count as empty clues, as in the files we read.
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
  if (command == "solve" && argc == 3) return Solve(argv[2]);
  std::cerr << "usage: solver_clue_files solve FILE\n";
  return 2;
}
