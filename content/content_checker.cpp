/*
 * Goes through a content folder and gathers its problems as text in a ContentReport rather than
 * stopping at the first. Check loads the reward constants, tries the daily rewards, then lists the
 * set files of the mode folders and hands each to CheckSet, which adds one PuzzleCheck per puzzle.
 * The constants come first because CheckSet looks parsed puzzles up in them. A ContentError is
 * caught at the stage that raised it and becomes a fault, so one broken resource does not hide the
 * problems of the next.
 */
#include "content/content_checker.h"

#include <cstdio>
#include <map>
#include <set>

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

// The match is exact: "Coin" and the empty string both fail, so a caller that allows a missing
// kind tests for empty first.
bool IsLowerKind(const std::string& kind) { return kind == "coin" || kind == "gem"; }

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

std::string FormatSeconds(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", seconds);
  return text;
}

// Tries whether the daily rewards can be read; the values themselves are dropped. A ContentError
// ends the reading, so the number of days is then not judged.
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
      int32_t value = 0;
      reader.ReadInt(reward, "day", value);
      reader.ReadInt(reward, "coin", value);
      reader.ReadInt(reward, "gem", value);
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

int ContentReport::FaultCount() const {
  int n = static_cast<int>(faults.size());
  for (const auto& s : sets) n += s.FaultCount();
  return n;
}

// Only a cell of exactly 1 counts as filled, so a stray 2 is drawn as empty. Cells that lie
// outside `other` are not marked as different, which lets the two grids differ in size without
// at() throwing.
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
  // Kept for the puzzle loop, which skips the art codes when the style is unknown, so one wrong
  // style does not add a fault to each puzzle.
  bool styleKnown = ArtCodes::StyleIndex(set.art) >= 0;
  if (!styleKnown)
    check.faults.push_back(resource + ": art style " + Quoted(set.art) +
                           " is not one of WM1 ... WM7; every picture would be plain white");
  // What the game leaves out, it never shows: each is a fault at its place.
  for (const std::string& why : PuzzleContainer(set).LeaveOutUnplayable())
    check.faults.push_back(why + " (left out by the game)");
  // The leave-out pass above ran on a copy, so `set` still holds the puzzles the game would drop
  // and the loop below checks them too.
  if (set.puzzleArr.empty()) check.faults.push_back(resource + ": the set has no puzzles");

  std::set<std::string> names;
  for (Puzzle& puzzle : set.puzzleArr) {
    PuzzleCheck pc;
    pc.name = puzzle.name;
    pc.difficulty = puzzle.difficulty;
    const std::string where = puzzle.origin;
    // Holds pc by reference, so it must not be called once pc has been moved into check.puzzles.
    auto fault = [&](const std::string& what) { pc.faults.push_back(where + ": " + what); };

    // insert gives false in second when the name is already there: the first puzzle with a name
    // passes, each later one is faulted. Empty names never enter the set.
    if (puzzle.name.empty()) fault("the puzzle has no name");
    else if (!names.insert(puzzle.name).second) fault("name " + Quoted(puzzle.name) + " is used twice in the set");
    if (!puzzle.name.empty() && eng::files::SafeFileName(puzzle.name) != puzzle.name)
      fault("name " + Quoted(puzzle.name) + " is not safe as a file name");
    // Comparing the pointers tells which of the two fields is at fault. An empty kind is accepted
    // here, unlike in the constants rows.
    for (const std::string* kind : {&puzzle.first_reward, &puzzle.second_reward})
      if (!kind->empty() && !IsLowerKind(*kind))
        fault(std::string(kind == &puzzle.first_reward ? "first_reward" : "second_reward") + " " + Quoted(*kind) +
              " is not \"coin\" or \"gem\" in lower case");
    if (puzzle.difficulty < 1 || puzzle.difficulty > 4)
      fault("difficulty " + std::to_string(puzzle.difficulty) + " is not 1 (Easy) ... 4 (Expert)");

    try {
      puzzle.Parse();
    } catch (const ContentError& e) {
      // A ContentError names its own place, so the text goes in without the `where` prefix. The
      // entry is still pushed, with level 0: the rating pass below pairs check.puzzles[i] with
      // set.puzzleArr[i], and a skipped entry would shift the later pairs.
      pc.faults.push_back(std::string("parse failed: ") + e.what());
      check.puzzles.push_back(std::move(pc));
      continue;
    }
    pc.size = puzzle.size;
    // The solver and the rating run only on these sides. A side of 12 is faulted here, yet its
    // cells and art codes are still checked.
    bool sizeOk = puzzle.size >= 5 && puzzle.size <= 25 && puzzle.size % 5 == 0;
    if (!sizeOk) fault("side length " + std::to_string(puzzle.size) + " is not 5, 10, 15, 20 or 25");
    if (rewards && PuzzleRewards::GetIndexOnBaseOfDifficultyAndSize(*rewards, puzzle.size, puzzle.difficulty) < 0)
      fault("no constants row for size " + std::to_string(puzzle.size) + ", difficulty " +
            std::to_string(puzzle.difficulty));

    // The increment equals 0 only at the first bad cell, so all bad cells are counted but one
    // place is recorded. The tests on v must stay in front of it, or good cells would be counted
    // too.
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

    if (sizeOk) {
      SolveResult result = NonogramSolver::CheckUnique(puzzle.grid_arr, limits);
      pc.lineSolvable = result.lineSolvable;
      pc.outcome = result.outcome;
      pc.method = result.method;
      pc.solveSeconds = result.seconds;
      // The order matters: failing line logic is reported only when none of the three outcomes
      // above it applies, so a puzzle with a second solution is not also faulted for guessing.
      if (result.outcome == SolveResult::Outcome::Multiple)
        fault("the clues allow another solution (X: filled only there, o: empty only there):\n" +
              DrawGrid(result.solutions[1], &puzzle.grid_arr));
      else if (result.outcome == SolveResult::Outcome::Undecided)
        fault("undecided after " + FormatSeconds(result.seconds) + " s (the time limit); uniqueness is not known");
      else if (result.outcome == SolveResult::Outcome::NoSolution)
        fault("the clues have no solution");
      else if (!result.lineSolvable)
        fault("line logic alone does not solve it; the player would have to guess");
      if (result.lineSolvable) {
        Rating rating = DifficultyRating::Rate(puzzle.grid_arr);
        pc.score = rating.score;
        pc.level = rating.level;
      }
    }
    check.puzzles.push_back(std::move(pc));
  }
  // The tutorial's puzzles are scripted; the modes' puzzles carry the difficulty their rating
  // measures and rise through the set.
  if (resource.rfind(kModeFolders[0], 0) != 0) {
    // The last rated puzzle, not simply the one before. With scores 50, unrated, 40, 45, the 40 is
    // faulted against 50; `before` then moves to it, so 45 passes. Equal scores pass too. The
    // pointer stays valid because this loop adds no puzzles.
    const PuzzleCheck* before = nullptr;
    for (size_t i = 0; i < check.puzzles.size(); ++i) {
      PuzzleCheck& pc = check.puzzles[i];
      if (!pc.level) continue;
      std::string where = set.puzzleArr[i].origin + ": ";
      if (pc.difficulty != pc.level)
        pc.faults.push_back(where + "difficulty " + std::to_string(pc.difficulty) + ", but it rates " +
                            std::to_string(pc.level) + " (score " + std::to_string(pc.score) + ")");
      if (before && pc.score < before->score)
        pc.faults.push_back(where + Quoted(pc.name) + " (score " + std::to_string(pc.score) + ") is easier than " +
                            Quoted(before->name) + " (score " + std::to_string(before->score) +
                            ") before it; a set goes from easier to harder");
      before = &pc;
    }
  }
  return check;
}

