// Owner of the game's music and effect sources. The clips are connected later, with the audio
// sources; until then each call is a no-op that tests can observe by overriding.
#pragma once
#include "engine/behaviour.h"
#include "engine/ref.h"

namespace tess {

class SoundManager : public eng::Behaviour {
 public:
  static inline eng::Ref<SoundManager> instance;

  void Awake() override { instance = this; }
  virtual void Play_button_Clip() {}
  virtual void Play_UNLOCK_Clip() {}
  virtual void Play_Place_BOX_Clip() {}
  virtual void Play_Place_X_Clip() {}
  virtual void Play_RowColumnComplete_Clip() {}
  virtual void Play_reward_Clip() {}
  virtual void Play_hint_Clip() {}
  virtual void ChangeBGMusic() {}
  virtual void Play_puzzleReveal_Clip() {}
};

}  // namespace tess
