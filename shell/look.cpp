/*
 * Generates the shared white shapes, the popup shadow and the popup tweens at run time. Each
 * sprite function builds its sprite on the first call and returns that same one afterwards, so a
 * change made to a returned sprite shows wherever it is used. Rounded does the work for panels,
 * buttons, tiles and rings, which differ in corner radius and ring width.
 */
#include "shell/look.h"

#include <algorithm>
#include <cmath>

#include "engine/shape_painter.h"

namespace tess::look {

namespace {
// A square sprite of a rounded rectangle with corner `radius`, sliced at the corners.
eng::SpritePtr Rounded(const char* name, float radius, float ring) {
  const float k = 2;  // drawn at twice the canvas size: crisp corners on large screens
  // Two corners plus 8 units of straight edge: radius 36 gives 80 units, or 160 pixels.
  int side = static_cast<int>((2 * radius + 8) * k);
  auto s = eng::Sprite::Make(name, side, side, 0x00FFFFFF);
  eng::ShapePainter p(*s, k);
  float u = side / k;
  if (ring > 0) {
    // A ring: paint the outer shape and cut the inner one by painting distance from both.
    eng::Rect outer{0.5f, 0.5f, u - 1, u - 1};
    eng::Rect inner{0.5f + ring, 0.5f + ring, u - 1 - 2 * ring, u - 1 - 2 * ring};
    // Signed distance from a point to a rounded rectangle: negative inside, zero on the edge,
    // positive outside.
    auto box = [](eng::Vec2 q, eng::Rect r, float rad) {
      eng::Vec2 c = r.Center();
      float qx = std::abs(q.x - c.x) - (r.w / 2 - rad), qy = std::abs(q.y - c.y) - (r.h / 2 - rad);
      float ox = qx > 0 ? qx : 0, oy = qy > 0 ? qy : 0;
      return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - rad;
    };
    // A point is painted when it is inside the outer shape and outside the inner one. With radius
    // 28 and ring 6, the point (3.5, 32) is 3 inside the outer edge and 3 outside the inner one,
    // so the result is -3, mid-ring. Taking ring off the inner radius keeps the corners
    // concentric.
    p.Paint(outer, eng::Color::White(), [&](eng::Vec2 q) {
      return std::max(box(q, outer, radius), -box(q, inner, radius - ring));
    });
  } else {
    p.FillRoundedRect({0.5f, 0.5f, u - 1, u - 1}, radius, eng::Color::White());
  }
  // Borders are in pixels and must enclose the whole curve, or stretching would distort it. Radius
  // 36 gives 76 of 160 pixels per side, leaving 8 to stretch.
  int b = static_cast<int>((radius + 2) * k);
  s->borderLeft = s->borderTop = s->borderRight = s->borderBottom = b;
  s->pixelsPerUnit = k;
  return s;
}
}  // namespace

eng::SpritePtr PanelSprite() {
  static eng::SpritePtr s = Rounded("panel", kPanelCorner, 0);
  return s;
}
eng::SpritePtr ButtonSprite() {
  static eng::SpritePtr s = Rounded("button", kButtonCorner, 0);
  return s;
}
eng::SpritePtr TileSprite() {
  static eng::SpritePtr s = Rounded("tile", kTileCorner, 0);
  return s;
}
eng::SpritePtr OutlinedButtonSprite() {
  static eng::SpritePtr s = Rounded("button-outline", kButtonCorner, 6);
  return s;
}
eng::SpritePtr SelectionRingSprite() {
  static eng::SpritePtr s = Rounded("selection-ring", kButtonCorner + kSelectionRingGap, kSelectionRingWidth);
  return s;
}

eng::SpritePtr CircleSprite() {
  static eng::SpritePtr s = [] {
    auto c = eng::Sprite::Make("circle", 128, 128, 0x00FFFFFF);
    // Radius 63 in a 128-pixel square leaves one pixel around the disc for its soft edge.
    eng::ShapePainter(*c).FillCircle({64, 64}, 63, eng::Color::White());
    return eng::SpritePtr(c);
  }();
  return s;
}

eng::SpritePtr ShadowSprite() {
  static eng::SpritePtr s = [] {
    const float blur = ShadowGrow(), radius = kPanelCorner;
    float inset = blur;  // the popup's edge sits this far in from the sprite's edge
    // Blur and radius are both 36, so the side is 160 and the solid box spans 88 pixels. The
    // border of 74 holds blur and corner together and leaves 12 pixels to stretch.
    int side = static_cast<int>(2 * (inset + radius) + 16);
    auto sp = eng::Sprite::Make("shadow", side, side, 0x00000000);
    eng::ShapePainter p(*sp);
    eng::Rect r{inset, inset, side - 2 * inset, side - 2 * inset};
    p.SoftRoundedRect(r, radius, blur, eng::Color{0, 0, 0, 0.2f});
    int b = static_cast<int>(inset + radius + 2);
    sp->borderLeft = sp->borderTop = sp->borderRight = sp->borderBottom = b;
    return eng::SpritePtr(sp);
  }();
  return s;
}

void AddPanelAnimations(eng::Animator& animator) {
  using Key = eng::Animator::Key;
  // The keys differ in scale and opacity but not in offset. The closes run them in reverse and so
  // end where Open begins.
  Key small{0, {0.9f, 0.9f}, 0, {0, 0}};
  Key full{0, {1, 1}, 1, {0, 0}};
  animator.AddTween("Open", small, full, 0.2f);
  animator.AddTween("PopUpAnim2", full, small, 0.3f);
  animator.AddTween("Settings Panel 0", full, small, 0.1667f);
}

}  // namespace tess::look
