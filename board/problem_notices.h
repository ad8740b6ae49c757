// Tells the player, once per run, what stops the game from working as it should: progress not
// being saved (and why), a damaged store moved aside (and how much of it was kept), missing
// reward constants, no puzzle sets. The log says it too.
#pragma once
#include "engine/behaviour.h"

namespace tess {

class ProblemNotices : public eng::Behaviour {
 public:
  // Checked on every frame, so a disk that fills during play is reported when it happens; the
  // first check runs after every controller has started, so the notice opens over the menu.
  void Update() override;
};

}  // namespace tess
