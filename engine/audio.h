// Sound output: voices playing clips through SDL2_mixer, or a silent backend that keeps the same
// bookkeeping (headless runs, tests, machines without a sound device).
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio_clip.h"
#include "engine/engine.h"

namespace eng {

class Audio : public Engine::ServiceBase {
 public:
  enum class Backend { Auto, Silent };
  // The engine's audio, created on first call. Auto opens the sound device, falls back to SDL's
  // dummy driver and then to silence; it never fails.
  static Audio& Install(Engine& engine, Backend backend = Backend::Auto);
  Audio(Engine& engine, Backend backend);
  ~Audio() override;

  bool Silent() const { return !mixerOpen_; }
  // The device rests (is closed, so its thread stops waking) once nothing audible has played
  // for this long: no one-shot sounding, no loop above volume 0. Never on the web page, whose
  // audio may only start again from a player's gesture.
  double quietSeconds = 3;
  // Real time in seconds for the rest; the window's clock unless a test sets its own.
  std::function<double()> realSeconds;
  // Brings a resting device back; the window calls it on every press, so the sound the press
  // may start finds the device open. Loops that were going (music at volume 0) go on again.
  void Wake();
  // Rests the device when it has been quiet long enough. Returns the seconds until it would
  // rest, or -1 when it rests already, there is none, or something audible plays on.
  double RestWhenQuiet();
  bool DeviceOpen() const { return deviceOpen_; }
  // Starts a clip; returns a voice id (0 when nothing could play). One-shots overlap freely.
  int Play(const AudioClipPtr& clip, float volume, bool loop);
  void Stop(int voice);
  void SetVolume(int voice, float volume);
  bool IsPlaying(int voice) const;
  void StopAll();
  // Names of the clips started, oldest first (tests, the log of a headless run).
  const std::vector<std::string>& History() const { return history_; }

 private:
  struct Voice {
    AudioClipPtr clip;
    int channel = -1;
    bool loop = false;
    float volume = 1;
    double endsAt = 0;  // engine time, silent backend
  };
  void* ChunkFor(const AudioClipPtr& clip);
  double Now() const;
  bool AudibleLoop() const;
  void Rest();

  Engine& engine_;
  bool mixerOpen_ = false;   // a device (or SDL's dummy one) could be opened
  bool deviceOpen_ = false;  // it is open now
  bool subsystem_ = false;   // SDL's audio is ours to quit
  double quietFrom_ = 0;     // real seconds: the last audible sound ends here
  int nextVoice_ = 1;
  std::map<int, Voice> voices_;
  std::map<const AudioClip*, std::pair<std::weak_ptr<const AudioClip>, void*>> chunks_;
  std::vector<std::string> history_;
};

}  // namespace eng
