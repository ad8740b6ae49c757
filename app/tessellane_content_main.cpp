// tessellane-content: the content author's tool. Checks a content folder with the game's own
// loaders, builds set files from picture sources and shows a puzzle's clues and picture.
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/contact_sheet.h"
#include "content/art_palette.h"
#include "content/art_styles.h"
#include "content/colour_contrast.h"
#include "content/content_checker.h"
#include "content/content_error.h"
#include "content/difficulty_rating.h"
#include "content/grid_repair.h"
#include "content/line_logic_trace.h"
#include "content/nonogram_clues.h"
#include "content/nonogram_solver.h"
#include "content/picture_source.h"
#include "content/puzzle_container.h"
#include "content/puzzle_picture.h"
#include "engine/files.h"
#include "engine/number_text.h"
#include "engine/png_codec.h"
#include "engine/resources.h"

namespace {

using namespace tess;

// The 2 becomes the exit status, which lets a script tell a misused command line from the 1 that
// commands return for failed content or files.
int Usage() {
  std::cerr << "usage:\n"
               "  tessellane-content check [ASSETS] [--time-limit SECONDS] [--library-rules]\n"
               "  tessellane-content build SOURCE [-o FILE | --assets DIR [--replace]] [--time-limit SECONDS]\n"
               "  tessellane-content stats [ASSETS]\n"
               "  tessellane-content repair SOURCE [-o FILE]\n"
               "  tessellane-content sheet SET --png FILE [--bw] [--assets DIR]\n"
               "  tessellane-content show SET PUZZLE [--png FILE] [--style WM1..WM7] [--assets DIR]\n"
               "  tessellane-content palette [--png FILE] [--style WM1..WM7]\n"
               "SET is a resource name such as Easy_Levels/01_First_Steps; PUZZLE a name or a 0-based index.\n"
               "--time-limit bounds the uniqueness proof of each puzzle (default 10 s); past it the\n"
               "verdict is \"undecided\", never taken for unique. --library-rules makes check fail on the\n"
               "library rules (mode floors, rise within a set, near copies, colour contrast) it otherwise\n"
               "reports. build writes nothing when a puzzle fails, and replaces an existing set file\n"
               "under --assets only with --replace.\n";
  return 2;
}

// Only ever adds spaces: "art" at width 5 gets two, while text longer than the width stays whole
// and pushes the later columns right. Width is counted in bytes, so a multi-byte character takes
// more than one place.
std::string Pad(std::string s, size_t width) {
  if (s.size() < width) s.append(width - s.size(), ' ');
  return s;
}

// A line without filled cells has no clues and shows as "0"; the clues 3 and 1 show as "3 1".
std::string JoinClues(const Clues& clues) {
  if (clues.empty()) return "0";
  std::string out;
  for (int v : clues) out += (out.empty() ? "" : " ") + std::to_string(v);
  return out;
}

const char* MethodName(SolveResult::Method method) {
  switch (method) {
    case SolveResult::Method::Lines: return "line logic";
    case SolveResult::Method::Probing: return "probing";
    case SolveResult::Method::Sat: return "search";
  }
  return "";
}

// A number of seconds, at least 0 and at most a day; nullopt when the text is not one.
std::optional<double> ParseSeconds(const std::string& text) {
  // A leading plus is turned away before the number parser sees it. The range test is written as a
  // negation so that NaN, for which both comparisons are false, is refused too: "86400" passes,
  // "86401" does not.
  auto value = text.empty() || text.front() == '+' ? std::nullopt : eng::ParseNumber(text);
  if (!value || !(*value >= 0 && *value <= 86400)) return std::nullopt;
  return value;
}

// Takes a copy because sorting reorders it. For 4, 1, 3 the result is 3; for 1, 2, 4, 9 it is the
// mean of the middle pair, also 3. An empty list gives 0, so callers that must show "no data" test
// for emptiness themselves.
double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

std::string Fixed(double v, int decimals) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", decimals, v);
  return text;
}

