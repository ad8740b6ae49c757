/*
 * Texts flow from the static Say through Of, which creates the engine's reader on demand, to
 * Announce, which picks the voice or the log afresh for each text.
 */
#include "platform/screen_reader.h"

#include <memory>

#include "engine/log.h"

namespace plat {

ScreenReader& ScreenReader::Of(eng::Engine& engine) {
  if (auto* reader = engine.GetService<ScreenReader>()) return *reader;
  return engine.AddService(std::make_unique<ScreenReader>());
}

void ScreenReader::Say(const std::string& text) {
  if (!eng::Engine::HasCurrent()) return;
  Of(eng::Engine::Current()).Announce(text);
}

void ScreenReader::Announce(const std::string& text) {
  if (text.empty()) return;
  if (voice_)
    voice_(text);
  else
    eng::Log::Info("spoken: " + text);
}

}  // namespace plat
