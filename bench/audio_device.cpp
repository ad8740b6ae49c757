// What the first sound after a long idle pays: the sound device opened again from rest (on
// the press that precedes it), beside a sound started on a device that stayed open. Run with
// the machine's own driver, or SDL_AUDIODRIVER=dummy where there is no sound card.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "engine/audio.h"
#include "engine/engine.h"
#include "engine/log.h"

namespace {

void BM_SoundAfterRest(benchmark::State& state) {
  eng::Log::SetEchoLevel(eng::Log::Level::Error);
  eng::Engine engine;
  eng::Audio& audio = eng::Audio::Install(engine);
  if (audio.Silent()) {
    state.SkipWithError("no audio device");
    return;
  }
  double now = 0;
  audio.realSeconds = [&] { return now; };
  auto blip = eng::AudioClip::FromSamples("blip", std::vector<int16_t>(441, 0));
  const bool rest = state.range(0) != 0;
  for (auto _ : state) {
    state.PauseTiming();
    audio.StopAll();
    now += 1000;
    if (rest) audio.RestWhenQuiet();
    state.ResumeTiming();
    audio.Wake();
    benchmark::DoNotOptimize(audio.Play(blip, 1, false));
  }
  state.SetLabel(rest ? "device opened again from rest" : "device open");
}
BENCHMARK(BM_SoundAfterRest)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace
