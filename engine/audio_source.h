// A component that plays clips: one main clip (music, looped or not) and overlapping one-shots.
#pragma once
#include "engine/audio_clip.h"
#include "engine/component.h"

namespace eng {

class AudioSource : public Component {
 public:
  AudioClipPtr clip;
  float volume = 1;
  bool loop = false;
  bool mute = false;

  void Play();  // restarts the main clip
  void Stop();
  void PlayOneShot(const AudioClipPtr& oneShot, float volumeScale = 1);
  bool isPlaying() const;
  // Applies a changed volume or mute to the clip that is playing.
  void ApplyVolume();

 private:
  int voice_ = 0;
};

}  // namespace eng
