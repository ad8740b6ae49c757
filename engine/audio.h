// Sound output: voices playing clips through SDL2_mixer, or a silent backend that keeps the same
// bookkeeping (headless runs, tests, machines without a sound device).
#pragma once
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
    double endsAt = 0;  // engine time, silent backend
  };
  void* ChunkFor(const AudioClipPtr& clip);

  Engine& engine_;
  bool mixerOpen_ = false;
  int nextVoice_ = 1;
  std::map<int, Voice> voices_;
  std::map<const AudioClip*, std::pair<std::weak_ptr<const AudioClip>, void*>> chunks_;
  std::vector<std::string> history_;
};

}  // namespace eng
