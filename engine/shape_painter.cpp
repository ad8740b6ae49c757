/*
 * Draws shapes by signed distance: each shape method hands Paint a bounding rectangle and a
 * function giving the distance from a point to its edge, negative inside. Paint samples that
 * function at pixel centres, turns it into coverage and blends the colour into the sprite. Pixels
 * beyond the slightly widened bounds are not visited, so a new shape must pass bounds that hold
 * all of it.
 */
#include "engine/shape_painter.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
float Len(Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }
// Clamping t to the segment's ends is what gives strokes their round caps. When a equals b, t is 0
// and the result is the distance to that point.
float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
  Vec2 ab = b - a, ap = p - a;
  float len2 = ab.x * ab.x + ab.y * ab.y;
  float t = len2 > 0 ? std::clamp((ap.x * ab.x + ap.y * ab.y) / len2, 0.0f, 1.0f) : 0;
  return Len(p - (a + ab * t));
}
float RoundedBox(Vec2 p, Rect r, float radius) {
  // A radius over half the shorter side would make the corners overlap: a 10 by 4 box asked for 5
  // gets 2.
  radius = std::min({radius, r.w / 2, r.h / 2});
  Vec2 c = r.Center();
  // Measured from the corner circle's centre, folded into one quadrant. For that 10 by 4 box the
  // middle gives qx = -3 and qy = 0, so the result is 0 + 0 - 2 = -2, two units inside.
  float qx = std::fabs(p.x - c.x) - (r.w / 2 - radius), qy = std::fabs(p.y - c.y) - (r.h / 2 - radius);
  float outside = Len({std::max(qx, 0.0f), std::max(qy, 0.0f)});
  return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}
}  // namespace

void ShapePainter::Paint(Rect b, Color c, const std::function<float(Vec2)>& distance, float soft) {
  // The extra pixel on each side leaves room for the anti-aliased edge. Clamping to the sprite
  // cuts off shapes that overhang it.
  int x0 = std::max(0, static_cast<int>(std::floor((b.x - soft) * k_)) - 1);
  int y0 = std::max(0, static_cast<int>(std::floor((b.y - soft) * k_)) - 1);
  int x1 = std::min(s_.width, static_cast<int>(std::ceil((b.x + b.w + soft) * k_)) + 1);
  int y1 = std::min(s_.height, static_cast<int>(std::ceil((b.y + b.h + soft) * k_)) + 1);
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      Vec2 p{(x + 0.5f) / k_, (y + 0.5f) / k_};
      float d = distance(p) * k_;  // pixels
      float cover;
      if (soft > 0) {
        // The fade is centred on the edge: with soft = 8, coverage is full 4 units inside, half on
        // the edge and zero 4 units outside. The next line eases both ends.
        float t = std::clamp(0.5f - d / (soft * k_), 0.0f, 1.0f);
        cover = t * t * (3 - 2 * t);
      } else {
        // A pixel centre exactly on the edge gets half coverage, and half a pixel either way gives
        // full or none.
        cover = std::clamp(0.5f - d, 0.0f, 1.0f);
      }
      uint32_t& px = s_.At(x, y);
      if (eraseWithClear && c.a <= 0) {
        // Only alpha is scaled down and the colour bits stay: alpha 200 with coverage 0.25 becomes
        // 150.
        uint32_t a = static_cast<uint32_t>(std::lround(((px >> 24) & 0xFF) * (1 - cover)));
        px = (a << 24) | (px & 0xFFFFFF);
        continue;
      }
      float sa = c.a * cover;
      if (sa <= 0) continue;
      // Straight-alpha "over".
      float da = ((px >> 24) & 0xFF) / 255.0f;
      float dr = ((px >> 16) & 0xFF) / 255.0f, dg = ((px >> 8) & 0xFF) / 255.0f, db = (px & 0xFF) / 255.0f;
      float oa = sa + da * (1 - sa);
      // Dividing by the resulting alpha keeps the colour unmultiplied, so a half-covered edge over
      // an empty pixel stores the full colour at alpha 0.5, without a dark fringe.
      auto mix = [&](float s, float d2) { return oa > 0 ? (s * sa + d2 * da * (1 - sa)) / oa : 0; };
      auto byte = [](float v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
      px = (byte(oa) << 24) | (byte(mix(c.r, dr)) << 16) | (byte(mix(c.g, dg)) << 8) | byte(mix(c.b, db));
    }
}

