/*
 * Drives two audio sources, one for music and one for effects, using their volumes as the on and
 * off switches. Start finds the effects source, picks a track and then sets both volumes from the
 * store; later changes come through the setters, which do not write to the store. With a source
 * missing, its setter does nothing and its volume reads as 0.
 */
#include "shell/sound_manager.h"

#include "engine/engine.h"
#include "engine/key_value_store.h"
#include "engine/random.h"
#include "progress/keys/progress_keys.h"

namespace tess {

void SoundManager::Start() {
  // A source assigned beforehand is kept.
  if (!asrc) asrc = gameObject()->GetComponent<eng::AudioSource>();
  ChangeBGMusic();
  eng::KeyValueStore& store = engine().store();
  SetMusicVolume(VolumeOf(store.GetInt(ProgressKeys::music_status, 1)));
  SetEffectsVolume(VolumeOf(store.GetInt(ProgressKeys::sfx_status, 1)));
}

void SoundManager::ChangeBGMusic() {
  eng::AudioSource* music = bgMusic_asrc.Get();
  if (!music) return;
  music->Stop();
  // A scene without tracks stays silent rather than picking from nothing.
  if (bgMusicClips.empty()) return;
  // The upper bound has to be exclusive: with three tracks, Range(0, 3) may give 0, 1 or 2.
  const int pick = engine().random().Range(0, static_cast<int>(bgMusicClips.size()));
  music->clip = bgMusicClips[static_cast<size_t>(pick)];
  music->Play();
}

void SoundManager::SetMusicVolume(float volume) {
  if (eng::AudioSource* music = bgMusic_asrc.Get()) {
    music->volume = volume;
    music->ApplyVolume();
  }
}

void SoundManager::SetEffectsVolume(float volume) {
  if (eng::AudioSource* effects = asrc.Get()) {
    effects->volume = volume;
    effects->ApplyVolume();
  }
}

float SoundManager::MusicVolume() const {
  const eng::AudioSource* music = bgMusic_asrc.Get();
  return music ? music->volume : 0;
}

float SoundManager::EffectsVolume() const {
  const eng::AudioSource* effects = asrc.Get();
  return effects ? effects->volume : 0;
}

void SoundManager::PlayEffect(const eng::AudioClipPtr& clip) {
  // Silent (volume 0) one-shots are not started at all.
  eng::AudioSource* effects = asrc.Get();
  if (effects && clip && effects->volume > 0) effects->PlayOneShot(clip, 1);
}

}  // namespace tess
