// Uniform random integers; seedable so tests and scripted runs repeat.
#pragma once
#include <cstdint>
#include <random>

namespace eng {

class Random {
 public:
  Random() : rng_(std::random_device{}()) {}
  explicit Random(uint64_t seed) : rng_(seed) {}
  void Seed(uint64_t seed) { rng_.seed(seed); }
  // Integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
  int Range(int minInclusive, int maxExclusive);

 private:
  std::mt19937_64 rng_;
};

}  // namespace eng
