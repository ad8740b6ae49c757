// A sound held in memory as 16-bit mono samples at the mixer's rate, the format the mixer is
// opened in (every sound of the game is mono: a stereo copy took twice the memory for the same
// sound); the game synthesises its own, so no decoder is needed. A clip may be made on first
// use: its length is known up front, so a silent mixer (headless runs, tests) never pays for
// the samples.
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
  static constexpr int kChannels = 1;
  using Synth = std::function<std::vector<int16_t>()>;

  std::string name;

  static std::shared_ptr<AudioClip> FromSamples(std::string clipName, std::vector<int16_t> samples) {
    auto c = std::make_shared<AudioClip>();
    c->name = std::move(clipName);
    c->frames_ = samples.size();
    c->samples_ = std::move(samples);
    c->made_ = true;
    return c;
  }
  // `frames` samples that `synth` makes when they are first needed; what it makes is cut
  // or padded to that length, so the clip's length never changes once it is known.
  static std::shared_ptr<AudioClip> Lazy(std::string clipName, size_t frames, Synth synth) {
    auto c = std::make_shared<AudioClip>();
    c->name = std::move(clipName);
    c->frames_ = frames;
    c->synth_ = std::move(synth);
    return c;
  }

  // One sample a frame; made on the first call for a lazy clip (the game runs on one thread).
  const std::vector<int16_t>& Samples() const {
    if (!made_) {
      made_ = true;
      if (synth_) samples_ = synth_();
      samples_.resize(frames_, 0);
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
