/*
 * Measures how readable drawn text is by rendering the draw list twice, once whole and once
 * without its text commands, and comparing the two images pixel by pixel. Inside each text's line
 * boxes, the pixels that differ give the text colour from the first image and the ground from the
 * second. The contrast ratio is taken per pixel, and the median over the strongest changes becomes
 * that text's reading. Faded, dimmed or hidden texts get no reading.
 */
#include "engine/text_contrast.h"

#include <algorithm>
#include <cmath>

#include "engine/png_codec.h"
#include "engine/ui_system.h"

namespace eng {

namespace {

// Undoes the sRGB curve, because the weights in Luminance hold for linear light only.
float Linear(float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); }
float Luminance(Color c) { return 0.2126f * Linear(c.r) + 0.7152f * Linear(c.g) + 0.0722f * Linear(c.b); }

bool Covers(const Rect& outer, const Rect& inner) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
         inner.y + inner.h <= outer.y + outer.h;
}

// Checks no bounds, so the caller must clamp x and y to the image.
Color PixelAt(const png::Image& img, int x, int y) {
  const uint8_t* p = img.pixels.data() + (static_cast<size_t>(y) * img.width + x) * img.channels;
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1};
}

}  // namespace

// The order of the colours doesn't matter: the lighter goes on top, so equal colours give 1 and
// black on white gives 1.05 / 0.05 = 21.
float TextContrast::Ratio(Color a, Color b) {
  float la = Luminance(a), lb = Luminance(b);
  if (la < lb) std::swap(la, lb);
  return (la + 0.05f) / (lb + 0.05f);
}

std::vector<TextContrast::Reading> TextContrast::Measure(UiSystem& ui, const DrawList& list, int width, int height,
                                                         float fadedAlpha, float dimAlpha) {
  std::vector<Reading> out;
  DrawList ground;
  ground.clearColor = list.clearColor;
  for (const DrawCommand& c : list.commands)
    if (c.kind != DrawCommand::Kind::Text) ground.commands.push_back(c);
  const png::Image with = ui.RenderList(list, width, height, 3);
  const png::Image without = ui.RenderList(ground, width, height, 3);
  // An empty result can therefore also mean that a render gave no pixels.
  if (with.pixels.empty() || without.pixels.empty()) return out;
  const Rect screen{0, 0, static_cast<float>(width), static_cast<float>(height)};

  for (size_t i = 0; i < list.commands.size(); ++i) {
    const DrawCommand& c = list.commands[i];
    if (c.kind != DrawCommand::Kind::Text || c.color.a <= fadedAlpha) continue;
    const std::vector<Rect> boxes = ui.TextLineBoxes(c);
    if (boxes.empty()) continue;
    bool dimmed = false;
    // Only commands later in the list can dim this text, so the search starts after it.
    for (size_t j = i + 1; j < list.commands.size() && !dimmed; ++j) {
      const DrawCommand& d = list.commands[j];
      dimmed = d.kind == DrawCommand::Kind::Fill && d.color.a >= dimAlpha && Covers(d.dst, boxes.front());
    }
    if (dimmed) continue;
    // The pixels the text changed, with how much; its glyphs' cores are the strongest quarter.
    struct Seen {
      float change;
      Color text, under;
    };
    std::vector<Seen> seen;
    for (const Rect& b : boxes) {
      Rect r = Intersect(b, screen);
      // A negative clip width means the text is not clipped.
      if (c.clip.w >= 0) r = Intersect(r, c.clip);
      const int x0 = static_cast<int>(std::floor(r.x)), y0 = static_cast<int>(std::floor(r.y));
      const int x1 = std::min(width, static_cast<int>(std::ceil(r.x + r.w)));
      const int y1 = std::min(height, static_cast<int>(std::ceil(r.y + r.h)));
      for (int y = std::max(0, y0); y < y1; ++y)
        for (int x = std::max(0, x0); x < x1; ++x) {
          const Color a = PixelAt(with, x, y), u = PixelAt(without, x, y);
          const float change = std::abs(a.r - u.r) + std::abs(a.g - u.g) + std::abs(a.b - u.b);
          // The change is summed over three channels, so 0.02 is about five steps of 255; smaller
          // differences are ignored.
          if (change > 0.02f) seen.push_back({change, a, u});
        }
    }
    if (seen.empty()) continue;  // hidden by what is drawn over it
    std::sort(seen.begin(), seen.end(), [](const Seen& a, const Seen& b) { return a.change > b.change; });
    // Drops the soft glyph edges, whose blended colours would lower the ratio; 10 pixels leave 2,
    // and 3 still leave 1.
    seen.resize(std::max<size_t>(1, seen.size() / 4));
    std::vector<float> ratios;
    ratios.reserve(seen.size());
    for (const Seen& s : seen) ratios.push_back(Ratio(s.text, s.under));
    // With an even count this picks the upper middle: of 4 ratios, the third smallest.
    std::nth_element(ratios.begin(), ratios.begin() + static_cast<long>(ratios.size() / 2), ratios.end());
    out.push_back({c.text, ratios[ratios.size() / 2], boxes.front(), c.dst});
  }
  return out;
}

}  // namespace eng
