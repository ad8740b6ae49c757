/*
 * Turns the rewards resource into a list of days in file order, or rejects it as a whole. Load
 * fetches the text and FromText parses it, so a missing resource gives an empty optional while a
 * bad one throws.
 */
#include "services/daily_rewards_xml_reader.h"

#include "content/content_error.h"
#include "content/content_limits.h"
#include "content/xml_record_reader.h"
#include "engine/resources.h"

namespace tess {

std::optional<DailyRewardsXMLReader> DailyRewardsXMLReader::Load(const eng::Resources& resources) {
  auto text = resources.LoadText(kResourceName);
  if (!text) return std::nullopt;
  return FromText(*text, kResourceName);
}

DailyRewardsXMLReader DailyRewardsXMLReader::FromText(std::string_view text, const std::string& resource) {
  XmlRecordReader reader(resource, text, "daily_rewards");
  DailyRewardsXMLReader rewards;
  for (auto element : reader.root().child("dailyRewardsArray").children("reward")) {
    DailyReward day;
    reader.ReadInt(element, "day", day.day);
    reader.ReadInt(element, "coin", day.coin);
    reader.ReadInt(element, "gem", day.gem);
    // A day that would pay beyond the bounds (or take from the player) closes the calendar.
    std::vector<std::string> faults = ContentLimits::RewardDayFaults(day.coin, day.gem);
    // Only the first fault is reported, and the throw discards the days already read. The number
    // of days is not checked here; DailyRewardManager compares it with kDays.
    if (!faults.empty()) throw ContentError(resource + ": " + reader.Where(element) + ": " + faults.front());
    rewards.dailyRewards.push_back(day);
  }
  return rewards;
}

}  // namespace tess
