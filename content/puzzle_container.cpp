/*
 * Builds a puzzle set from XML text in two stages: loading reads the attributes and keeps grid and
 * art as raw text, and ParsePuzzles converts those later. LeaveOutUnplayable fits after either
 * stage, but its side length check acts only on parsed puzzles. Refusals runs load, filter, parse
 * and filter on a set of its own and returns the faults as strings.
 */
#include "content/puzzle_container.h"

#include "content/content_limits.h"
#include "content/xml_record_reader.h"
#include "engine/resources.h"

namespace tess {

PuzzleContainer PuzzleContainer::Load(const eng::Resources& resources, const std::string& path) {
  auto text = resources.LoadText(path);
  if (!text) throw ContentError(path + ": no such resource in " + resources.directory());
  return FromText(*text, path);
}

PuzzleContainer PuzzleContainer::FromText(std::string_view text, const std::string& resource) {
  XmlRecordReader reader(resource, text, "set");
  PuzzleContainer set;
  auto root = reader.root();
  reader.ReadText(root, "name", set.name);
  reader.ReadText(root, "art", set.art);
  // An unusable set name rejects the whole set, before any puzzle is read.
  if (std::string fault = ContentLimits::NameFault("set name", set.name); !fault.empty())
    throw ContentError(resource + ": " + fault);
  for (auto element : root.child("puzzleArr").children("puzzle")) {
    Puzzle puzzle;
    // Kept as a string because the reader is gone once this returns, while later fault messages
    // still need the place.
    puzzle.origin = reader.Where(element);
    reader.ReadText(element, "name", puzzle.name);
    reader.ReadInt(element, "difficulty", puzzle.difficulty);
    reader.ReadInt(element, "unlock_cost", puzzle.unlock_cost);
    reader.ReadText(element, "first_reward", puzzle.first_reward);
    reader.ReadInt(element, "first_amount", puzzle.first_amount);
    reader.ReadText(element, "second_reward", puzzle.second_reward);
    reader.ReadInt(element, "second_amount", puzzle.second_amount);
    reader.ReadBool(element, "tested", puzzle.tested);
    puzzle.grid = XmlRecordReader::ChildText(element, "grid");
    puzzle.art = XmlRecordReader::ChildText(element, "art");
    set.puzzleArr.push_back(std::move(puzzle));
  }
  return set;
}

std::vector<std::string> PuzzleContainer::LeaveOutUnplayable() {
  std::vector<std::string> out;
  for (size_t i = 0; i < puzzleArr.size(); ++i) {
    const Puzzle& puzzle = puzzleArr[i];
    std::vector<std::string> faults = ContentLimits::PuzzleFaults(puzzle);
    // Listed, a puzzle of another side would fail on Play: the game has no board for it.
    if (puzzle.parsed() && !ContentLimits::PlayableSide(puzzle.size))
      faults.push_back("side length " + std::to_string(puzzle.size) + " is not 5, 10, 15, 20 or 25");
    if (faults.empty()) continue;
    std::string why;
    for (const auto& f : faults) why += (why.empty() ? "" : "; ") + f;
    // Must come before the erase, which leaves `puzzle` referring to another element or past the
    // end.
    out.push_back(puzzle.origin + ": " + why);
    puzzleArr.erase(puzzleArr.begin() + static_cast<std::ptrdiff_t>(i));
    // The next puzzle has moved into slot i, so step back to check it too. At i = 0 the unsigned
    // index wraps and ++i brings it back to 0.
    --i;
  }
  return out;
}

std::vector<std::string> PuzzleContainer::Refusals(std::string_view text, const std::string& resource) {
  try {
    // As the game meets it: the set list leaves out before the grids are parsed, the puzzle
    // list again after (a side is known only then).
    PuzzleContainer set = FromText(text, resource);
    std::vector<std::string> out = set.LeaveOutUnplayable();
    // Parse and side length faults are therefore reported only once this first pass finds nothing.
    if (!out.empty()) return out;
    set.ParsePuzzles();
    return set.LeaveOutUnplayable();
  } catch (const ContentError& e) {
    return {e.what()};
  }
}

void PuzzleContainer::ParsePuzzles() {
  for (size_t i = 0; i < puzzleArr.size(); ++i) {
    try {
      puzzleArr[i].Parse();
    } catch (const ContentError& e) {
      // The position counts from 0 in the current list, after any removals: the first of five
      // reads "puzzle 0 of 5".
      throw ContentError("set \"" + name + "\", puzzle " + std::to_string(i) + " of " +
                         std::to_string(puzzleArr.size()) + ": " + e.what());
    }
  }
}

}  // namespace tess