ContentReport ContentChecker::Check(const eng::Resources& resources, const Progress& progress, const SolveLimits& limits) {
  ContentReport report;
  // Stays empty when Load throws; CheckSet then gets null and skips its constants lookup.
  std::optional<PuzzleRewards> rewards;
  try {
    rewards = PuzzleRewards::Load(resources);
    if (!rewards->starting_Currency) report.faults.push_back("constants: no <starting_currency>");
    // Works on a copy, so the loop below still sees the table as loaded and its row numbers match
    // it.
    for (const std::string& why : PuzzleRewards(*rewards).LeaveOutUnusableRows())
      report.faults.push_back("constants: " + why + " (left out by the game)");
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
    // Cuts after the first slash: "Easy_Levels/01_Garden" gives "Easy_Levels/". As part of the key
    // it lets two modes use the same set name.
    const std::string folder = resourcesToCheck[i].substr(0, resourcesToCheck[i].find('/') + 1);
    // Unnamed sets, among them those that failed to load, stay out, or they would be reported as
    // sharing a name.
    if (!set.name.empty()) {
      // emplace keeps the entry that is already there, so it->second is the first file with the
      // name, even for a third one.
      auto [it, fresh] = firstWithName.emplace(folder + set.name, set.resource);
      if (!fresh)
        set.faults.push_back(set.resource + ": set name " + Quoted(set.name) + " is also the name of " + it->second +
                             "; the game leaves this one out");
    }
    report.sets.push_back(std::move(set));
  }
  return report;
}

}  // namespace tess
