// One day of the daily reward calendar: the coins and gems it hands out.
#pragma once
#include <cstdint>

namespace tess {

struct DailyReward {
  int32_t day = 0;  // read, not used: the position in the file decides the day
  int32_t coin = 0;
  int32_t gem = 0;
};

}  // namespace tess
