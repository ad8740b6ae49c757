// The only scene of a second instance on a data directory another one is playing: it says so
// and writes nothing; closing the window ends the process.
#pragma once
#include <string>

#include "engine/behaviour.h"
#include "engine/engine.h"

namespace tess {

class AlreadyRunningScene : public eng::Behaviour {
 public:
  static constexpr const char* kName = "AlreadyRunning";
  static constexpr const char* kTitle = "Already running";

  // What the notice says: the game is open elsewhere with the progress in `dataDirectory`.
  static std::string Message(const std::string& dataDirectory);

  void Start() override;
  // Registers the scene (and the notice's template) for `dataDirectory`.
  static void Register(eng::Engine& engine, const std::string& dataDirectory);

 private:
  std::string dataDirectory_;
};

}  // namespace tess
