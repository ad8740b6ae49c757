/*
 * Draws a whole puzzle set into one RGBA image, a grid of framed tiles with captions under a
 * title. Render sizes the canvas from the puzzle count, paints the background, then works through
 * the puzzles in order, each tile going from frame to white ground to picture to caption. The
 * helpers write straight into the same pixel buffer, so later calls cover earlier ones and the
 * order of drawing matters. They clip at the image's edges, not at a tile's.
 */
#include "app/contact_sheet.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "content/puzzle_picture.h"
#include "engine/font_library.h"

namespace tess {
namespace {

constexpr int kGap = 24, kLabel = 46, kTitle = 56;

// The rectangle is cut to the image before the loops, so one that lies partly or wholly outside
// writes only what fits. `rgb` is 0xRRGGBB, and the pixels become opaque.
void Fill(eng::png::Image& image, int x0, int y0, int w, int h, uint32_t rgb) {
  for (int y = std::max(0, y0); y < std::min(image.height, y0 + h); ++y)
    for (int x = std::max(0, x0); x < std::min(image.width, x0 + w); ++x) {
      size_t i = (static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)) * 4;
      image.pixels[i] = static_cast<uint8_t>(rgb >> 16);
      image.pixels[i + 1] = static_cast<uint8_t>(rgb >> 8);
      image.pixels[i + 2] = static_cast<uint8_t>(rgb);
      image.pixels[i + 3] = 255;
    }
}

// Both images are read as four bytes per pixel. The picture's own alpha is ignored: its colours
// replace what was there.
void Blit(eng::png::Image& image, const eng::png::Image& picture, int x0, int y0) {
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x) {
      int tx = x0 + x, ty = y0 + y;
      if (tx < 0 || ty < 0 || tx >= image.width || ty >= image.height) continue;
      size_t s = (static_cast<size_t>(y) * static_cast<size_t>(picture.width) + static_cast<size_t>(x)) * 4;
      size_t d = (static_cast<size_t>(ty) * static_cast<size_t>(image.width) + static_cast<size_t>(tx)) * 4;
      for (int k = 0; k < 3; ++k) image.pixels[d + static_cast<size_t>(k)] = picture.pixels[s + static_cast<size_t>(k)];
      image.pixels[d + 3] = 255;
    }
}

// One line of text, its left edge at x, blended onto the image in dark grey.
void Text(eng::png::Image& image, const std::string& text, int pixelSize, bool bold, int x0, int y0) {
  TTF_Font* font = eng::FontLibrary::Get().Font(pixelSize, bold);
  if (!font || text.empty()) return;
  SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{40, 40, 48, 255});
  if (!rendered) return;
  // A fixed ARGB layout lets the loop below take alpha from the top byte and red, green and blue
  // by shifts of 16, 8 and 0.
  SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(rendered);
  if (!surface) return;
  SDL_LockSurface(surface);
  for (int y = 0; y < surface->h; ++y) {
    // The pitch counts bytes and may exceed the row's width, so the step is made on a byte pointer
    // before the cast.
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch);
    for (int x = 0; x < surface->w; ++x) {
      int tx = x0 + x, ty = y0 + y;
      if (tx < 0 || ty < 0 || tx >= image.width || ty >= image.height) continue;
      uint32_t v = row[x];
      float a = static_cast<float>(v >> 24) / 255.0f;
      size_t d = (static_cast<size_t>(ty) * static_cast<size_t>(image.width) + static_cast<size_t>(tx)) * 4;
      for (int k = 0; k < 3; ++k) {
        float src = static_cast<float>((v >> (16 - 8 * k)) & 255);
        float dst = image.pixels[d + static_cast<size_t>(k)];
        // Moves the old value towards the text colour by its coverage: 233 under ink 40 at half
        // coverage gives 136. Alpha stays as it was, so the ground must already be opaque.
        image.pixels[d + static_cast<size_t>(k)] = static_cast<uint8_t>(dst + (src - dst) * a);
      }
    }
  }
  SDL_UnlockSurface(surface);
  SDL_FreeSurface(surface);
}

}  // namespace

eng::png::Image ContactSheet::Render(const PuzzleContainer& set, const StyleSpriteLists& lists, bool blackAndWhite) {
  const int count = static_cast<int>(set.puzzleArr.size());
  const int columns = std::clamp(count, 1, kColumns);
  // Rounds up: 5 puzzles in 4 columns take 2 rows. An empty set still gets one column and one row,
  // so the image has a valid size.
  const int rows = std::max(1, (count + columns - 1) / columns);
  eng::png::Image image;
  image.width = kGap + columns * (kTile + kGap);
  image.height = kTitle + rows * (kTile + kLabel + kGap);
  image.channels = 4;
  image.pixels.assign(static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4, 0);
  Fill(image, 0, 0, image.width, image.height, 0xE9E6E0);
  Text(image, set.name + (blackAndWhite ? "  (solutions)" : "  (" + set.art + ")"), 28, true, kGap, 14);
  for (int i = 0; i < count; ++i) {
    const Puzzle& p = set.puzzleArr[static_cast<size_t>(i)];
    // For i = 5 in 4 columns: column 1, row 1, so x = 24 + 274 = 298 and y = 56 + 320 = 376.
    int x = kGap + (i % columns) * (kTile + kGap), y = kTitle + (i / columns) * (kTile + kLabel + kGap);
    // A larger grey square first; the white one over it leaves a 2-pixel frame.
    Fill(image, x - 2, y - 2, kTile + 4, kTile + 4, 0x9A968E);
    Fill(image, x, y, kTile, kTile, 0xFFFFFF);
    if (p.size > 0 && blackAndWhite) {
      // Grey lines between the cells, as on the board, so that single cells can be counted.
      int cell = kTile / p.size, offset = (kTile - cell * p.size) / 2;
      // Size 15 gives cells of 16 pixels, a 240-pixel block and an offset of 5. Each cell is then
      // painted one pixel in from its left and top, which leaves the grey showing as lines.
      Fill(image, x + offset, y + offset, cell * p.size, cell * p.size, 0xC8C8C8);
      for (int r = 0; r < p.size; ++r)
        for (int c = 0; c < p.size; ++c)
          Fill(image, x + offset + c * cell + 1, y + offset + r * cell + 1, cell - 1, cell - 1,
               p.grid_arr.at(r, c) == 1 ? 0x202020 : 0xFFFFFF);
    } else if (p.size > 0) {
      int cell = kTile / p.size;
      eng::png::Image picture = PuzzlePicture::Render(p, set.art, lists, cell);
      // Centred by the width the picture really came back with, used for both axes.
      int offset = (kTile - picture.width) / 2;
      Blit(image, picture, x + offset, y + offset);
    }
    Text(image, std::to_string(i + 1) + ". " + p.name, 20, true, x, y + kTile + 6);
    Text(image, std::to_string(p.size) + " x " + std::to_string(p.size) + ", difficulty " + std::to_string(p.difficulty), 15,
         false, x, y + kTile + 29);
  }
  return image;
}

}  // namespace tess
