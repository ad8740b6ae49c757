// Cost of an empty frame with 2,000 objects (core loop, and with the UI, which keeps its layout
// and draw list while nothing changes), of a frame in which one of them changes, and
// of 10,000 store writes with SQLite's FULL sync in a temporary folder.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/sqlite_store.h"
#include "engine/ui_components.h"
#include "engine/ui_system.h"

namespace {

namespace fs = std::filesystem;

class Idle : public eng::Behaviour {
 public:
  void Update() override {}
};

// A canvas holding 2,000 objects: rows of 48 boxes, each with an image (and an idle behaviour).
void BuildObjects(eng::Engine& engine, bool behaviours = false) {
  eng::Object* canvas = engine.CreateRoot("Canvas");
  canvas->AddComponent<eng::Canvas>();
  int made = 1;
  for (int r = 0; made < 2000; ++r) {
    eng::Object* row = canvas->CreateChild("Row (" + std::to_string(r) + ")");
    ++made;
    for (int c = 0; c < 48 && made < 2000; ++c, ++made) {
      eng::Object* cell = row->CreateChild("Cell (" + std::to_string(c) + ")");
      cell->rect.Place({0, 0}, {c * 20.0f, r * 20.0f}, {18, 18});
      cell->AddComponent<eng::Image>();
      if (behaviours) cell->AddComponent<Idle>();
    }
  }
}

void BM_EmptyFrame2000Objects(benchmark::State& state) {
  eng::Engine engine;
  BuildObjects(engine);
  engine.RunFrames(2);
  for (auto _ : state) engine.Tick();
  state.SetLabel("engine loop only");
}
BENCHMARK(BM_EmptyFrame2000Objects)->Unit(benchmark::kMicrosecond);

void BM_EmptyFrame2000IdleBehaviours(benchmark::State& state) {
  eng::Engine engine;
  BuildObjects(engine, true);
  engine.RunFrames(2);
  for (auto _ : state) engine.Tick();
  state.SetLabel("engine loop, an empty Update on every object");
}
BENCHMARK(BM_EmptyFrame2000IdleBehaviours)->Unit(benchmark::kMicrosecond);

void BM_EmptyFrame2000ObjectsWithLayout(benchmark::State& state) {
  eng::Engine engine;
  engine.screen().width = 540;
  engine.screen().height = 960;
  eng::UiSystem::Install(engine);
  BuildObjects(engine);
  engine.RunFrames(2);
  for (auto _ : state) engine.Tick();
  state.SetLabel("layout and draw list, no pixels");
}
BENCHMARK(BM_EmptyFrame2000ObjectsWithLayout)->Unit(benchmark::kMicrosecond);

// The same scene with one box's colour changing every frame: the whole layout and draw list
// are built again, which is what an idle frame no longer pays.
void BM_Frame2000ObjectsOneChange(benchmark::State& state) {
  eng::Engine engine;
  engine.screen().width = 540;
  engine.screen().height = 960;
  eng::UiSystem::Install(engine);
  BuildObjects(engine);
  engine.RunFrames(2);
  eng::Image* image = engine.Find("Canvas/Row (3)/Cell (7)")->GetComponent<eng::Image>();
  bool dark = false;
  for (auto _ : state) {
    image->color = dark ? eng::Color::Black() : eng::Color::White();
    dark = !dark;
    engine.Tick();
  }
  state.SetLabel("layout and draw list built again every frame");
}
BENCHMARK(BM_Frame2000ObjectsOneChange)->Unit(benchmark::kMicrosecond);

void BM_StoreWrites10000(benchmark::State& state) {
  eng::Log::SetEchoLevel(eng::Log::Level::Error);
  std::string tmpl = (fs::temp_directory_path() / "tess-bench-XXXXXX").string();
  if (!::mkdtemp(tmpl.data())) {
    state.SkipWithError("no temporary folder");
    return;
  }
  {
    auto store = eng::SqliteStore::Open(tmpl + "/prefs.sqlite");
    if (!store) {
      state.SkipWithError("no store");
      return;
    }
    int32_t n = 0;
    for (auto _ : state)
      for (int i = 0; i < 10000; ++i, ++n) store->SetInt("key_" + std::to_string(i % 500), n);
    state.SetItemsProcessed(state.iterations() * 10000);
  }
  std::error_code ec;
  fs::remove_all(tmpl, ec);
  state.SetLabel("10,000 writes, each committed with synchronous=FULL");
}
BENCHMARK(BM_StoreWrites10000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
