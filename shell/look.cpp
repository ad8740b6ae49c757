/*
 * Holds the two palettes and the one in use, paints the shared sprites and defines the popup
 * tweens. A colour carries a role number; ApplyPalette resolves each role in the chosen palette
 * and hands the result to the engine's role table, so the colour constants themselves never
 * change. Each sprite is painted on the first call and kept in a function-local static, so later
 * callers get the same one.
 */
#include "shell/look.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/color_roles.h"
#include "engine/shape_painter.h"

namespace tess::look {

namespace {
// A square sprite of a rounded rectangle with corner `radius`, sliced at the corners.
eng::SpritePtr Rounded(const char* name, float radius, float ring) {
  const float k = 2;  // drawn at twice the canvas size: crisp corners on large screens
  // Two corners and 8 units of middle, in pixels: radius 28 gives (56 + 8) * 2 = 128.
  int side = static_cast<int>((2 * radius + 8) * k);
  auto s = eng::Sprite::Make(name, side, side, 0x00FFFFFF);
  eng::ShapePainter p(*s, k);
  float u = side / k;
  if (ring > 0) {
    // A ring: paint the outer shape and cut the inner one by painting distance from both.
    eng::Rect outer{0.5f, 0.5f, u - 1, u - 1};
    eng::Rect inner{0.5f + ring, 0.5f + ring, u - 1 - 2 * ring, u - 1 - 2 * ring};
    // Signed distance from q to a rounded rectangle: negative inside, zero on the edge, positive
    // outside. qx and qy are measured from the centres of the corner arcs; the square root serves
    // points beyond them, the min term points further in.
    auto box = [](eng::Vec2 q, eng::Rect r, float rad) {
      eng::Vec2 c = r.Center();
      float qx = std::abs(q.x - c.x) - (r.w / 2 - rad), qy = std::abs(q.y - c.y) - (r.h / 2 - rad);
      float ox = qx > 0 ? qx : 0, oy = qy > 0 ? qy : 0;
      return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - rad;
    };
    p.Paint(outer, eng::Color::White(), [&](eng::Vec2 q) {
      // The larger distance is negative only inside the outer shape and outside the inner one,
      // which leaves the ring. Taking the ring width off the inner radius keeps the ring equally
      // wide round the corners: 28 outside and 6 wide gives 22 inside.
      return std::max(box(q, outer, radius), -box(q, inner, radius - ring));
    });
  } else {
    p.FillRoundedRect({0.5f, 0.5f, u - 1, u - 1}, radius, eng::Color::White());
  }
  // The slice border takes in the corner and 2 units more, so a stretched sprite keeps its corners
  // round. Radius 28 gives 60 pixels a side, leaving 8 of the 128 to stretch.
  int b = static_cast<int>((radius + 2) * k);
  s->borderLeft = s->borderTop = s->borderRight = s->borderBottom = b;
  s->pixelsPerUnit = k;
  return s;
}
}  // namespace

namespace {
const Palette* current = &LightPalette();
}  // namespace

const Palette& LightPalette() {
  // The values are positional and nearly all of one type, so they must follow the field order of
  // Palette; a swapped pair would still compile.
  static const Palette p{"light", kBackground, kSurface, kSurfaceAlt, kInk, kInkSoft, kPrimary, kAccent, kGem,
                         kSuccess, kDanger, kOverlay, kHintFrame, kOnPrimary, kAccentShade, kGemShine,
                         kBackdrop, kOnBackdrop, kOnAccent, kOnOverlay, kDangerText, kStrikeBlind, kDangerBlind,
                         kDangerBlindText};
  return p;
}

const Palette& DarkPalette() {
  using eng::Color;
  static const Palette p{"dark",
                         Color::Hex(0x151923),  // background
                         Color::Hex(0x232A3A),  // surface
                         Color::Hex(0x2E3648),  // surface-alt
                         Color::Hex(0xE8EBF2),  // ink
                         Color::Hex(0xA9B1C4),  // ink-soft
                         Color::Hex(0x86A8F8),  // primary
                         Color::Hex(0xF2A93B),  // accent
                         Color::Hex(0xEC77A4),  // gem
                         Color::Hex(0x5CC489),  // success
                         Color::Hex(0xF07A76),  // danger
                         Color::Hex(0x000000),  // overlay (its alpha is the colour's own)
                         Color::Hex(0x2B5A46),  // hint frame: a deep mint, pale ink reads on it
                         Color::Hex(0x10141E),  // on primary
                         Color::Hex(0xC9811C),  // accent shade
                         Color::Hex(0xF08DB2),  // gem shine
                         Color::Hex(0x0B0E15),  // backdrop
                         Color::Hex(0xE8EBF2),  // on backdrop
                         Color::Hex(0x10141E),  // on accent
                         Color::Hex(0xFFFFFF),  // on the overlay
                         Color::Hex(0xFF9A94),  // danger numbers
                         Color::Hex(0x56B4E9),  // colour-blind strike: Okabe-Ito sky blue
                         Color::Hex(0xE69F00),  // colour-blind danger
                         Color::Hex(0xF0B54A)};  // colour-blind danger numbers
  return p;
}

eng::Color Palette::Of(eng::Color c) const {
  // Indexed by role number, so the order must be that of the Role enum. The assertion catches a
  // missing entry but not two exchanged ones.
  const eng::Color* roles[] = {nullptr,  &background, &surface, &surfaceAlt, &ink,      &inkSoft,
                               &primary, &accent,     &gem,     &success,    &danger,   &overlay,
                               &hintFrame, &onPrimary, &accentShade, &gemShine,
                               &backdrop,  &onBackdrop, &onAccent, &onOverlay, &dangerText, &strikeBlind,
                               &dangerBlind, &dangerBlindText};
  static_assert(sizeof(roles) / sizeof(roles[0]) == RoleIndex(Role::Count));
  if (c.role == 0 || c.role >= RoleIndex(Role::Count)) return c;
  const eng::Color& t = *roles[c.role];
  // The alpha stays the caller's, so the finished line's veil remains at 12 % in either palette.
  return {t.r, t.g, t.b, c.a};
}

void ApplyPalette(const Palette& palette) {
  // Only the address is kept, so the palette must outlive its use; the two built-in ones are
  // statics and do.
  current = &palette;
  // Starts at 1 because role 0 means no role. A blank colour tagged with the role is enough, since
  // Of takes r, g and b from the palette.
  for (uint8_t role = 1; role < RoleIndex(Role::Count); ++role)
    eng::ColorRoles::Set(role, palette.Of(eng::Color{}.AsRole(role)));
}

const Palette& CurrentPalette() { return *current; }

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
    eng::ShapePainter(*c).FillCircle({64, 64}, 63, eng::Color::White());
    return eng::SpritePtr(c);
  }();
  return s;
}

eng::SpritePtr ShadowSprite() {
  static eng::SpritePtr s = [] {
    const float blur = ShadowGrow(), radius = kPanelCorner;
    float inset = blur;  // the popup's edge sits this far in from the sprite's edge
    // Room for the blur and the corner on both sides: 2 * (36 + 36) + 16 = 160 pixels. The slice
    // border below is 74, leaving 12 to stretch.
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
  // Both closes run from the full pose back to this one, the reverse of the opening.
  Key small{0, {0.9f, 0.9f}, 0, {0, 0}};
  Key full{0, {1, 1}, 1, {0, 0}};
  animator.AddTween("Open", small, full, 0.2f);
  animator.AddTween("PopUpAnim2", full, small, 0.3f);
  animator.AddTween("Settings Panel 0", full, small, 0.1667f);
}

}  // namespace tess::look