int Check(const std::string& assets, const SolveLimits& limits, bool libraryRulesAreFaults) {
  eng::Resources resources(assets);
  // On a terminal each progress line overwrites the last with a carriage return; in a log or pipe
  // each gets a line of its own.
  bool tty = isatty(STDERR_FILENO);
  auto progress = [tty](const std::string& resource, int index, int count) {
    if (tty) std::cerr << "\rchecking " << index << "/" << count << " " << Pad(resource, 40) << std::flush;
    else std::cerr << "checking " << index << "/" << count << " " << resource << "\n";
  };
  ContentReport report = ContentChecker::Check(resources, progress, limits, libraryRulesAreFaults);
  // Blanks out the last progress line before the report starts. The 60 spaces have to cover the
  // word, the counters and the resource name padded to 40.
  if (tty) std::cerr << "\r" << std::string(60, ' ') << "\r";

  std::cout << "content in " << resources.directory() << "\n\n";
  std::cout << Pad("set file", 32) << Pad("name", 20) << Pad("art", 5) << Pad("puzzles", 9) << Pad("sizes", 18)
            << Pad("line-solvable", 15) << "faults\n";
  for (const auto& set : report.sets) {
    std::set<int> sizes;
    int lineSolvable = 0;
    for (const auto& p : set.puzzles) {
      // A size of 0 is left out of the list of sizes, though the puzzle still counts in the set's
      // total.
      if (p.size) sizes.insert(p.size);
      lineSolvable += p.lineSolvable;
    }
    std::string sizeText;
    for (int s : sizes) sizeText += (sizeText.empty() ? "" : ",") + std::to_string(s);
    std::cout << Pad(set.resource, 32) << Pad(set.name, 20) << Pad(set.art, 5)
              << Pad(std::to_string(set.puzzles.size()), 9) << Pad(sizeText, 18)
              << Pad(std::to_string(lineSolvable) + "/" + std::to_string(set.puzzles.size()), 15)
              << set.FaultCount() << "\n";
  }
  // Faults sit at three levels, on the report, on a set and on a puzzle, and the listing below
  // walks all three.
  int faults = report.FaultCount();
  if (faults) {
    std::cout << "\nfaults:\n";
    for (const auto& f : report.faults) std::cout << "  " << f << "\n";
    for (const auto& set : report.sets) {
      for (const auto& f : set.faults) std::cout << "  " << f << "\n";
      for (const auto& p : set.puzzles)
        for (const auto& f : p.faults) std::cout << "  " << f << "\n";
    }
  }
  if (!report.libraryRules.empty()) {
    std::cout << "\nlibrary rules" << (report.libraryRulesAreFaults ? " (faults)" : " (reported, not yet faults)") << ": "
              << report.libraryRules.size() << " breaks\n";
    for (const auto& b : report.libraryRules) std::cout << "  " << b << "\n";
  }
  if (!report.libraryRulesKept.empty()) {
    std::cout << "\nlibrary rules kept as shipped (not faults): " << report.libraryRulesKept.size() << " breaks\n";
    for (const auto& b : report.libraryRulesKept) std::cout << "  " << b << "\n";
  }
  // Puzzles per mode folder and side length, with the medians of the first sweep and the score.
  std::cout << "\n" << Pad("folder", 16);
  const int sides[] = {5, 10, 15, 20, 25};
  for (int side : sides) std::cout << Pad(std::to_string(side) + "x" + std::to_string(side), 8);
  std::cout << Pad("all", 6) << Pad("first sweep", 13) << "score (medians)\n";
  int total = 0;
  // A set belongs to a folder when its resource name starts with it: rfind with position 0 can
  // match only at the very start, so it works as a prefix test.
  for (const char* folder : ContentChecker::kModeFolders) {
    std::map<int, int> bySide;
    int all = 0;
    std::vector<double> firstPass, scores;
    for (const auto& set : report.sets)
      if (set.resource.rfind(folder, 0) == 0)
        for (const auto& p : set.puzzles) {
          ++bySide[p.size], ++all;
          // The comma joins both push_backs under the one condition, so the two lists stay the
          // same length. Puzzles that line logic can't finish are counted in the totals but stay
          // out of the medians.
          if (p.rating.lineSolvable) firstPass.push_back(p.rating.firstPass), scores.push_back(p.score);
        }
    std::cout << Pad(folder, 16);
    // Indexing the map yields 0 for a side that never occurred. A puzzle of another side, such as
    // 12, has no column here and shows up only under "all".
    for (int side : sides) std::cout << Pad(std::to_string(bySide[side]), 8);
    // firstPass is a fraction, so a median of 0.42 prints as "42 %". A folder with no
    // line-solvable puzzle prints "-" instead of the 0 that Median would give.
    std::cout << Pad(std::to_string(all), 6) << Pad(firstPass.empty() ? "-" : Fixed(100 * Median(firstPass), 0) + " %", 13)
              << (scores.empty() ? "-" : Fixed(Median(scores), 1)) << "\n";
    total += all;
  }
  // The puzzle total adds up the mode folders only, while the number of set files is that of the
  // whole report.
  std::cout << "\n" << report.sets.size() << " set files, " << total << " puzzles, " << faults
            << (faults == 1 ? " fault" : " faults") << "\n";
  return faults ? 1 : 0;
}

