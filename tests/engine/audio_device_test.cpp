// The sound device rests (closes, so its thread stops waking) once nothing audible has played
// for a while, and comes back for the next sound with the loops that were going.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/audio.h"
#include "engine/engine.h"

namespace {

TEST(AudioDevice, RestsWhenQuietAndComesBackForTheNextSoundWithItsLoops) {
  eng::Log::SetEchoLevel(eng::Log::Level::Error);
  eng::Engine engine;
  eng::Audio& audio = eng::Audio::Install(engine);
  if (audio.Silent()) GTEST_SKIP() << "no audio device, not even SDL's dummy one";
  double now = 100;
  audio.realSeconds = [&] { return now; };
  const double quiet = audio.quietSeconds;
  auto blip = eng::AudioClip::FromSamples("blip", std::vector<int16_t>(4410, 0));   // 0.1 s
  auto music = eng::AudioClip::FromSamples("music", std::vector<int16_t>(44100, 0));  // 1 s
  auto rested = [&] {
    now += quiet;
    return audio.RestWhenQuiet() < 0 && !audio.DeviceOpen();
  };

  audio.Wake();  // a press: the quiet time starts again
  ASSERT_TRUE(audio.DeviceOpen());
  EXPECT_DOUBLE_EQ(audio.RestWhenQuiet(), quiet);
  EXPECT_TRUE(rested());

  // A one-shot opens it again and holds it for its own length and the quiet time after.
  const int blipVoice = audio.Play(blip, 1, false);
  EXPECT_NE(blipVoice, 0);
  EXPECT_TRUE(audio.DeviceOpen());
  EXPECT_TRUE(audio.IsPlaying(blipVoice));
  EXPECT_NEAR(audio.RestWhenQuiet(), quiet + 0.1, 1e-9);
  now += 0.1;
  EXPECT_TRUE(rested());
  EXPECT_FALSE(audio.IsPlaying(blipVoice));

  // Music switched off (a loop at volume 0) lets it rest; turned up, it plays on at once.
  const int musicVoice = audio.Play(music, 0, true);
  EXPECT_TRUE(rested());
  EXPECT_TRUE(audio.IsPlaying(musicVoice)) << "a loop goes on while the device rests";
  audio.SetVolume(musicVoice, 1);
  EXPECT_TRUE(audio.DeviceOpen());
  EXPECT_TRUE(audio.IsPlaying(musicVoice));
  now += 10 * quiet;
  EXPECT_LT(audio.RestWhenQuiet(), 0) << "music playing keeps the device";
  EXPECT_TRUE(audio.DeviceOpen());
  audio.SetVolume(musicVoice, 0);
  EXPECT_TRUE(rested());

  // Stopped while resting, the loop does not come back with the next sound.
  audio.Stop(musicVoice);
  EXPECT_NE(audio.Play(blip, 1, false), 0);
  EXPECT_FALSE(audio.IsPlaying(musicVoice));
  EXPECT_EQ(audio.History().size(), 3u);
}

}  // namespace
