#include "engine/audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "engine/log.h"

namespace eng {

namespace {
// The mixer mixes in the clips' own format, which no device may change (the clips are handed to
// it raw): SDL converts the mix for a device that wants another rate or stereo.
bool OpenDevice() {
  return Mix_OpenAudioDevice(AudioClip::kRate, AUDIO_S16SYS, AudioClip::kChannels, 1024, nullptr, 0) == 0;
}
bool OpenMixer() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  if (OpenDevice()) return true;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  return false;
}
int MixVolume(float v) {
  if (!(v > 0)) return 0;  // also NaN
  return static_cast<int>(std::min(v, 1.0f) * MIX_MAX_VOLUME + 0.5f);
}
}  // namespace

// The backend counts only on the first call; later calls return the existing service whatever they
// ask for.
Audio& Audio::Install(Engine& engine, Backend backend) {
  if (auto* existing = engine.GetService<Audio>()) return *existing;
  return engine.AddService(std::make_unique<Audio>(engine, backend));
}

Audio::Audio(Engine& engine, Backend backend) : engine_(engine) {
#ifdef __EMSCRIPTEN__
  quietSeconds = std::numeric_limits<double>::infinity();
#endif
  if (backend == Backend::Silent) return;
  mixerOpen_ = OpenMixer();
  if (!mixerOpen_) {
    // No sound card (ALSA without a device): the dummy driver keeps timing and mixing real.
    Log::Warning(std::string("audio device: ") + Mix_GetError() + "; using the dummy driver");
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    mixerOpen_ = OpenMixer();
    if (!mixerOpen_) Log::Warning("audio: silent");
  }
  subsystem_ = mixerOpen_;
  deviceOpen_ = mixerOpen_;
  if (mixerOpen_) Mix_AllocateChannels(32);
}

Audio::~Audio() {
  if (deviceOpen_) {
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
  }
  // Chunks may be freed after the device closed; they only point into the clips.
  for (auto& [k, v] : chunks_) Mix_FreeChunk(static_cast<Mix_Chunk*>(v.second));
  if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

double Audio::Now() const {
  if (realSeconds) return realSeconds();
  return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

bool Audio::AudibleLoop() const {
  return std::any_of(voices_.begin(), voices_.end(),
                     [](auto& kv) { return kv.second.loop && MixVolume(kv.second.volume) > 0; });
}

void Audio::Rest() {
  Mix_HaltChannel(-1);
  Mix_CloseAudio();
  deviceOpen_ = false;
  // One-shots have ended; loops keep their voice and start again when the device comes back.
  std::erase_if(voices_, [](auto& kv) { return !kv.second.loop; });
  for (auto& [id, v] : voices_) v.channel = -1;
}

void Audio::Wake() {
  if (!mixerOpen_) return;
  quietFrom_ = std::max(quietFrom_, Now());
  if (deviceOpen_) return;
  if (!OpenDevice()) {
    Log::Warning(std::string("audio: the device did not open again (") + Mix_GetError() + "); silent");
    mixerOpen_ = false;
    return;
  }
  deviceOpen_ = true;
  Mix_AllocateChannels(32);
  for (auto& [id, v] : voices_) {
    auto* chunk = static_cast<Mix_Chunk*>(ChunkFor(v.clip));
    v.channel = chunk ? Mix_PlayChannel(-1, chunk, -1) : -1;
    if (v.channel >= 0) Mix_Volume(v.channel, MixVolume(v.volume));
  }
}

double Audio::RestWhenQuiet() {
  if (!deviceOpen_ || !(quietSeconds < std::numeric_limits<double>::infinity()) || AudibleLoop()) return -1;
  const double left = quietFrom_ + quietSeconds - Now();
  if (left > 0) return left;
  Rest();
  return -1;
}

void* Audio::ChunkFor(const AudioClipPtr& clip) {
  for (auto it = chunks_.begin(); it != chunks_.end();) {  // clips that are gone
    if (it->second.first.expired()) {
      Mix_FreeChunk(static_cast<Mix_Chunk*>(it->second.second));
      it = chunks_.erase(it);
    } else {
      ++it;
    }
  }
  auto it = chunks_.find(clip.get());
  if (it != chunks_.end()) return it->second.second;
  // The chunk points into the clip's samples; the voice keeps the clip alive while it plays.
  const std::vector<int16_t>& samples = clip->Samples();
  Mix_Chunk* chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(const_cast<int16_t*>(samples.data())),
                                       static_cast<Uint32>(samples.size() * sizeof(int16_t)));
  chunks_[clip.get()] = {clip, chunk};
  return chunk;
}

int Audio::Play(const AudioClipPtr& clip, float volume, bool loop) {
  if (!clip || clip->Empty()) return 0;
  history_.push_back(clip->name);
  if (history_.size() > 1000) history_.erase(history_.begin(), history_.begin() + 500);
  Voice v;
  v.clip = clip;
  v.loop = loop;
  v.volume = volume;
  v.endsAt = engine_.Time() + clip->Seconds();
  if (mixerOpen_) Wake();
  if (mixerOpen_) {
    if (!loop && MixVolume(volume) > 0) quietFrom_ = std::max(quietFrom_, Now() + clip->Seconds());
    auto* chunk = static_cast<Mix_Chunk*>(ChunkFor(clip));
    if (!chunk) return 0;
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0) return 0;  // every channel busy: this one-shot is dropped
    Mix_Volume(channel, MixVolume(volume));
    // A channel reused by a new sound ends the voice that had it.
    std::erase_if(voices_, [&](auto& kv) { return kv.second.channel == channel; });
    v.channel = channel;
  }
  int id = nextVoice_++;
  voices_[id] = std::move(v);
  if (!mixerOpen_)
    std::erase_if(voices_, [&](auto& kv) { return !kv.second.loop && kv.second.endsAt < engine_.Time(); });
  return id;
}

void Audio::Stop(int voice) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  if (deviceOpen_ && it->second.channel >= 0) Mix_HaltChannel(it->second.channel);
  voices_.erase(it);
}

void Audio::SetVolume(int voice, float volume) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  const bool wasAudible = MixVolume(it->second.volume) > 0;
  it->second.volume = volume;
  if (!mixerOpen_) return;
  // A loop turned down starts the quiet time; one turned up needs the device back.
  if (wasAudible && MixVolume(volume) == 0) quietFrom_ = std::max(quietFrom_, Now());
  if (!deviceOpen_ && it->second.loop && MixVolume(volume) > 0) Wake();
  else if (deviceOpen_ && it->second.channel >= 0) Mix_Volume(it->second.channel, MixVolume(volume));
}

bool Audio::IsPlaying(int voice) const {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return false;
  if (mixerOpen_ && deviceOpen_) return it->second.channel >= 0 && Mix_Playing(it->second.channel) != 0;
  // A resting device keeps only loops, which play on when it wakes.
  if (mixerOpen_) return it->second.loop;
  return it->second.loop || engine_.Time() < it->second.endsAt;
}

void Audio::StopAll() {
  if (deviceOpen_) Mix_HaltChannel(-1);
  voices_.clear();
}

}  // namespace eng
