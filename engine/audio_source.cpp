/*
 * Tracks one main voice by its id, with 0 for none, while one-shots are started and not tracked,
 * so Stop and ApplyVolume do not reach them.
 */
#include "engine/audio_source.h"

#include "engine/audio.h"

namespace eng {

void AudioSource::Play() {
  Audio& audio = Audio::Install(engine());
  audio.Stop(voice_);
  // A muted clip still runs at volume 0, so ApplyVolume can make it audible midway.
  voice_ = clip ? audio.Play(clip, mute ? 0 : volume, loop) : 0;
}

void AudioSource::Stop() {
  Audio::Install(engine()).Stop(voice_);
  voice_ = 0;
}

void AudioSource::PlayOneShot(const AudioClipPtr& oneShot, float volumeScale) {
  if (!oneShot || mute) return;
  Audio::Install(engine()).Play(oneShot, volume * volumeScale, false);
}

bool AudioSource::isPlaying() const { return voice_ && Audio::Install(engine()).IsPlaying(voice_); }

void AudioSource::ApplyVolume() { Audio::Install(engine()).SetVolume(voice_, mute ? 0 : volume); }

}  // namespace eng
