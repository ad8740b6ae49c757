// The mixer is loaded by the first sound device that opens, not by the program's start: a silent
// run never maps it, and a device still opens through it and plays.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/engine.h"
#include "engine/mixer_library.h"

namespace {

bool MixerMapped() {
  std::ifstream maps("/proc/self/maps");
  std::string line;
  while (std::getline(maps, line))
    if (line.find("libSDL2_mixer") != std::string::npos) return true;
  return false;
}

TEST(MixerLibrary, LoadedByTheFirstDeviceNotByTheStart) {
  auto clip = eng::AudioClip::FromSamples("blip", std::vector<int16_t>(441, 0));
  // Run alone (as the suite runs each test) nothing has opened a device before.
  if (!eng::MixerLibrary::Loaded()) {
    EXPECT_FALSE(MixerMapped());
    eng::Engine engine;
    eng::Audio& silent = eng::Audio::Install(engine, eng::Audio::Backend::Silent);
    EXPECT_NE(silent.Play(clip, 1, false), 0);
    EXPECT_FALSE(eng::MixerLibrary::Loaded());
    EXPECT_FALSE(MixerMapped());
  }
  eng::Engine engine;
  eng::Audio& audio = eng::Audio::Install(engine);  // SDL's dummy driver in the tests
  ASSERT_FALSE(audio.Silent());
  EXPECT_TRUE(eng::MixerLibrary::Loaded());
  EXPECT_TRUE(MixerMapped());
  const int voice = audio.Play(clip, 1, true);
  EXPECT_NE(voice, 0);
  EXPECT_TRUE(audio.IsPlaying(voice));
  audio.Stop(voice);
  EXPECT_FALSE(audio.IsPlaying(voice));
}

}  // namespace
