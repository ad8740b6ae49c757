// Owner of the game's music and effect sources.
#pragma once
#include "engine/behaviour.h"
#include "engine/ref.h"

namespace tess {

class SoundManager : public eng::Behaviour {
 public:
  static inline eng::Ref<SoundManager> instance;

  void Awake() override { instance = this; }
  void Play_button_Clip() {}  // connected later, with the audio sources
};

}  // namespace tess
