// A set's revealed pictures side by side, each with its name, size and difficulty, so that an
// author sees at a glance whether every picture of the set reads.
#pragma once
#include <string>

#include "content/art_codes.h"
#include "content/puzzle_container.h"
#include "engine/png_codec.h"

namespace tess {

class ContactSheet {
 public:
  static constexpr int kTile = 250, kColumns = 4;
  // `set` must be parsed. Names are drawn with the UI font; without it the pictures still show.
  // With `blackAndWhite` each tile is the solution alone (filled black, empty white): what the
  // player sees before the colours, which must read as the picture's name by itself.
  static eng::png::Image Render(const PuzzleContainer& set, const StyleSpriteLists& lists, bool blackAndWhite = false);
};

}  // namespace tess
