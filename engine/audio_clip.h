// A sound held in memory as 16-bit stereo samples at the mixer's rate; the game synthesises
// its own, so no decoder is needed.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng {

struct AudioClip {
  static constexpr int kRate = 44100;
  std::string name;
  std::vector<int16_t> samples;  // interleaved left, right
  double Seconds() const { return static_cast<double>(samples.size()) / 2 / kRate; }
};
using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace eng
