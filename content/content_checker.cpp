/*
 * Turns a content folder into a report of fault texts, going on after a failure wherever the rest
 * can still be judged. Check reads the constants, then the daily rewards, then hands each set
 * resource to CheckSet, which loads the set, parses and solves its puzzles and stores grids,
 * ratings and contrasts in the result. Two comparisons across sets follow, for shared set names
 * and exact grid copies. LibraryRules comes last, because it reads those stored results and loads
 * nothing itself. No state outlives a call: everything travels in the report and its sets.
 */
#include "content/content_checker.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "content/art_codes.h"
#include "content/content_error.h"
#include "content/content_limits.h"
#include "content/difficulty_rating.h"
#include "content/nonogram_solver.h"
#include "content/puzzle_container.h"
#include "content/xml_record_reader.h"
#include "engine/files.h"
#include "engine/resources.h"

namespace tess {
namespace {

bool IsLowerKind(const std::string& kind) { return kind == "coin" || kind == "gem"; }

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

// One decimal is enough for a time in a fault text: 2.34 becomes "2.3".
std::string FormatSeconds(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", seconds);
  return text;
}

// Faults go straight into the report, so those found before a ContentError stay when the reader
// gives up halfway. The count of days is then not judged, since the walk did not reach the end.
void CheckRewards(const eng::Resources& resources, ContentReport& report) {
  auto text = resources.LoadText("rewards");
  if (!text) {
    report.faults.push_back("rewards: no such resource");
    return;
  }
  try {
    XmlRecordReader reader("rewards", *text, "daily_rewards");
    int days = 0;
    for (auto reward : reader.root().child("dailyRewardsArray").children("reward")) {
      int32_t value = 0, coin = 0, gem = 0;
      reader.ReadInt(reward, "day", value);
      reader.ReadInt(reward, "coin", coin);
      reader.ReadInt(reward, "gem", gem);
      for (const std::string& fault : ContentLimits::RewardDayFaults(coin, gem))
        report.faults.push_back("rewards: " + reader.Where(reward) + ": " + fault);
      ++days;
    }
    if (days < 7) report.faults.push_back("rewards: " + std::to_string(days) + " days; the calendar needs 7");
  } catch (const ContentError& e) {
    report.faults.push_back(e.what());
  }
}

}  // namespace

int SetCheck::FaultCount() const {
  int n = static_cast<int>(faults.size());
  for (const auto& p : puzzles) n += static_cast<int>(p.faults.size());
  return n;
}

// With 2 report faults and 3 library rule breaks this starts at 5 when the rules are held as
// faults and at 2 when they are not; the sets' own counts are added either way. Kept breaks are
// not counted.
int ContentReport::FaultCount() const {
  int n = static_cast<int>(faults.size()) + (libraryRulesAreFaults ? static_cast<int>(libraryRules.size()) : 0);
  for (const auto& s : sets) n += s.FaultCount();
  return n;
}

// Only the value 1 counts as filled, so a stray 2 draws as empty. The contains test lets `other`
// be smaller: a cell outside it is drawn plainly, not as a difference.
std::string ContentChecker::DrawGrid(const Grid<int32_t>& grid, const Grid<int32_t>* other) {
  std::string out;
  for (int r = 0; r < grid.rows(); ++r) {
    out += "    ";
    for (int c = 0; c < grid.cols(); ++c) {
      bool filled = grid.at(r, c) == 1;
      bool differs = other && other->contains(r, c) && (other->at(r, c) == 1) != filled;
      out += differs ? (filled ? 'X' : 'o') : (filled ? '#' : '.');
    }
    out += "\n";
  }
  return out;
}

// A load failure ends the check with that one fault, while a parse failure ends it for one puzzle
// only. The comparison of stated and rated difficulty waits until the loop has stored the puzzles.
SetCheck ContentChecker::CheckSet(const eng::Resources& resources, const std::string& resource,
                                  const PuzzleRewards* rewards, const SolveLimits& limits) {
  SetCheck check;
  check.resource = resource;
  PuzzleContainer set;
  try {
    set = PuzzleContainer::Load(resources, resource);
  } catch (const ContentError& e) {
    check.faults.push_back(std::string("load failed: ") + e.what());
    return check;
  }
  check.name = set.name;
  check.art = set.art;
  if (set.name.empty()) check.faults.push_back(resource + ": the set has no name");
  else if (eng::files::SafeFileName(set.name) != set.name)
    check.faults.push_back(resource + ": set name " + Quoted(set.name) + " is not safe as a file name");
  // An unknown style is reported once here; the flag then switches off contrast and art code
  // checks, which would otherwise repeat the same cause for every puzzle.
  bool styleKnown = ArtCodes::StyleIndex(set.art) >= 0;
  if (!styleKnown)
    check.faults.push_back(resource + ": art style " + Quoted(set.art) +
                           " is not one of WM1 ... WM7; every picture would be plain white");
  // What the game leaves out, it never shows: each is a fault at its place.
  for (const std::string& why : PuzzleContainer(set).LeaveOutUnplayable())
    check.faults.push_back(why + " (left out by the game)");
  // The leaving out above worked on a temporary copy, so this set still holds every loaded puzzle
  // and the loop below checks also those the game drops.
  if (set.puzzleArr.empty()) check.faults.push_back(resource + ": the set has no puzzles");

  // Empty names are not inserted, so two nameless puzzles get the fault of a missing name and not
  // one of a repeated name.
  std::set<std::string> names;
  for (Puzzle& puzzle : set.puzzleArr) {
    PuzzleCheck pc;
    pc.name = puzzle.name;
    pc.difficulty = puzzle.difficulty;
    pc.origin = puzzle.origin;
    const std::string where = puzzle.origin;
    // The lambda writes through a reference to pc, so it must not be called once pc has been moved
    // into check.puzzles.
    auto fault = [&](const std::string& what) { pc.faults.push_back(where + ": " + what); };

    if (puzzle.name.empty()) fault("the puzzle has no name");
    else if (!names.insert(puzzle.name).second) fault("name " + Quoted(puzzle.name) + " is used twice in the set");
    if (!puzzle.name.empty() && eng::files::SafeFileName(puzzle.name) != puzzle.name)
      fault("name " + Quoted(puzzle.name) + " is not safe as a file name");
    // The loop runs over addresses so that comparing the pointer tells which field is at fault,
    // even when both hold the same text. An empty kind passes here, unlike in a constants row.
    for (const std::string* kind : {&puzzle.first_reward, &puzzle.second_reward})
      if (!kind->empty() && !IsLowerKind(*kind))
        fault(std::string(kind == &puzzle.first_reward ? "first_reward" : "second_reward") + " " + Quoted(*kind) +
              " is not \"coin\" or \"gem\" in lower case");
    if (puzzle.difficulty < 1 || puzzle.difficulty > 4)
      fault("difficulty " + std::to_string(puzzle.difficulty) + " is not 1 (Easy) ... 4 (Expert)");

    // Everything after this block reads the parsed grid, so a puzzle that fails is stored with the
    // faults found so far and an empty grid, which the comparisons across the library skip.
    try {
      puzzle.Parse();
    } catch (const ContentError& e) {
      pc.faults.push_back(std::string("parse failed: ") + e.what());
      check.puzzles.push_back(std::move(pc));
      continue;
    }
    pc.size = puzzle.size;
    pc.grid = puzzle.grid_arr;
    if (styleKnown) pc.contrast = ColourContrast::Measure(puzzle, set.art);
    // Besides giving a fault, this decides whether the solver runs below; the cell and art code
    // checks run for other sides too.
    bool sizeOk = puzzle.size >= 5 && puzzle.size <= 25 && puzzle.size % 5 == 0;
    if (!sizeOk) fault("side length " + std::to_string(puzzle.size) + " is not 5, 10, 15, 20 or 25");
    // Without loaded constants this is skipped, so one broken constants resource does not add a
    // fault to every puzzle.
    if (rewards && PuzzleRewards::GetIndexOnBaseOfDifficultyAndSize(*rewards, puzzle.size, puzzle.difficulty) < 0)
      fault("no constants row for size " + std::to_string(puzzle.size) + ", difficulty " +
            std::to_string(puzzle.difficulty));

    // The counter rises only for a bad value, and the place is noted while it was still 0. With a
    // 2 at row 0, column 3 and a 7 at row 1, column 1 the fault says 2 cells, first at "row 0,
    // column 3: 2".
    int badDigits = 0;
    std::string firstBad;
    for (int r = 0; r < puzzle.size; ++r)
      for (int c = 0; c < puzzle.size; ++c)
        if (int v = puzzle.grid_arr.at(r, c); v != 0 && v != 1 && badDigits++ == 0)
          firstBad = "row " + std::to_string(r) + ", column " + std::to_string(c) + ": " + std::to_string(v);
    if (badDigits)
      fault(std::to_string(badDigits) + " grid cells are neither 0 nor 1 (first at " + firstBad + ")");

    if (styleKnown) {
      int unresolved = 0;
      std::string first;
      for (int r = 0; r < puzzle.size; ++r)
        for (int c = 0; c < puzzle.size; ++c)
          if (!ArtCodes::Resolve(set.art, puzzle.art_arr.at(r, c)) && unresolved++ == 0)
            first = "row " + std::to_string(r) + ", column " + std::to_string(c) + ": " +
                    Quoted(puzzle.art_arr.at(r, c));
      if (unresolved)
        fault(std::to_string(unresolved) + " art codes do not resolve in style " + set.art + " (first at " + first + ")");
    }

    // The outcomes are tested before line logic, so the fault about guessing is given only when
    // none of the other three applies.
    if (sizeOk) {
      SolveResult result = NonogramSolver::CheckUnique(puzzle.grid_arr, limits);
      pc.lineSolvable = result.lineSolvable;
      pc.outcome = result.outcome;
      pc.method = result.method;
      pc.solveSeconds = result.seconds;
      if (result.outcome == SolveResult::Outcome::Multiple)
        fault("the clues allow another solution (X: filled only there, o: empty only there):\n" +
              DrawGrid(result.solutions[1], &puzzle.grid_arr));
      else if (result.outcome == SolveResult::Outcome::Undecided)
        fault("undecided after " + FormatSeconds(result.seconds) + " s (the time limit); uniqueness is not known");
      else if (result.outcome == SolveResult::Outcome::NoSolution)
        fault("the clues have no solution");
      else if (!result.lineSolvable)
        fault("line logic alone does not solve it; the player would have to guess");
      // Unrated puzzles keep level 0, which the difficulty comparison after the loop takes as
      // nothing to compare.
      if (result.lineSolvable) {
        pc.rating = DifficultyRating::Rate(puzzle.grid_arr);
        pc.score = pc.rating.score;
        // The slash stays in the folder because LevelIn compares with it: "Easy_Levels/01_Garden"
        // gives "Easy_Levels/". There a score of level 3 is clamped to 2, so the stated difficulty
        // is held to the mode's range, not to the raw level.
        pc.level = DifficultyRating::LevelIn(resource.substr(0, resource.find('/') + 1), pc.score);
      }
    }
    check.puzzles.push_back(std::move(pc));
  }
  // The tutorial's puzzles are scripted; the modes' puzzles carry the difficulty their rating measures.
  if (resource.rfind(kModeFolders[0], 0) != 0)
    for (PuzzleCheck& pc : check.puzzles)
      if (pc.level && pc.difficulty != pc.level)
        pc.faults.push_back(pc.origin + ": difficulty " + std::to_string(pc.difficulty) + ", but it rates " +
                            std::to_string(pc.level) + " (score " + std::to_string(pc.score) + ")");
  return check;
}

ContentReport ContentChecker::Check(const eng::Resources& resources, const Progress& progress, const SolveLimits& limits,
                                    bool libraryRulesAreFaults) {
  ContentReport report;
  report.libraryRulesAreFaults = libraryRulesAreFaults;
  // Stays empty when Load throws; CheckSet then gets a null pointer and the sets are still
  // checked.
  std::optional<PuzzleRewards> rewards;
  try {
    rewards = PuzzleRewards::Load(resources);
    if (!rewards->starting_Currency) report.faults.push_back("constants: no <starting_currency>");
    for (const std::string& why : PuzzleRewards(*rewards).LeaveOutUnusableRows())
      report.faults.push_back("constants: " + why + " (left out by the game)");
    // Rows are looked up by size and difficulty together, so the pair is the key. If rows 0 and 3
    // are both size 10, difficulty 2, row 3 is reported. The indexes count the rows as loaded,
    // since the leaving out above ran on a copy.
    std::set<std::pair<int, int>> pairs;
    for (size_t i = 0; i < rewards->puzzleConstants.size(); ++i) {
      const auto& row = rewards->puzzleConstants[i];
      if (!pairs.insert({row.size, row.difficulty}).second)
        report.faults.push_back("constants: row " + std::to_string(i) + " repeats size " + std::to_string(row.size) +
                                ", difficulty " + std::to_string(row.difficulty) + "; only the first such row is used");
      for (const std::string* kind : {&row.first_reward, &row.second_reward})
        if (!IsLowerKind(*kind))
          report.faults.push_back("constants: row " + std::to_string(i) + " (size " + std::to_string(row.size) +
                                  ", difficulty " + std::to_string(row.difficulty) + "): reward kind " +
                                  Quoted(*kind) + " is not \"coin\" or \"gem\" in lower case");
    }
  } catch (const ContentError& e) {
    report.faults.push_back(e.what());
  }
  CheckRewards(resources, report);

  // The names are gathered before any set is checked so that progress can give the total from its
  // first call.
  std::vector<std::string> resourcesToCheck;
  for (const char* folder : kModeFolders) {
    auto names = resources.ListFolder(folder);
    if (names.empty()) report.faults.push_back(std::string(folder) + ": no set files");
    for (const auto& name : names) resourcesToCheck.push_back(folder + name);
  }
  // Set names key the progress: two files of one mode with the same name would share it.
  std::map<std::string, std::string> firstWithName;  // folder + name -> resource
  for (size_t i = 0; i < resourcesToCheck.size(); ++i) {
    if (progress) progress(resourcesToCheck[i], static_cast<int>(i) + 1, static_cast<int>(resourcesToCheck.size()));
    SetCheck set = CheckSet(resources, resourcesToCheck[i], rewards ? &*rewards : nullptr, limits);
    const std::string folder = resourcesToCheck[i].substr(0, resourcesToCheck[i].find('/') + 1);
    // A set that failed to load has no name and takes no part in the comparison.
    if (!set.name.empty()) {
      // emplace leaves an existing entry alone, so `it` points at the earlier resource and the
      // later file gets the fault. The folder in the key allows the same set name in two modes.
      auto [it, fresh] = firstWithName.emplace(folder + set.name, set.resource);
      if (!fresh)
        set.faults.push_back(set.resource + ": set name " + Quoted(set.name) + " is also the name of " + it->second +
                             "; the game leaves this one out");
    }
    report.sets.push_back(std::move(set));
  }
  // The same grid twice anywhere in the library is a copy, whatever the names say.
  std::map<std::vector<int32_t>, std::string> firstWithGrid;
  for (const auto& set : report.sets)
    for (const auto& p : set.puzzles) {
      if (p.grid.empty()) continue;
      // The sides lead the key so that grids of different shape with the same run of cells stay
      // apart. A 5 by 5 grid makes 27 entries: two sides and 25 cells, each reduced to filled or
      // not.
      std::vector<int32_t> key{p.grid.rows(), p.grid.cols()};
      for (int r = 0; r < p.grid.rows(); ++r)
        for (int c = 0; c < p.grid.cols(); ++c) key.push_back(p.grid.at(r, c) == 1);
      auto [it, fresh] = firstWithGrid.emplace(std::move(key), p.origin);
      if (!fresh) report.faults.push_back(p.origin + ": the grid is an exact copy of " + it->second);
    }
  report.libraryRules = LibraryRules(report.sets, &report.libraryRulesKept);
  return report;
}

// The bits of `turn` give the eight ways: 1 flips the rows, 2 flips the columns, 4 swaps the axes.
// Rotations come out as combinations of these. Only filled or not is compared, and the smallest
// count wins.
int ContentChecker::LeastDifference(const Grid<int32_t>& a, const Grid<int32_t>& b) {
  const int h = a.rows(), w = a.cols();
  // Flat copies: every library pair comes here, and the indexes below stay inside both grids.
  auto flat = [](const Grid<int32_t>& g) {
    std::vector<uint8_t> cells(static_cast<size_t>(g.rows()) * static_cast<size_t>(g.cols()));
    for (int r = 0; r < g.rows(); ++r)
      for (int c = 0; c < g.cols(); ++c) cells[static_cast<size_t>(r * g.cols() + c)] = g.at(r, c) == 1;
    return cells;
  };
  const std::vector<uint8_t> x = flat(a), y = flat(b);
  int least = -1;
  for (int turn = 0; turn < 8; ++turn) {
    const bool swap = turn & 4;  // transposed: only for square grids of the same side
    // A turn that cannot lay one grid over the other is skipped. For 5 by 10 against 10 by 5 only
    // the four transposed turns pass; if none passes, `least` stays -1.
    if (swap ? (b.rows() != w || b.cols() != h) : (b.rows() != h || b.cols() != w)) continue;
    const int bw = b.cols();
    int differ = 0;
    // Stops between rows once the count reaches the best so far. The partial count is then not
    // below `least`, so it cannot replace it.
    for (int r = 0; r < h && (least < 0 || differ < least); ++r)
      for (int c = 0; c < w; ++c) {
        // On a 5 by 5 grid with turn 5, cell (0, 1) gives rr 4 and cc 1; the swap then reads index
        // 1 * 5 + 4 = 9, which is row 1, column 4 of `b`.
        const int rr = turn & 1 ? h - 1 - r : r, cc = turn & 2 ? w - 1 - c : c;
        differ += x[static_cast<size_t>(r * w + c)] != (swap ? y[static_cast<size_t>(cc * bw + rr)] : y[static_cast<size_t>(rr * bw + cc)]);
      }
    if (least < 0 || differ < least) least = differ;
  }
  return least;
}

// Judges sets that CheckSet has filled, in the order given: first set by set, then the Hard
// median, then pairs across the library. `kept` may be null; kept breaks are then dropped.
std::vector<std::string> ContentChecker::LibraryRules(const std::vector<SetCheck>& sets, std::vector<std::string>* kept) {
  std::vector<std::string> breaks;
  // Rule, resource and puzzle must all match. The string_view makes the rule compare by text,
  // since == on two char pointers would compare addresses.
  auto isKept = [](const char* rule, const std::string& resource, const std::string& puzzle) {
    for (const KeptBreak& k : kKeptBreaks)
      if (rule == std::string_view(k.rule) && resource == k.resource && puzzle == k.puzzle) return true;
    return false;
  };
  // A kept break is listed apart, so the report still shows it.
  auto add = [&](bool keep, std::string text) {
    if (!keep) breaks.push_back(std::move(text));
    else if (kept) kept->push_back(std::move(text));
  };
  auto percent = [](double share) { return std::to_string(static_cast<int>(std::lround(100 * share))) + " %"; };
  std::vector<double> hardFirstPass;
  for (const auto& set : sets) {
    const bool tutorial = set.resource.rfind(kModeFolders[0], 0) == 0;
    const bool easy = set.resource.rfind(kModeFolders[1], 0) == 0, hard = set.resource.rfind(kModeFolders[3], 0) == 0;
    // Tutorials are free of the mode, rise and contrast rules, but their grids still take part in
    // the near copy search below.
    if (tutorial) continue;
    // Starts afresh in each set, so the last puzzle of one file is not compared with the first of
    // the next.
    const PuzzleCheck* before = nullptr;
    for (const auto& p : set.puzzles) {
      // A puzzle without a rating has no meaningful score. It is passed over without becoming
      // `before`, so its neighbours are compared with each other.
      if (!p.rating.lineSolvable) continue;
      const std::string where = p.origin + ": ";
      if (hard) {
        hardFirstPass.push_back(p.rating.firstPass);
        if (p.rating.firstPass > kHardFirstPassMax)
          breaks.push_back(where + "settles " + percent(p.rating.firstPass) + " of its cells in the first sweep; Hard allows " +
                           percent(kHardFirstPassMax));
        // This and the Easy test below rely on Technique being ordered from easiest to hardest.
        if (p.rating.hardest <= Technique::SimpleOverlap)
          breaks.push_back(where + "needs nothing beyond " + DifficultyRating::TechniqueName(p.rating.hardest) +
                           "; a Hard puzzle needs more");
      }
      if (easy && p.rating.hardest >= Technique::FullIntersection)
        breaks.push_back(where + "needs the full intersection; an Easy puzzle never does");
      // Equal scores pass. A drop can be excused by the kept list, while too large a step up
      // cannot.
      if (before && p.score < before->score)
        add(isKept("rise", set.resource, p.name),
            where + "score " + std::to_string(p.score) + " is easier than " + Quoted(before->name) + " (score " +
                std::to_string(before->score) + ") before it; a set goes from easier to harder");
      else if (before && p.score - before->score > DifficultyRating::kMaxStep)
        breaks.push_back(where + "score " + std::to_string(p.score) + " is " + std::to_string(p.score - before->score) +
                         " harder than " + Quoted(before->name) + " before it; a step in a set is at most " +
                         std::to_string(DifficultyRating::kMaxStep));
      // Moves on even after a break: with scores 30, 50, 40 the last is held against 50, not 30.
      before = &p;
    }
    // A loop of its own, because colours matter also for puzzles the rating loop skips. `measured`
    // must be tested first: an unmeasured contrast has weakest 0 and would look like a break.
    for (const auto& p : set.puzzles)
      if (p.contrast.measured && p.contrast.weakest < ColourContrast::kFloor) {
        char distance[32];
        // Three decimals keep a near miss readable: 0.119 would round to the floor's own 0.12 with
        // two.
        std::snprintf(distance, sizeof distance, "%.3f", p.contrast.weakest);
        breaks.push_back(p.origin + ": colour " + Quoted(p.contrast.weakestCode) + " is " + distance +
                         " from its ground " + Quoted(p.contrast.groundCode) + " (OKLab); the floor is " +
                         std::to_string(ColourContrast::kFloor).substr(0, 4));
      }
  }
  if (!hardFirstPass.empty()) {
    std::sort(hardFirstPass.begin(), hardFirstPass.end());
    const size_t n = hardFirstPass.size();
    // An even count takes the mean of the middle two: 0.30, 0.40, 0.44, 0.50 give 0.42, under the
    // limit of 0.45. The guard for an empty list keeps n / 2 - 1 from wrapping.
    const double median = n % 2 ? hardFirstPass[n / 2] : (hardFirstPass[n / 2 - 1] + hardFirstPass[n / 2]) / 2;
    if (median > kHardFirstPassMedian)
      breaks.push_back(std::string(kModeFolders[3]) + ": the median first sweep settles " + percent(median) +
                       "; Hard allows " + percent(kHardFirstPassMedian));
  }
  // Near copies: every pair of one side anywhere in the library, turned and mirrored.
  std::vector<std::pair<const SetCheck*, const PuzzleCheck*>> all;
  for (const auto& set : sets)
    for (const auto& p : set.puzzles)
      if (!p.grid.empty()) all.emplace_back(&set, &p);
  // Starting j after i meets each pair once and never a grid with itself; the break is told at the
  // later puzzle.
  for (size_t i = 0; i < all.size(); ++i)
    for (size_t j = i + 1; j < all.size(); ++j) {
      const PuzzleCheck& a = *all[i].second;
      const PuzzleCheck& b = *all[j].second;
      if (a.grid.rows() != b.grid.rows() || a.grid.cols() != b.grid.cols()) continue;
      const int cells = a.grid.rows() * a.grid.cols();
      const int least = LeastDifference(a.grid, b.grid);
      // On a 10 by 10 grid 9 differing cells make a near copy and 10 do not; on 5 by 5 the bound
      // is 2.5, so 2 do and 3 do not.
      if (least < 0 || least >= kNearCopyShare * cells) continue;
      // Check reports copies that match as they stand. A turned or mirrored copy also has least 0
      // but unequal grids, so it is told here.
      if (least == 0 && a.grid == b.grid) continue;  // an exact copy is a fault of its own
      // One listed partner is enough to keep the pair, whichever of the two comes first.
      add(isKept("near", all[i].first->resource, a.name) || isKept("near", all[j].first->resource, b.name),
          b.origin + ": differs from " + a.origin + " in " + std::to_string(least) + " of " + std::to_string(cells) +
              " cells (turned or mirrored); near copies need at least " + percent(kNearCopyShare));
    }
  return breaks;
}

}  // namespace tess
