// The new player's wallet from the reward constants file.
#pragma once
#include <cstdint>

namespace tess {

struct Starting_Currency {
  int32_t stars = 0;
  int32_t coin = 0;
  int32_t gem = 0;
};

}  // namespace tess
