// The game's sounds, synthesised at start-up by our own code: short effects and a few calm
// music loops. Made on first use and shared.
#pragma once
#include <vector>

#include "engine/audio_clip.h"

namespace tess {

struct GameSounds {
  eng::AudioClipPtr buttonClick, lineComplete, win, mistake, coin;
  std::vector<eng::AudioClipPtr> music;  // three loops
};

const GameSounds& Sounds();

}  // namespace tess
