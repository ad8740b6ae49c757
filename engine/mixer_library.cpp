/*
 * Defines the mixer functions itself and forwards each to the real library, which is opened on the
 * first call. A forwarder asks Find for its function, which goes through MixerLibrary::Function to
 * Handle, where the library is loaded. Both the handle and each function pointer are kept in
 * static locals, so a failed lookup is kept as well as a successful one. The web build compiles
 * none of the forwarders.
 */
#include "engine/mixer_library.h"

#if !defined(__EMSCRIPTEN__)
#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <atomic>

namespace eng {

namespace {
constexpr const char* kLibrary = "libSDL2_mixer-2.0.so.0";
// Separate from the handle so that Loaded can answer without causing a load.
std::atomic<bool> loaded{false};

// Opened once and never closed: the mixer's audio thread runs its code until the process ends.
void* Handle() {
  // A static local's initializer runs once even if several threads arrive together.
  static void* const handle = [] {
    void* h = ::dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
    if (!h) {
      // dlerror clears its message when read, so it is called once and kept.
      const char* why = ::dlerror();
      SDL_SetError("cannot load %s: %s", kLibrary, why ? why : "not found");
    }
    loaded = h != nullptr;
    return h;
  }();
  return handle;
}

// The library's function with the type the header declares.
template <typename F>
F* Find(const char* name) {
  return reinterpret_cast<F*>(MixerLibrary::Function(name));
}
}  // namespace

void* MixerLibrary::Function(const char* name) {
  void* handle = Handle();
  if (!handle) return nullptr;
  // Searching through the handle finds the library's own function, not the forwarder of the same
  // name below, which would call itself.
  void* f = ::dlsym(handle, name);
  if (!f) SDL_SetError("%s has no %s", kLibrary, name);
  return f;
}

bool MixerLibrary::Loaded() { return loaded; }

}  // namespace eng

using eng::Find;

extern "C" {

int Mix_OpenAudio(int frequency, Uint16 format, int channels, int chunksize) {
  // decltype takes the signature from SDL's header, so the compiler checks the forwarded arguments
  // against it.
  static auto* const f = Find<decltype(Mix_OpenAudio)>("Mix_OpenAudio");
  return f ? f(frequency, format, channels, chunksize) : -1;
}
int Mix_OpenAudioDevice(int frequency, Uint16 format, int channels, int chunksize, const char* device,
                        int allowed_changes) {
  static auto* const f = Find<decltype(Mix_OpenAudioDevice)>("Mix_OpenAudioDevice");
  return f ? f(frequency, format, channels, chunksize, device, allowed_changes) : -1;
}
void Mix_CloseAudio(void) {
  static auto* const f = Find<decltype(Mix_CloseAudio)>("Mix_CloseAudio");
  if (f) f();
}
int Mix_AllocateChannels(int numchans) {
  static auto* const f = Find<decltype(Mix_AllocateChannels)>("Mix_AllocateChannels");
  // Without the library no channels exist, hence 0 rather than -1.
  return f ? f(numchans) : 0;
}
// The mixer does not copy mem, so the buffer must outlive the chunk.
Mix_Chunk* Mix_QuickLoad_RAW(Uint8* mem, Uint32 len) {
  static auto* const f = Find<decltype(Mix_QuickLoad_RAW)>("Mix_QuickLoad_RAW");
  return f ? f(mem, len) : nullptr;
}
void Mix_FreeChunk(Mix_Chunk* chunk) {
  static auto* const f = Find<decltype(Mix_FreeChunk)>("Mix_FreeChunk");
  if (f) f(chunk);
}
int Mix_PlayChannel(int channel, Mix_Chunk* chunk, int loops) {
  static auto* const f = Find<decltype(Mix_PlayChannel)>("Mix_PlayChannel");
  // -1 is the mixer's own answer when no channel could play the chunk.
  return f ? f(channel, chunk, loops) : -1;
}
int Mix_HaltChannel(int channel) {
  static auto* const f = Find<decltype(Mix_HaltChannel)>("Mix_HaltChannel");
  return f ? f(channel) : 0;
}
int Mix_Volume(int channel, int volume) {
  static auto* const f = Find<decltype(Mix_Volume)>("Mix_Volume");
  return f ? f(channel, volume) : 0;
}
int Mix_Playing(int channel) {
  static auto* const f = Find<decltype(Mix_Playing)>("Mix_Playing");
  // 0 reads as "not playing", so a caller waiting for silence does not hang.
  return f ? f(channel) : 0;
}

}  // extern "C"

#else

namespace eng {
// Here the mixer is linked in directly and there is nothing to look up by name.
void* MixerLibrary::Function(const char*) { return nullptr; }
bool MixerLibrary::Loaded() { return true; }  // linked into the page
}  // namespace eng

#endif
