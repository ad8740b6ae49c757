// Drawing a name that changes every frame, from a tile-sized name to one of 10 MiB: the cost
// should stay that of a boxful of text, whatever the name's length.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/engine.h"
#include "engine/ui_components.h"
#include "engine/ui_system.h"

static void BM_DrawLongName(benchmark::State& state) {
  eng::Engine engine;
  eng::UiSystem& ui = eng::UiSystem::Install(engine);
  engine.screen().width = 540;
  engine.screen().height = 960;
  eng::Object* canvas = engine.CreateRoot("Canvas");
  canvas->AddComponent<eng::Canvas>();
  eng::Object* o = canvas->CreateChild("name");
  o->rect.anchorMin = o->rect.anchorMax = o->rect.pivot = {0, 0};
  o->rect.sizeDelta = {800, 120};
  auto* t = o->AddComponent<eng::Text>();
  t->wrap = false;
  t->fontSize = 60;
  std::string names[2] = {std::string(static_cast<size_t>(state.range(0)), 'a'),
                          std::string(static_cast<size_t>(state.range(0)), 'b')};
  int i = 0;
  for (auto _ : state) {
    t->text = names[i++ & 1];  // a new text each frame, so nothing comes from the caches
    benchmark::DoNotOptimize(ui.RenderImage(3));
  }
}
BENCHMARK(BM_DrawLongName)->Arg(32)->Arg(64 << 10)->Arg(10 << 20)->Unit(benchmark::kMillisecond);
