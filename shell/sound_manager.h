// Owner of the game's two audio sources, music and effects: a random music track at start and
// on every puzzle, the stored switches as volumes, and one operation per sound effect. Tests
// override the operations to count what is played.
#pragma once
#include <vector>

#include "engine/audio_clip.h"
#include "engine/audio_source.h"
#include "engine/behaviour.h"
#include "engine/ref.h"

namespace tess {

class SoundManager : public eng::Behaviour {
 public:
  static inline eng::Ref<SoundManager> instance;

  eng::Ref<eng::AudioSource> bgMusic_asrc;
  eng::Ref<eng::AudioSource> asrc;  // taken from this object at start
  std::vector<eng::AudioClipPtr> bgMusicClips;
  eng::AudioClipPtr flash_Clip, button_Clip, puzzleReveal_Clip, hint_Clip, reward_Clip, place_X_Clip, place_BOX_Clip,
      row_Column_Complete_Clip, unlock_Clip;

  void Awake() override { instance = this; }
  void Start() override;

  // A new track chosen uniformly from bgMusicClips (the current one included); none when the
  // list is empty.
  virtual void ChangeBGMusic();
  virtual void Play_button_Clip() { PlayEffect(button_Clip); }
  virtual void Play_UNLOCK_Clip() { PlayEffect(unlock_Clip); }
  virtual void Play_Place_BOX_Clip() { PlayEffect(place_BOX_Clip); }
  virtual void Play_Place_X_Clip() { PlayEffect(place_X_Clip); }
  virtual void Play_RowColumnComplete_Clip() { PlayEffect(row_Column_Complete_Clip); }
  virtual void Play_reward_Clip() { PlayEffect(reward_Clip); }
  virtual void Play_hint_Clip() { PlayEffect(hint_Clip); }
  virtual void Play_puzzleReveal_Clip() { PlayEffect(puzzleReveal_Clip); }
  virtual void Play_flash_Clip() { PlayEffect(flash_Clip); }

  // A stored switch (1 on, anything else off) as a volume: 1 or 0.
  static float VolumeOf(int status) { return status == 1 ? 1.0f : 0.0f; }
  void SetMusicVolume(float volume);
  void SetEffectsVolume(float volume);
  float MusicVolume() const;
  float EffectsVolume() const;

 private:
  void PlayEffect(const eng::AudioClipPtr& clip);
};

}  // namespace tess
