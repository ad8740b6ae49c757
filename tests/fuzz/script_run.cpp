// The script runner: a script the reader accepts is carried out against the game on a memory
// store, headless; it may fail its expectations but never crash. Scripts that would run for
// long (many frames, long waits) are cut off before they run.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/game_registry.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/memory_store.h"
#include "engine/script_driver.h"
#include "engine/ui_system.h"

namespace {
std::string g_dataDir;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  eng::Log::SetEchoLevel(eng::Log::Level::Error);
  // What the game writes (pictures, events) goes to a folder of the run's own.
  std::string tmpl = (std::filesystem::temp_directory_path() / "tess-fuzz-run-XXXXXX").string();
  if (!::mkdtemp(tmpl.data())) std::abort();
  g_dataDir = tmpl;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 4096) return 0;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  // The reader needs the game's words registered; an engine with the game does that.
  eng::MemoryStore store;
  auto engine = std::make_unique<eng::Engine>();
  engine->SetStore(&store);
  engine->SetDataDirectory(g_dataDir);
  tess::RegisterGame(*engine);
  std::vector<std::string> errors;
  auto script = eng::ScriptDriver::Parse(text, "fuzz.script", errors);
  if (!script) return 0;
  double frames = 0;
  for (const auto& c : script->commands) {
    if (c.op == eng::ScriptCommand::Op::Frames) frames += c.number;
    else if (c.op == eng::ScriptCommand::Op::Wait) frames += c.number * 60;
    else if (c.op == eng::ScriptCommand::Op::Screenshot) return 0;  // writes files
    else frames += 2;
  }
  if (frames > 600) return 0;
  eng::UiSystem& ui = eng::UiSystem::Install(*engine);
  (void)ui;
  engine->screen().width = 540;
  engine->screen().height = 960;
  engine->screen().safeW = 540;
  engine->screen().safeH = 960;
  if (!engine->Guard("loading the scene Game", [&] { engine->LoadSceneNow("Game"); })) return 0;
  eng::ScriptDriver driver(*engine);
  std::string failure;
  driver.Run(*script, failure);
  return 0;
}
