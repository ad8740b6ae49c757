// The daily rewards file "rewards": one `reward` per calendar day, in day order.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "services/daily_reward.h"

namespace eng {
class Resources;
}

namespace tess {

class DailyRewardsXMLReader {
 public:
  static constexpr const char* kResourceName = "rewards";
  static constexpr size_t kDays = 7;

  std::vector<DailyReward> dailyRewards;

  // None when the resource is missing; throws ContentError when it is malformed.
  static std::optional<DailyRewardsXMLReader> Load(const eng::Resources& resources);
  static DailyRewardsXMLReader FromText(std::string_view text, const std::string& resource = kResourceName);
};

}  // namespace tess
