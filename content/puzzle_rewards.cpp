/*
 * Turns the constants XML into a wallet and a list of reward rows, then lets callers filter and
 * search that list. Loading checks only that values convert; ranges are judged later by
 * LeaveOutUnusableRows, which should run before lookups. Filtering shifts the indices, so one
 * obtained earlier may point at another row.
 */
#include "content/puzzle_rewards.h"

#include "content/content_limits.h"
#include "content/xml_record_reader.h"
#include "engine/resources.h"

namespace tess {

PuzzleRewards PuzzleRewards::Load(const eng::Resources& resources) {
  auto text = resources.LoadText(kResourceName);
  if (!text) throw ContentError(std::string(kResourceName) + ": no such resource in " + resources.directory());
  return FromText(*text, kResourceName);
}

PuzzleRewards PuzzleRewards::FromText(std::string_view text, const std::string& resource) {
  XmlRecordReader reader(resource, text, "default_puzzle_rewards");
  PuzzleRewards rewards;
  auto root = reader.root();
  // Without the element the optional stays empty; with it, missing attributes count as 0.
  if (auto start = root.child("starting_currency")) {
    Starting_Currency currency;
    reader.ReadInt(start, "stars", currency.stars);
    reader.ReadInt(start, "coin", currency.coin);
    reader.ReadInt(start, "gem", currency.gem);
    rewards.starting_Currency = currency;
  }
  int index = 0;
  // A missing constantsArray gives a null node with no children, so the result is an empty list,
  // not an error.
  for (auto element : root.child("constantsArray").children("puzzle")) {
    PuzzleConstants row;
    const int rowIndex = index++;
    reader.ReadInt(element, "size", row.size);
    reader.ReadInt(element, "difficulty", row.difficulty);
    reader.ReadInt(element, "unlock_cost", row.unlock_cost);
    reader.ReadText(element, "first_reward", row.first_reward);
    reader.ReadInt(element, "first_amount", row.first_amount);
    reader.ReadText(element, "second_reward", row.second_reward);
    reader.ReadInt(element, "second_amount", row.second_amount);
    reader.ReadInt(element, "stars", row.stars_to_be_Rewarded);
    // Kept parallel to puzzleConstants. The text holds the row's number in the file, which stays
    // right after earlier rows are erased.
    rewards.rowOrigins.push_back("row " + std::to_string(rowIndex) + " (" + reader.Where(element) + ")");
    rewards.puzzleConstants.push_back(std::move(row));
  }
  return rewards;
}

std::vector<std::string> PuzzleRewards::LeaveOutUnusableRows() {
  std::vector<std::string> out;
  for (size_t i = 0; i < puzzleConstants.size(); ++i) {
    std::vector<std::string> faults = ContentLimits::ConstantsRowFaults(puzzleConstants[i]);
    if (faults.empty()) continue;
    std::string why;
    for (const auto& f : faults) why += (why.empty() ? "" : "; ") + f;
    out.push_back((i < rowOrigins.size() ? rowOrigins[i] : "row " + std::to_string(i)) + ": " + why);
    puzzleConstants.erase(puzzleConstants.begin() + static_cast<std::ptrdiff_t>(i));
    if (i < rowOrigins.size()) rowOrigins.erase(rowOrigins.begin() + static_cast<std::ptrdiff_t>(i));
    // The next row has moved into slot i, so step back to test it. At i = 0 the unsigned value
    // wraps and the loop's ++i brings it back to 0.
    --i;
  }
  return out;
}

int PuzzleRewards::GetIndexOnBaseOfDifficultyAndSize(const PuzzleRewards& rewards, int size, int diff) {
  for (size_t i = 0; i < rewards.puzzleConstants.size(); ++i) {
    const auto& row = rewards.puzzleConstants[i];
    // With duplicate rows the earliest in the file wins.
    if (row.size == size && row.difficulty == diff) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace tess
