// SDL2_mixer, loaded when the audio first calls it instead of when the program starts: a run
// that never opens a sound device (headless runs, tests, the content tools) does not map the
// mixer and the dozen decoder libraries it brings (2.4 MB resident). The mixer functions the
// audio calls are defined in mixer_library.cpp and forward to the loaded library; a call the
// library cannot answer fails as the mixer's own failure would. The web build links it as is.
#pragma once

namespace eng {

class MixerLibrary {
 public:
  // The library's function of that name, loading the library on the first call; nullptr when
  // either is missing (SDL's error then says why).
  static void* Function(const char* name);
  // Whether the library was loaded (by a call of the audio) in this process.
  static bool Loaded();
};

}  // namespace eng