// The rating of every puzzle of every mode folder, set by set, in play order.
int Stats(const std::string& assets) {
  eng::Resources resources(assets);
  int failed = 0;
  // Per folder: how many puzzles rate at each level and the mean score of those rated, so that
  // the modes can be seen to rise.
  struct Summary {
    // Slots 1 to 4 count the levels; slot 0 takes the puzzles that have none.
    int puzzles = 0, levels[5] = {0, 0, 0, 0, 0};
    long scores = 0;
  };
  std::vector<std::pair<std::string, Summary>> summaries;
  for (const char* folder : ContentChecker::kModeFolders) {
    summaries.emplace_back(folder, Summary{});
    // The reference stays valid through this pass because the vector grows only at the start of
    // the next one.
    Summary& summary = summaries.back().second;
    for (const auto& file : resources.ListFolder(folder)) {
      std::string resource = std::string(folder) + file;
      PuzzleContainer set;
      // A set that fails to load or parse is named with its error and skipped, so the other sets
      // still get their tables; the exit status then becomes 1.
      try {
        set = PuzzleContainer::Load(resources, resource);
        set.ParsePuzzles();
      } catch (const ContentError& e) {
        std::cout << resource << ": " << e.what() << "\n\n";
        ++failed;
        continue;
      }
      std::cout << resource << "  \"" << set.name << "\"  " << set.art << "\n";
      std::cout << "  " << Pad("puzzle", 22) << Pad("size", 7) << Pad("filled", 8) << Pad("passes", 8)
                << Pad("first", 7) << Pad("score", 7) << Pad("level", 7) << Pad("file", 6) << Pad("hardest", 21)
                << "uses (full/empty, overlap, spaces, pushed, closed, intersection)\n";
      for (const auto& p : set.puzzleArr) {
        int filled = 0;
        for (int r = 0; r < p.size; ++r)
          for (int c = 0; c < p.size; ++c) filled += p.grid_arr.at(r, c) == 1;
        // Needed here only to tell "guess" from "none" for puzzles that line logic can't finish.
        // No limits are passed, so the solver's defaults apply.
        SolveResult solved = NonogramSolver::CheckUnique(p.grid_arr);
        Rating rating = DifficultyRating::Rate(p.grid_arr);
        const int modeLevel = rating.lineSolvable ? DifficultyRating::LevelIn(folder, rating.score) : 0;
        ++summary.puzzles;
        summary.scores += rating.score;
        // A level outside 0 to 4 is counted in slot 0 rather than written past the array.
        ++summary.levels[modeLevel >= 0 && modeLevel <= 4 ? modeLevel : 0];
        // A number means line logic finishes the puzzle; "guess" means it has one solution but
        // line logic isn't enough; "none" covers every other outcome, including a proof that
        // wasn't reached.
        std::string level = rating.lineSolvable ? std::to_string(modeLevel)
                            : solved.outcome == SolveResult::Outcome::Unique ? "guess" : "none";
        std::string uses, hardest = rating.lineSolvable ? DifficultyRating::TechniqueName(rating.hardest) : "-";
        for (int t = 0; t < kTechniqueCount; ++t) uses += (t ? " " : "") + std::to_string(rating.uses[static_cast<size_t>(t)]);
        // The share is filled cells over all cells, so 55 filled on a 10x10 board print as "55%".
        // The max with 1 keeps a puzzle of size 0 from dividing by zero.
        std::cout << "  " << Pad(p.name, 22) << Pad(std::to_string(p.size) + "x" + std::to_string(p.size), 7)
                  << Pad(Fixed(100.0 * filled / std::max(1, p.size * p.size), 0) + "%", 8)
                  << Pad(std::to_string(rating.passes), 8) << Pad(Fixed(100.0 * rating.firstPass, 0) + "%", 7)
                  << Pad(std::to_string(rating.score), 7) << Pad(level, 7) << Pad(std::to_string(p.difficulty), 6)
                  << Pad(hardest, 21) << uses << "\n";
      }
      std::cout << "\n";
    }
  }
  std::cout << Pad("folder", 16) << Pad("puzzles", 9) << Pad("mean score", 12) << "level 1 / 2 / 3 / 4 (guess)\n";
  for (const auto& [folder, summary] : summaries) {
    const Summary& s = summary;
    // When every puzzle of the folder sits in slot 0 the divisor would be zero, so "-" is printed.
    // The division is on whole numbers and drops the fraction.
    std::cout << Pad(folder, 16) << Pad(std::to_string(s.puzzles), 9)
              << Pad(s.puzzles > s.levels[0] ? std::to_string(s.scores / (s.puzzles - s.levels[0])) : "-", 12) << s.levels[1] << " / " << s.levels[2]
              << " / " << s.levels[3] << " / " << s.levels[4] << " (" << s.levels[0] << ")\n";
  }
  return failed ? 1 : 0;
}

// Where line logic stops: '#' filled, '.' empty, '?' open.
std::string DrawTrace(const LineLogicTrace& trace) {
  std::string out;
  for (int r = 0; r < trace.board.rows(); ++r) {
    out += "    ";
    // Cells hold -1, 0 or 1, and adding 1 turns them into an index into the three characters: -1
    // gives '?', 0 gives '.', 1 gives '#'.
    for (int c = 0; c < trace.board.cols(); ++c) out += "?.#"[trace.board.at(r, c) + 1];
    out += "\n";
  }
  return out;
}

