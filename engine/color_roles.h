// The palette the game fills: a colour for each role a Color may name. Drawing resolves a
// colour through it, so switching the palette recolours every screen without rebuilding one.
// Main thread only, like the scene.
#pragma once
#include <array>
#include <cstdint>

#include "engine/math_types.h"

namespace eng {

class ColorRoles {
 public:
  static constexpr int kCount = 64;
  // The role's colour from now on (its alpha is not used: the colour that names the role keeps
  // its own); the UI draws again.
  static void Set(uint8_t role, Color colour);
  // Forgets every role: colours draw as written.
  static void Clear();
  // The colour to draw: the role's r, g, b with c's alpha, or c itself when it names no role
  // or one the palette has not set. The result names no role.
  static Color Resolve(Color c);

 private:
  static std::array<Color, kCount> table_;
  static std::array<bool, kCount> set_;
};

}  // namespace eng
