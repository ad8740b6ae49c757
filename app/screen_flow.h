// Where the rooms meet: each lower room offers a hook for a call it must make upwards (open
// the shop, is the menu up, the board's shop button, the wallet's starting amounts), and the
// game wires every hook here, once per scene.
#pragma once

namespace tess {

struct ScreenFlow {
  static void Wire();
};

}  // namespace tess