// Cells whose change would let line logic finish the picture: single changes near the open
// region first; failing those, a short chain of changes that each open the board furthest.
void SuggestChanges(const Grid<int32_t>& grid, const LineLogicTrace& stuck) {
  // The one side length serves for rows and columns alike, so the grid must be square.
  const int n = grid.rows();
  // True when the cell itself or one of its eight neighbours is still open (below 0). The contains
  // test keeps the look-around inside the board at edges and corners.
  auto nearOpen = [&](int r, int c) {
    for (int dr = -1; dr <= 1; ++dr)
      for (int dc = -1; dc <= 1; ++dc)
        if (stuck.board.contains(r + dr, c + dc) && stuck.board.at(r + dr, c + dc) < 0) return true;
    return false;
  };
  // Must be given the grid as it was before the flip, since the text names the old value first.
  // Rows and columns count from 0.
  auto describe = [&](const Grid<int32_t>& g, int r, int c) {
    return "row " + std::to_string(r) + " column " + std::to_string(c) + (g.at(r, c) == 1 ? " filled->empty" : " empty->filled");
  };
  // The easiest results first: a fix should not turn a gentle picture into a hard one.
  std::vector<std::pair<int, std::string>> singles;
  for (int r = 0; r < n; ++r)
    for (int c = 0; c < n; ++c) {
      if (!nearOpen(r, c)) continue;
      // Every trial works on a fresh copy, so one flip never carries over into the next.
      Grid<int32_t> g = grid;
      // Flips the cell: 1 becomes 0, and anything else becomes 1.
      g.at(r, c) = 1 - (g.at(r, c) == 1);
      Rating rating = DifficultyRating::Rate(g);
      if (rating.lineSolvable)
        singles.emplace_back(rating.score, describe(grid, r, c) + " (score " + std::to_string(rating.score) + ")");
    }
  // The stable sort leaves equal scores in row order, so the same picture gets the same list each
  // time.
  std::stable_sort(singles.begin(), singles.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  if (!singles.empty()) {
    std::cerr << "  any one of these changes makes it line-solvable:\n";
    for (size_t i = 0; i < singles.size() && i < 12; ++i) std::cerr << "    " << singles[i].second << "\n";
    return;
  }
  // No single flip was enough, so up to five are stacked greedily. This search tries every cell,
  // not just those near the open region, and rates the whole board for each.
  Grid<int32_t> g = grid;
  std::vector<std::string> chain;
  for (int step = 0; step < 5; ++step) {
    // Starting from the present count means a flip must leave strictly fewer open cells to be
    // taken. With 20 open now and trials leaving 22, 14, 9 and 9, the first one that leaves 9
    // wins.
    int bestOpen = LineLogicTrace::Of(g).OpenCells(), br = -1, bc = -1;
    for (int r = 0; r < n; ++r)
      for (int c = 0; c < n; ++c) {
        Grid<int32_t> t = g;
        t.at(r, c) = 1 - (t.at(r, c) == 1);
        LineLogicTrace tr = LineLogicTrace::Of(t);
        // A flip that leads line logic into a contradiction is passed over, however few cells it
        // leaves open.
        if (!tr.contradiction && tr.OpenCells() < bestOpen) bestOpen = tr.OpenCells(), br = r, bc = c;
      }
    // When no flip helps, more rounds would only repeat the same search, so the loop ends and the
    // author is told to redraw.
    if (br < 0) break;
    chain.push_back(describe(g, br, bc));
    g.at(br, bc) = 1 - (g.at(br, bc) == 1);
    // The chain is printed only once nothing is left open; five flips that still leave cells open
    // are dropped without being shown.
    if (bestOpen == 0) {
      std::cerr << "  these changes together make it line-solvable:\n";
      for (const auto& c : chain) std::cerr << "    " << c << "\n";
      return;
    }
  }
  std::cerr << "  no short list of changes found; redraw the open region\n";
}

// The mode folder a set is written to ("Easy_Levels/"), from its output line; "" when it has none.
std::string ModeFolderOf(const std::string& output) {
  // The slash is kept because the result is compared with, and passed on like, the entries of
  // kModeFolders. "Easy_Levels/01_First_Steps" gives "Easy_Levels/".
  const size_t slash = output.find('/');
  return slash == std::string::npos ? "" : output.substr(0, slash + 1);
}

// Reads and parses a picture source, saying on stderr why when it cannot.
bool ReadSource(const std::string& sourcePath, std::string& text, PictureSource& source) {
  auto read = eng::files::ReadFile(sourcePath);
  if (!read) {
    std::cerr << sourcePath << ": cannot read\n";
    return false;
  }
  // The raw text goes back to the caller along with the parsed source, as Repair edits the lines
  // themselves.
  text = std::move(*read);
  try {
    source = PictureSource::Parse(text, sourcePath);
  } catch (const ContentError& e) {
    std::cerr << e.what() << "\n";
    return false;
  }
  return true;
}

// Every puzzle must be unique and line-solvable and carry the difficulty its rating gives in the
// set's mode (build writes it when the source leaves it out); otherwise nothing is written.
int Build(const std::string& sourcePath, const std::string& outFile, const std::string& assets, bool replace,
          const SolveLimits& limits) {
  std::string text;
  PictureSource source;
  if (!ReadSource(sourcePath, text, source)) return 1;
  // The set file is read back as the game reads it: what the game would refuse is not built.
  if (std::vector<std::string> refused = PuzzleContainer::Refusals(source.ToSetXml(), source.output); !refused.empty()) {
    for (const std::string& why : refused) std::cerr << sourcePath << ": the game would refuse it: " << why << "\n";
    std::cerr << "nothing written\n";
    return 1;
  }
  const std::string folder = ModeFolderOf(source.output);
  // In the first mode folder a stated difficulty may differ from the rated one; elsewhere a
  // difference fails the build.
  const bool scripted = folder == ContentChecker::kModeFolders[0];
  bool ok = true;
  // A failed puzzle only clears `ok` and the loop goes on, so one run reports on all of them. The
  // reference is not const because a missing difficulty is added to the puzzle itself.
  for (auto& p : source.puzzles) {
    std::cerr << Pad(p.name, 24) << p.grid.rows() << "x" << p.grid.cols() << "  " << std::flush;
    SolveResult result = NonogramSolver::CheckUnique(p.grid, limits);
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.2f s", result.seconds);
    // Points into p.attributes, which the insert below may move. That insert runs only while this
    // pointer is null, so no stale pointer is read; keep it that way when adding attributes.
    PictureSource::Attribute* difficulty = nullptr;
    for (auto& a : p.attributes)
      if (a.name == "difficulty") difficulty = &a;
    if (result.lineSolvable) {
      Rating rating = DifficultyRating::Rate(p.grid);
      const int level = DifficultyRating::LevelIn(folder, rating.score);
      std::cerr << "unique, line-solvable, score " << rating.score << ", hardest " << DifficultyRating::TechniqueName(rating.hardest)
                << ", rates " << level;
      if (!difficulty) {
        // The set text for output is made after this loop, so the added attribute ends up in the
        // file.
        p.attributes.insert(p.attributes.begin(), {"difficulty", std::to_string(level)});
        std::cerr << " (written)";
      } else if (difficulty->value != std::to_string(level) && !scripted) {
        // The values are compared as text: for a rated level of 2, a source saying "3" fails, and
        // so would "02".
        ok = false;
        std::cerr << " but the source says \"" << difficulty->value << "\"";
      }
      std::cerr << " (" << seconds << ")\n";
    } else if (result.outcome == SolveResult::Outcome::Unique) {
      // One solution is not enough for a build: the player must be able to reach it by line logic,
      // so this counts as a failure and the stuck board is shown.
      ok = false;
      std::cerr << "unique by " << MethodName(result.method) << ", not line-solvable (" << seconds
                << "); line logic stops at:\n";
      LineLogicTrace stuck = LineLogicTrace::Of(p.grid);
      std::cerr << DrawTrace(stuck);
      SuggestChanges(p.grid, stuck);
    } else if (result.outcome == SolveResult::Outcome::Multiple) {
      ok = false;
      // Relies on a Multiple result carrying at least two solutions; the second is drawn against
      // the author's picture.
      std::cerr << "NOT unique; another solution:\n" << ContentChecker::DrawGrid(result.solutions[1], &p.grid);
      LineLogicTrace stuck = LineLogicTrace::Of(p.grid);
      SuggestChanges(p.grid, stuck);
    } else {
      // Running out of time proves nothing either way, so it fails the build like a second
      // solution does.
      ok = false;
      std::cerr << "undecided after " << seconds << " (the time limit)\n";
    }
  }
  // A file given with -o wins over --assets. With neither, the target stays empty and the XML goes
  // to standard output, which the progress text on stderr leaves undisturbed.
  std::string target = outFile;
  if (target.empty() && !assets.empty()) {
    if (source.output.empty()) {
      std::cerr << sourcePath << ": no \"output\" line, and no -o given\n";
      return 1;
    }
    // The output line names a resource; it may not write outside the assets folder.
    if (!eng::Resources::IsSafeName(source.output)) {
      std::cerr << sourcePath << ": output \"" << source.output << "\" is not a resource name inside the assets folder\n";
      return 1;
    }
    target = eng::files::Join(assets, source.output + ".xml");
  }
  if (!ok) {
    std::cerr << sourcePath << ": a puzzle failed; nothing written\n";
    return 1;
  }
  const std::string xml = source.ToSetXml();
  if (target.empty()) {
    std::cout << xml;
    return 0;
  }
  // A set file already in the assets is shipped content: replacing it takes --replace.
  if (outFile.empty() && eng::files::Exists(target)) {
    // Identical content counts as success without --replace, so a build can be repeated freely. A
    // file that can't be read is treated as different. None of this applies to a file named with
    // -o, which is written directly.
    auto existing = eng::files::ReadFile(target);
    if (existing && *existing == xml) {
      std::cerr << target << ": unchanged\n";
      return 0;
    }
    if (!replace) {
      std::cerr << target << ": exists and differs; nothing written (--replace replaces it)\n";
      return 1;
    }
  }
  if (!eng::files::WriteFileAtomic(target, xml)) {
    std::cerr << target << ": cannot write\n";
    return 1;
  }
  std::cerr << "wrote " << target << "\n";
  return 0;
}

// Mends every puzzle of a source that line logic cannot finish with a few cell flips near where
// it stops, writing the flipped cells back with a neighbour's legend character of the new kind.
int Repair(const std::string& sourcePath, const std::string& outFile) {
  std::string text;
  PictureSource source;
  if (!ReadSource(sourcePath, text, source)) return 1;
  std::vector<std::string> lines;
  // The bound is inclusive so that text ending in a newline yields one last empty line: "a\nb\n"
  // becomes "a", "b" and "". Joining the lines again at the end then restores the text exactly.
  for (size_t start = 0; start <= text.size();) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  // Also strips the carriage return that files with Windows line ends leave on each line; a blank
  // line comes back empty.
  auto trim = [](const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r"), b = s.find_last_not_of(" \t\r");
    return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
  };
  int failed = 0;
  for (const auto& p : source.puzzles) {
    const int n = p.grid.rows();
    // The picture's rows in the text, found as the parser reads them.
    std::vector<size_t> rowLines;
    size_t i = static_cast<size_t>(p.line);
    while (i < lines.size() && trim(lines[i]) != "picture") ++i;
    // Steps past the "picture" line, then notes the indices of the next n rows. Blank lines and
    // lines starting with '#' are passed over and don't count as rows.
    for (++i; i < lines.size() && static_cast<int>(rowLines.size()) < n; ++i) {
      std::string t = trim(lines[i]);
      if (!t.empty() && t[0] != '#') rowLines.push_back(i);
    }
    // The repair works on this copy. p.grid must stay as drawn, because the meaning of the legend
    // characters is read from it below.
    Grid<int32_t> grid = p.grid;
    // The second argument grows in steps with the side: 4 up to 10, 8 up to 15, 14 up to 20 and 20
    // beyond, so a side of 12 gets 8.
    auto changes = GridRepair::Repair(grid, n <= 10 ? 4 : n <= 15 ? 8 : n <= 20 ? 14 : 20);
    // No value means the repair gave up, an empty list that nothing had to change.
    std::string status = !changes ? "failed" : changes->empty() ? "ok" : "repaired";
    if (changes && !changes->empty() && static_cast<int>(rowLines.size()) == n) {
      std::vector<std::string> rows;
      for (size_t li : rowLines) rows.push_back(trim(lines[li]));
      // Column c is taken as the c-th character of the trimmed row, so each cell must be exactly
      // one character.
      auto charAt = [&](int r, int c) { return rows[static_cast<size_t>(r)][static_cast<size_t>(c)]; };
      // Which legend characters fill, read off the picture as drawn.
      std::map<char, int> fills;
      for (int rr = 0; rr < n; ++rr)
        for (int cc = 0; cc < n; ++cc) fills[charAt(rr, cc)] = p.grid.at(rr, cc);
      for (auto [r, c] : *changes) {
        // The copy already holds the flipped value, so this is the kind the new character has to
        // stand for.
        const int want = grid.at(r, c);
        // Each of the up to eight neighbours votes with its own character if that character is of
        // the wanted kind. For a cell turning filled beside two R, one G and some empty cells, R
        // wins by 2 to 1, so the new cell takes the colour around it.
        std::map<char, int> votes;
        for (int dr = -1; dr <= 1; ++dr)
          for (int dc = -1; dc <= 1; ++dc)
            if (grid.contains(r + dr, c + dc) && (dr || dc) && fills[charAt(r + dr, c + dc)] == want) ++votes[charAt(r + dr, c + dc)];
        // With no neighbour of the wanted kind, the whole picture votes and its commonest
        // character of that kind is used.
        if (votes.empty())
          for (int rr = 0; rr < n; ++rr)
            for (int cc = 0; cc < n; ++cc)
              if (fills[charAt(rr, cc)] == want) ++votes[charAt(rr, cc)];
        if (votes.empty()) {
          status = "failed";
          break;
        }
        // On a tie max_element returns the first maximum, and the map is ordered, so the lowest
        // character wins and the result is repeatable.
        char best = std::max_element(votes.begin(), votes.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
        // Written at once, so a later flip next to this cell already sees its new character among
        // the neighbours.
        rows[static_cast<size_t>(r)][static_cast<size_t>(c)] = best;
      }
      for (size_t k = 0; k < rowLines.size(); ++k) lines[rowLines[k]] = rows[k];
    }
    if (status == "failed") ++failed;
    // One line per puzzle for the author and for scripts: name, side, outcome, flips, first
    // sweep %, score, level, hardest technique.
    Rating rating = DifficultyRating::Rate(grid);
    // The level printed is the rating's own, not the level within the set's mode folder that Build
    // compares with.
    std::cout << p.name << "\t" << n << "\t" << status << "\t" << (changes ? changes->size() : 0) << "\t"
              << Fixed(100.0 * rating.firstPass, 0) << "\t" << rating.score << "\t" << rating.level << "\t"
              << TechniqueId(rating.hardest) << "\n";
  }
  std::string out;
  for (size_t k = 0; k < lines.size(); ++k) out += lines[k] + (k + 1 < lines.size() ? "\n" : "");
  // Without -o the source file itself is overwritten. The text is written even when some puzzle
  // failed; the exit status of 1 tells of that.
  std::string target = outFile.empty() ? sourcePath : outFile;
  if (!eng::files::WriteFileAtomic(target, out)) {
    std::cerr << target << ": cannot write\n";
    return 1;
  }
  return failed ? 1 : 0;
}

int Show(const std::string& assets, const std::string& setName, const std::string& puzzleName, const std::string& png,
         const std::string& style) {
  eng::Resources resources(assets);
  PuzzleContainer set;
  try {
    set = PuzzleContainer::Load(resources, setName);
  } catch (const ContentError& e) {
    std::cerr << e.what() << "\n";
    return 1;
  }
  // Names are tried before indices, so a puzzle called "3" is found by its name first. If a name
  // occurs twice, the last one is shown.
  Puzzle* puzzle = nullptr;
  for (auto& p : set.puzzleArr)
    if (p.name == puzzleName) puzzle = &p;
  if (!puzzle && !puzzleName.empty()) {
    // from_chars, not stoul: an index too long for a number is "no puzzle", not an abort.
    size_t index = 0;
    auto [end, ec] = std::from_chars(puzzleName.data(), puzzleName.data() + puzzleName.size(), index);
    // The whole argument must be the number: "3x" stops before its end and is refused, as is an
    // index not below the number of puzzles.
    if (ec == std::errc() && end == puzzleName.data() + puzzleName.size() && index < set.puzzleArr.size())
      puzzle = &set.puzzleArr[index];
  }
  if (!puzzle) {
    std::cerr << setName << ": no puzzle " << puzzleName << "; the set has:";
    for (auto& p : set.puzzleArr) std::cerr << " \"" << p.name << "\"";
    std::cerr << "\n";
    return 1;
  }
  try {
    // Only the chosen puzzle is parsed, so an error in another one doesn't keep this one from
    // being shown.
    puzzle->Parse();
  } catch (const ContentError& e) {
    std::cerr << e.what() << "\n";
    return 1;
  }
  auto rows = NonogramClues::Rows(puzzle->grid_arr);
  auto cols = NonogramClues::Columns(puzzle->grid_arr);
  std::cout << set.name << " / " << puzzle->name << "  (" << puzzle->size << " x " << puzzle->size
            << ", difficulty " << puzzle->difficulty << ", style " << set.art << ")\n\ncolumn clues:\n";
  for (size_t c = 0; c < cols.size(); ++c) std::cout << "  " << c << ": " << JoinClues(cols[c]) << "\n";
  std::cout << "\nrows (clues | picture | codes):\n";
  for (int r = 0; r < puzzle->size; ++r) {
    std::string picture, codes;
    for (int c = 0; c < puzzle->size; ++c) {
      picture += puzzle->grid_arr.at(r, c) == 1 ? '#' : '.';
      codes += (c ? " " : "") + puzzle->art_arr.at(r, c);
    }
    // The clue column widens with the board: size 10 gives 30 / 4 + 2 = 9 characters and size 20
    // gives 17. Longer clues are not cut and push the picture to the right.
    std::cout << "  " << Pad(JoinClues(rows[static_cast<size_t>(r)]), 3 * static_cast<size_t>(puzzle->size) / 4 + 2)
              << "| " << picture << " | " << codes << "\n";
  }
  if (!png.empty()) {
    auto lists = ArtStyles::Build();
    auto image = PuzzlePicture::Render(*puzzle, style.empty() ? set.art : style, lists, ArtStyles::kSpriteSize);
    if (!eng::png::WriteFile(png, image)) {
      std::cerr << png << ": cannot write\n";
      return 1;
    }
    std::cout << "\nwrote " << png << " (" << image.width << " x " << image.height << ")\n";
  }
  return 0;
}

int Sheet(const std::string& assets, const std::string& setName, const std::string& png, bool blackAndWhite) {
  eng::Resources resources(assets);
  PuzzleContainer set;
  try {
    // All puzzles are parsed before anything is drawn, so one faulty puzzle stops the whole sheet
    // and no file is written.
    set = PuzzleContainer::Load(resources, setName);
    set.ParsePuzzles();
  } catch (const ContentError& e) {
    std::cerr << e.what() << "\n";
    return 1;
  }
  auto image = ContactSheet::Render(set, ArtStyles::Build(), blackAndWhite);
  if (!eng::png::WriteFile(png, image)) {
    std::cerr << png << ": cannot write\n";
    return 1;
  }
  std::cout << "wrote " << png << " (" << set.puzzleArr.size() << " pictures, " << image.width << " x " << image.height << ")\n";
  return 0;
}

// With a style, each colour as that style shows it from a step away (what the contrast floor
// measures), so that an author or a script can pick colours that read.
int Palette(const std::string& png, const std::string& style) {
  for (int k = 0; k < kArtCodeCount; ++k) {
    char hex[8];
    uint32_t colour = ArtPalette::Colour(k);
    // Without a style the palette's own colour is printed. A style for which no colour comes back
    // ends the command with status 2, like other wrong arguments.
    if (!style.empty()) {
      auto seen = ColourContrast::CellColour(style, ArtCodes::CodeOf(k));
      if (!seen) {
        std::cerr << "palette: \"" << style << "\" is not an art style (WM1 ... WM7)\n";
        return 2;
      }
      colour = *seen;
    }
    // The mask drops the top byte, so 0xFF1A2B3C prints as 1A2B3C. It also bounds the text to six
    // digits, which with the terminator fit the buffer.
    std::snprintf(hex, sizeof hex, "%06X", colour & 0xFFFFFF);
    std::cout << ArtCodes::CodeOf(k) << "  " << Pad(std::to_string(k), 4) << Pad(ArtPalette::NameOf(k), 11) << "#" << hex << "\n";
  }
  if (png.empty()) return 0;
  // Every style's sprites in a grid: one band of 13 x 11 cells per style.
  auto lists = ArtStyles::Build();
  // Each band has 11 x 13 = 143 places. Should kArtCodeCount grow past that, rowsPerStyle must
  // grow with it, or the loop below writes beyond the end of the pixels.
  const int cell = ArtStyles::kSpriteSize, perRow = 11, rowsPerStyle = 13, gap = 8;
  eng::png::Image image;
  image.width = kArtStyleCount * (perRow * cell + gap);
  image.height = rowsPerStyle * cell;
  // Four bytes per pixel, all 255, give an opaque white ground that stays visible in the gap to
  // the right of each band.
  image.pixels.assign(static_cast<size_t>(image.width) * image.height * 4, 255);
  for (int s = 0; s < kArtStyleCount; ++s)
    for (int k = 0; k < kArtCodeCount; ++k) {
      const auto& sprite = lists[static_cast<size_t>(s)][static_cast<size_t>(k)];
      // Codes fill a band row by row: code 25 lands in column 25 % 11 = 3 and row 25 / 11 = 2. The
      // style moves the band right by its width plus the gap.
      int ox = s * (perRow * cell + gap) + (k % perRow) * cell, oy = (k / perRow) * cell;
      for (int y = 0; y < cell; ++y)
        for (int x = 0; x < cell; ++x) {
          uint32_t v = sprite->At(x, y);
          // The casts come before the multiplication so that the offset is worked out in size_t
          // and not in int.
          size_t i = (static_cast<size_t>(oy + y) * image.width + static_cast<size_t>(ox + x)) * 4;
          // The sprite value holds red, green and blue from bit 16 downwards. Its top byte is
          // ignored and each pixel is written opaque.
          image.pixels[i] = static_cast<uint8_t>(v >> 16);
          image.pixels[i + 1] = static_cast<uint8_t>(v >> 8);
          image.pixels[i + 2] = static_cast<uint8_t>(v);
          image.pixels[i + 3] = 255;
        }
    }
  return eng::png::WriteFile(png, image) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) return Usage();
  std::string command = args[0];
  std::vector<std::string> positional;
  std::map<std::string, std::string> options;
  for (size_t i = 1; i < args.size(); ++i) {
    // An option that takes a value needs a following argument; standing last, it falls through to
    // the dash test and gets the usage text. The value is taken as it is, even if it starts with a
    // dash, and a repeated option keeps its last value.
    if ((args[i] == "-o" || args[i] == "--png" || args[i] == "--assets" || args[i] == "--style" ||
         args[i] == "--time-limit") && i + 1 < args.size()) {
      options[args[i]] = args[i + 1];
      ++i;
    } else if (args[i] == "--replace" || args[i] == "--library-rules" || args[i] == "--bw") {
      options[args[i]] = "yes";
    } else if (!args[i].empty() && args[i][0] == '-') {
      // An unknown option stops the run before any command starts, so a mistyped flag can't go
      // unnoticed.
      return Usage();
    } else {
      positional.push_back(args[i]);
    }
  }
  // Without --time-limit the limits keep the defaults of SolveLimits.
  SolveLimits limits;
  if (options.count("--time-limit")) {
    auto seconds = ParseSeconds(options["--time-limit"]);
    if (!seconds) {
      std::cerr << "--time-limit: \"" << options["--time-limit"] << "\" is not a number of seconds (0 to 86400)\n";
      return 2;
    }
    limits.timeLimitSeconds = *seconds;
  }
  // A command with the wrong number of positional arguments matches none of these tests and ends
  // in the usage text. Indexing `options` gives an empty string for an option that wasn't given,
  // which the commands test for. For check and stats a positional folder wins over --assets.
  if (command == "check" && positional.size() <= 1)
    return Check(positional.empty() ? options["--assets"] : positional[0], limits,
                 options.count("--library-rules") || ContentChecker::kLibraryRulesAreFaults);
  if (command == "build" && positional.size() == 1)
    return Build(positional[0], options["-o"], options["--assets"], options.count("--replace") > 0, limits);
  if (command == "repair" && positional.size() == 1) return Repair(positional[0], options["-o"]);
  if (command == "show" && positional.size() == 2)
    return Show(options["--assets"], positional[0], positional[1], options["--png"], options["--style"]);
  if (command == "palette" && positional.empty()) return Palette(options["--png"], options["--style"]);
  // The sheet has no text form, so unlike show and palette it requires --png.
  if (command == "sheet" && positional.size() == 1 && !options["--png"].empty())
    return Sheet(options["--assets"], positional[0], options["--png"], !options["--bw"].empty());
  if (command == "stats" && positional.size() <= 1) return Stats(positional.empty() ? options["--assets"] : positional[0]);
  return Usage();
}
