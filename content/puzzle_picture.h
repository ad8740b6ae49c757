// A parsed puzzle's picture drawn in its set's art style, as the reveal shows it: each cell the
// sprite of its resolved code tinted by the code's shade, plain white where the code does not resolve.
#pragma once
#include <string>

#include "content/art_codes.h"
#include "content/puzzle.h"
#include "engine/png_codec.h"

namespace tess {

class PuzzlePicture {
 public:
  static eng::png::Image Render(const Puzzle& puzzle, const std::string& artStyle, const StyleSpriteLists& lists,
                                int cellPixels = 32);
};

}  // namespace tess
