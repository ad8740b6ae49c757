// How far a revealed picture's colours stand from its ground, measured in OKLab: the distance
// between two colours as the eye sees them (a just-noticeable step is about 0.02).
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "content/puzzle.h"

namespace tess {

struct PictureContrast {
  bool measured = false;     // false when no filled cell or no empty cell has a colour
  double weakest = 0;        // the smallest distance of a filled colour from the ground
  std::string weakestCode;   // that colour's art code
  std::string groundCode;    // the art code most empty cells show
};

class ColourContrast {
 public:
  // The floor `check` holds every picture colour to: a filled colour nearer its ground than
  // this reads as a faint picture.
  static constexpr double kFloor = 0.12;

  // Distance in OKLab between two opaque 0xAARRGGBB colours.
  static double Distance(uint32_t a, uint32_t b);
  // The colour a cell shows from a step away: its sprite in the style, averaged in linear
  // light, times the code's grey shade; nullopt when the code does not resolve.
  static std::optional<uint32_t> CellColour(const std::string& artStyle, const std::string& code);
  // The ground is the colour of most empty cells; every colour of a filled cell is measured from it.
  static PictureContrast Measure(const Puzzle& puzzle, const std::string& artStyle);
};

}  // namespace tess
