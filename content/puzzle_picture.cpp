/*
 * Fills an RGBA image cell by cell: each art code is resolved once, then its sprite is stretched
 * over a cellPixels-square block and shaded.
 */
#include "content/puzzle_picture.h"

#include <cmath>

namespace tess {

eng::png::Image PuzzlePicture::Render(const Puzzle& puzzle, const std::string& artStyle,
                                      const StyleSpriteLists& lists, int cellPixels) {
  eng::png::Image image;
  const Grid<std::string>& art = puzzle.art_arr;
  // A zero or negative size becomes one pixel per cell, which also keeps the sampling below from
  // dividing by zero.
  if (cellPixels <= 0) cellPixels = 1;
  image.width = art.cols() * cellPixels;
  image.height = art.rows() * cellPixels;
  image.channels = 4;
  image.pixels.assign(static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4, 255);
  for (int r = 0; r < art.rows(); ++r) {
    for (int c = 0; c < art.cols(); ++c) {
      auto resolved = ArtCodes::Resolve(artStyle, art.at(r, c));
      eng::SpritePtr sprite;
      // If a resolved code yields no sprite or an empty one, its block is white multiplied by the
      // shade.
      if (resolved) sprite = ArtCodes::GetColorfulSpriteFromRespectiveArtStyle(lists, artStyle, resolved->index);
      float g = resolved ? resolved->shade : 1.0f;
      for (int y = 0; y < cellPixels; ++y) {
        for (int x = 0; x < cellPixels; ++x) {
          uint32_t argb = 0xFFFFFFFFu;
          // Integer division picks the source texel: a 16-wide sprite in a 32-pixel cell reads
          // column 2 for x = 5.
          if (sprite && sprite->width > 0 && sprite->height > 0)
            argb = sprite->At(x * sprite->width / cellPixels, y * sprite->height / cellPixels);
          size_t i = (static_cast<size_t>(r * cellPixels + y) * static_cast<size_t>(image.width) +
                      static_cast<size_t>(c * cellPixels + x)) * 4;
          // Colour alone is shaded, alpha is copied: shade 0.5 turns 200 into 100.
          auto tint = [g](uint32_t v) { return static_cast<uint8_t>(std::lround((v & 255) * g)); };
          image.pixels[i] = tint(argb >> 16);
          image.pixels[i + 1] = tint(argb >> 8);
          image.pixels[i + 2] = tint(argb);
          image.pixels[i + 3] = static_cast<uint8_t>(argb >> 24);
        }
      }
    }
  }
  return image;
}

}  // namespace tess
