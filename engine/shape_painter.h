// Soft-edged shapes painted by our code into a sprite's pixels, once, at start-up: rounded
// panels, circles, strokes and polygons with anti-aliased edges, and blurred shadows.
#pragma once
#include <functional>
#include <vector>

#include "engine/math_types.h"
#include "engine/sprite.h"

namespace eng {

class ShapePainter {
 public:
  // Coordinates are in design units; `scale` sprite pixels per unit.
  explicit ShapePainter(Sprite& target, float scale = 1) : s_(target), k_(scale) {}
  void FillRoundedRect(Rect r, float radius, Color c);
  // A rounded rectangle whose edge fades over `blur` units (a soft shadow).
  void SoftRoundedRect(Rect r, float radius, float blur, Color c);
  void FillCircle(Vec2 centre, float radius, Color c);
  void StrokeCircle(Vec2 centre, float radius, float width, Color c);
  // Arc from angle a0 to a1 (radians, clockwise on screen from +x), round caps.
  void StrokeArc(Vec2 centre, float radius, float a0, float a1, float width, Color c);
  void StrokeLine(Vec2 a, Vec2 b, float width, Color c);  // round caps
  void StrokePolyline(const std::vector<Vec2>& points, float width, Color c);
  void FillPolygon(const std::vector<Vec2>& points, Color c);
  // Paints a colour over the pixels with the given signed distance (units, negative inside);
  // edges are anti-aliased over one pixel, or faded over `soft` units.
  void Paint(Rect bounds, Color c, const std::function<float(Vec2)>& distance, float soft = 0);
  // When set, painting with a fully transparent colour cuts the shape out of what is there.
  bool eraseWithClear = false;

 private:
  Sprite& s_;
  float k_;
};

}  // namespace eng
