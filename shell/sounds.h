// The game's sounds, synthesised by our own code when first played: short, soft effects and a few
// calm music loops, all in C major so that they sound well together. Made on first use and shared.
#pragma once
#include <vector>

#include "engine/audio_clip.h"

namespace tess {

struct GameSounds {
  eng::AudioClipPtr buttonClick, lineComplete, win, mistake, coin;
  eng::AudioClipPtr fill, cross, hint, unlock, flash;  // win is the reveal, coin the reward
  std::vector<eng::AudioClipPtr> music;  // three loops
};

const GameSounds& Sounds();

}  // namespace tess