void ShapePainter::FillRoundedRect(Rect r, float radius, Color c) {
  Paint(r, c, [=](Vec2 p) { return RoundedBox(p, r, radius); });
}

void ShapePainter::SoftRoundedRect(Rect r, float radius, float blur, Color c) {
  Paint(r, c, [=](Vec2 p) { return RoundedBox(p, r, radius); }, blur);
}

void ShapePainter::FillCircle(Vec2 o, float radius, Color c) {
  Paint({o.x - radius, o.y - radius, 2 * radius, 2 * radius}, c, [=](Vec2 p) { return Len(p - o) - radius; });
}

void ShapePainter::StrokeCircle(Vec2 o, float radius, float width, Color c) {
  float R = radius + width / 2;
  Paint({o.x - R, o.y - R, 2 * R, 2 * R}, c, [=](Vec2 p) { return std::fabs(Len(p - o) - radius) - width / 2; });
}

void ShapePainter::StrokeArc(Vec2 o, float radius, float a0, float a1, float width, Color c) {
  float R = radius + width / 2;
  const float twoPi = 6.2831853f;
  // a1 must not be below a0, or only the caps are drawn. To cross angle zero, pass 6 to 7 rather
  // than 6 to 0.72.
  float span = a1 - a0;
  Vec2 e0{o.x + radius * std::cos(a0), o.y + radius * std::sin(a0)};
  Vec2 e1{o.x + radius * std::cos(a1), o.y + radius * std::sin(a1)};
  Paint({o.x - R, o.y - R, 2 * R, 2 * R}, c, [=](Vec2 p) {
    float a = std::atan2(p.y - o.y, p.x - o.x) - a0;
    // fmod keeps the sign, so a second turn is added and reduced: -1 becomes about 5.28.
    a = std::fmod(std::fmod(a, twoPi) + twoPi, twoPi);
    if (a <= span) return std::fabs(Len(p - o) - radius) - width / 2;
    // Beyond the span, the distance to the nearer end point makes the round caps.
    return std::min(Len(p - e0), Len(p - e1)) - width / 2;
  });
}

void ShapePainter::StrokeLine(Vec2 a, Vec2 b, float width, Color c) {
  float h = width / 2;
  Rect r{std::min(a.x, b.x) - h, std::min(a.y, b.y) - h, std::fabs(a.x - b.x) + width, std::fabs(a.y - b.y) + width};
  Paint(r, c, [=](Vec2 p) { return SegmentDistance(p, a, b) - h; });
}

void ShapePainter::StrokePolyline(const std::vector<Vec2>& pts, float width, Color c) {
  if (pts.size() < 2) return;
  float h = width / 2;
  float x0 = pts[0].x, y0 = pts[0].y, x1 = x0, y1 = y0;
  for (auto& p : pts) {
    x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
  }
  // One pass with the nearest segment, so joints do not paint twice.
  Paint({x0 - h, y0 - h, x1 - x0 + width, y1 - y0 + width}, c, [&](Vec2 p) {
    float d = 1e9f;
    for (size_t i = 1; i < pts.size(); ++i) d = std::min(d, SegmentDistance(p, pts[i - 1], pts[i]));
    return d - h;
  });
}

void ShapePainter::FillPolygon(const std::vector<Vec2>& pts, Color c) {
  if (pts.size() < 3) return;
  float x0 = pts[0].x, y0 = pts[0].y, x1 = x0, y1 = y0;
  for (auto& p : pts) {
    x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
  }
  Paint({x0, y0, x1 - x0, y1 - y0}, c, [&](Vec2 p) {
    bool inside = false;
    float d = 1e9f;
    // j starts at the last point, so the outline closes by itself.
    for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
      Vec2 a = pts[j], b = pts[i];
      d = std::min(d, SegmentDistance(p, a, b));
      // Even-odd rule: each edge crossed to the right of p flips inside, so doubly covered areas
      // become holes. The first test skips horizontal edges, which would divide by zero.
      if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside ? -d : d;
  });
}

}  // namespace eng
