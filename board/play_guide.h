// A guide through a board, such as the tutorials in the room above: the board asks it what a
// guided play changes, and the guide follows the marks through the session's move filter and
// observer. The board never calls the guide's own room.
#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "engine/behaviour.h"

namespace tess {

class PlayGuide : public eng::Behaviour {
 public:
  // The guide of the scene, if any; the screen flow wires it to the tutorials' controller.
  static inline std::function<PlayGuide*()> current;
  static PlayGuide* Current() { return current ? current() : nullptr; }

  // The current play is guided: it is not kept in the store and has no hint button.
  virtual bool Guiding() const = 0;
  // A puzzle of this mode folder ("Tutorials/") is about to be played.
  virtual void ModeChosen(std::string_view folder) = 0;
  // The board of `puzzleName` is built; true when the guide takes it over (the blocker stays).
  virtual bool BoardReady(const std::string& puzzleName) = 0;
  // A tool button was pressed; false when the guided step does not let it be chosen now.
  virtual bool ToolChosen(bool fill) = 0;

  static bool IsGuiding() {
    PlayGuide* g = Current();
    return g && g->Guiding();
  }
};

}  // namespace tess
