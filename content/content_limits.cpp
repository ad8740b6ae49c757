#include "content/content_limits.h"

namespace tess {

std::string ContentLimits::NameFault(std::string_view what, const std::string& name) {
  if (name.size() > kMaxNameLength)
    return std::string(what) + " of " + std::to_string(name.size()) + " bytes is longer than " +
           std::to_string(kMaxNameLength);
  if (!name.empty() && name.find_first_not_of(" \t\r\n\f\v") == std::string::npos)
    return std::string(what) + " is white space only";
  return {};
}

std::string ContentLimits::AmountFault(std::string_view field, int32_t value) {
  if (value >= 0 && value <= kMaxAmount) return {};
  return std::string(field) + " " + std::to_string(value) + " is not 0 ... " + std::to_string(kMaxAmount);
}

std::vector<std::string> ContentLimits::PuzzleFaults(const Puzzle& puzzle) {
  std::vector<std::string> faults;
  auto add = [&](std::string fault) {
    if (!fault.empty()) faults.push_back(std::move(fault));
  };
  add(NameFault("name", puzzle.name));
  add(AmountFault("unlock_cost", puzzle.unlock_cost));
  add(AmountFault("first_amount", puzzle.first_amount));
  add(AmountFault("second_amount", puzzle.second_amount));
  return faults;
}

std::vector<std::string> ContentLimits::ConstantsRowFaults(const PuzzleConstants& row) {
  std::vector<std::string> faults;
  auto add = [&](std::string fault) {
    if (!fault.empty()) faults.push_back(std::move(fault));
  };
  if (!PlayableSide(row.size)) faults.push_back("size " + std::to_string(row.size) + " is not 5, 10, 15, 20 or 25");
  if (!KnownDifficulty(row.difficulty))
    faults.push_back("difficulty " + std::to_string(row.difficulty) + " is not 1 (Easy) ... 4 (Expert)");
  add(AmountFault("unlock_cost", row.unlock_cost));
  add(AmountFault("first_amount", row.first_amount));
  add(AmountFault("second_amount", row.second_amount));
  add(AmountFault("stars", row.stars_to_be_Rewarded));
  return faults;
}

std::vector<std::string> ContentLimits::RewardDayFaults(int32_t coin, int32_t gem) {
  std::vector<std::string> faults;
  for (std::string fault : {AmountFault("coin", coin), AmountFault("gem", gem)})
    if (!fault.empty()) faults.push_back(std::move(fault));
  return faults;
}

}  // namespace tess
