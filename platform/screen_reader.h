// What a screen reader hears of the game beyond its canvas: a screen's title as it opens, a
// finished row or column, the win. A phone speaks them through its accessibility service, the
// browser page through a live region; without a voice they go to the developer log.
#pragma once
#include <functional>
#include <string>

#include "engine/engine.h"

namespace plat {

class ScreenReader : public eng::Engine::ServiceBase {
 public:
  using Voice = std::function<void(const std::string& text)>;

  // The engine's; the first call installs one that writes to the log.
  static ScreenReader& Of(eng::Engine& engine);
  // Through the current engine's; nothing without an engine.
  static void Say(const std::string& text);

  // An empty text says nothing.
  void Announce(const std::string& text);
  // Where the texts go from now on; an empty voice sends them to the log again.
  void SetVoice(Voice voice) { voice_ = std::move(voice); }

 private:
  Voice voice_;
};

}  // namespace plat
