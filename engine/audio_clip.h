// A sound held in memory as 16-bit stereo samples at the mixer's rate; the game synthesises
// its own, so no decoder is needed. A clip may be made on first use: its length is known up
// front, so a silent mixer (headless runs, tests) never pays for the samples.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class AudioClip {
 public:
  static constexpr int kRate = 44100;
  using Synth = std::function<std::vector<int16_t>()>;

  std::string name;

  static std::shared_ptr<AudioClip> FromSamples(std::string clipName, std::vector<int16_t> interleaved) {
    auto c = std::make_shared<AudioClip>();
    c->name = std::move(clipName);
    c->frames_ = interleaved.size() / 2;
    c->samples_ = std::move(interleaved);
    c->made_ = true;
    return c;
  }
  // `frames` stereo frames that `synth` makes when they are first needed; what it makes is cut
  // or padded to that length, so the clip's length never changes once it is known.
  static std::shared_ptr<AudioClip> Lazy(std::string clipName, size_t frames, Synth synth) {
    auto c = std::make_shared<AudioClip>();
    c->name = std::move(clipName);
    c->frames_ = frames;
    c->synth_ = std::move(synth);
    return c;
  }

  // Interleaved left, right; made on the first call for a lazy clip (the game runs on one thread).
  const std::vector<int16_t>& Samples() const {
    if (!made_) {
      made_ = true;
      if (synth_) samples_ = synth_();
      samples_.resize(frames_ * 2, 0);
      synth_ = nullptr;
    }
    return samples_;
  }
  bool Made() const { return made_; }
  bool Empty() const { return frames_ == 0; }
  double Seconds() const { return static_cast<double>(frames_) / kRate; }

 private:
  size_t frames_ = 0;
  mutable bool made_ = false;
  mutable Synth synth_;
  mutable std::vector<int16_t> samples_;
};
using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace eng
