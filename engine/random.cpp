/*
 * Draws integers from a half-open range; the standard distribution includes both ends, hence the
 * minus one.
 */
#include "engine/random.h"

namespace eng {

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  std::uniform_int_distribution<int> dist(minInclusive, maxExclusive - 1);
  return dist(rng_);
}

}  // namespace eng
