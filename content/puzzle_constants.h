// One row of the reward constants: price, rewards and stars for a (size, difficulty) pair.
#pragma once
#include <cstdint>
#include <string>

namespace tess {

struct PuzzleConstants {
  int32_t size = 0;
  int32_t difficulty = 0;
  int32_t unlock_cost = 0;
  std::string first_reward;
  int32_t first_amount = 0;
  std::string second_reward;
  int32_t second_amount = 0;
  int32_t stars_to_be_Rewarded = 0;  // attribute "stars"
};

}  // namespace tess
