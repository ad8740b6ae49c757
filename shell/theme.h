// The game's theme: the stored choice (Light, Dark, or as the system says) turned into the
// palette every screen is drawn in.
#pragma once
#include <functional>
#include <optional>

#include "engine/engine.h"
#include "engine/key_value_store.h"

namespace tess {

class Theme {
 public:
  enum class Choice { Light = 0, Dark = 1, System = 2 };
  // The stored choice; a value no version wrote reads as Light.
  static Choice Stored(eng::KeyValueStore& store);
  static Choice Next(Choice c) { return static_cast<Choice>((static_cast<int>(c) + 1) % 3); }
  // "Light", "Dark", "As the system".
  static const char* Name(Choice c);
  // Dark when chosen, or chosen as the system and the system says dark; Light otherwise.
  static bool IsDark(Choice c, std::optional<bool> systemPrefersDark);
  // Draws everything from now on in the stored choice's palette: the screens, the ground
  // behind them and the sprites drawn from the palette.
  static void Apply(eng::Engine& engine);
  // Told the stored choice at every Apply; the web page keeps it so that its cover, drawn before
  // the game has loaded, is in the same theme.
  static inline std::function<void(Choice)> applied;
};

}  // namespace tess
