/*
 * Paints the icons as vector shapes and hands them out as sprites in two forms. IconSprite takes
 * its colours from the current palette through ThemedSprites, while IconMono makes a white shape
 * with its details cut out and keeps it in a map of its own. Both go through Make, which sets up
 * the sprite and painter and lets Draw add the shapes.
 */
#include "shell/icons.h"

#include <array>
#include <cmath>
#include <map>
#include <vector>

#include "engine/shape_painter.h"
#include "shell/look.h"
#include "shell/themed_sprites.h"

namespace tess::look {

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kStroke = 8;
constexpr int kPixels = 192;  // twice the grid: crisp at the sizes buttons use

using eng::Color;
using eng::Vec2;

// Ten points, 36 degrees apart, alternate between the outer and inner radius. The first lies
// straight above the centre because y grows downwards: centre (48, 51) with outer radius 42 starts
// at (48, 9).
std::vector<Vec2> Star(Vec2 c, float outer, float inner) {
  std::vector<Vec2> pts;
  for (int i = 0; i < 10; ++i) {
    float a = -kPi / 2 + i * kPi / 5;
    float r = i % 2 ? inner : outer;
    pts.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
  }
  return pts;
}

// Coordinates are on a 96 by 96 grid, which Make scales to the sprite's pixels. Later shapes paint
// over earlier ones, so `detail` has to follow the `main` shape it sits on. There is no default
// case: a new icon without one here comes out blank.
void Draw(eng::ShapePainter& p, Icon icon, Color main, Color detail) {
  switch (icon) {
    case Icon::Lock:
      // Angles from pi to 2 pi give the upper half of a circle. The shackle's sides run down to y
      // 48, and the body, starting at y 46, covers their ends.
      p.StrokeArc({48, 42}, 16, kPi, 2 * kPi, kStroke, main);
      p.StrokeLine({32, 42}, {32, 48}, kStroke, main);
      p.StrokeLine({64, 42}, {64, 48}, kStroke, main);
      p.FillRoundedRect({20, 46, 56, 38}, 8, main);
      p.FillCircle({48, 61}, 6, detail);
      p.StrokeLine({48, 63}, {48, 72}, 5, detail);
      break;
    case Icon::Tick: p.StrokePolyline({{20, 50}, {39, 69}, {76, 28}}, 11, main); break;
    case Icon::Coin:
      p.FillCircle({48, 48}, 38, main);
      p.StrokeCircle({48, 48}, 28, 5, detail);
      p.FillPolygon(Star({48, 49}, 15, 7), detail);
      break;
    case Icon::Gem:
      p.FillPolygon({{28, 20}, {68, 20}, {86, 40}, {48, 82}, {10, 40}}, main);
      p.FillPolygon({{30, 24}, {66, 24}, {56, 40}, {40, 40}}, detail);
      p.FillPolygon({{40, 44}, {56, 44}, {48, 72}}, detail);
      break;
    case Icon::Star: p.FillPolygon(Star({48, 51}, 42, 19), main); break;
    case Icon::Question:
      // The arc sweeps 240 degrees and ends at about (56, 47.9), where the polyline for the stem
      // takes over at (56, 48).
      p.StrokeArc({48, 34}, 16, kPi, 2 * kPi + kPi / 3, 10, main);
      p.StrokePolyline({{56, 48}, {48, 54}, {48, 62}}, 10, main);
      p.FillCircle({48, 79}, 6, main);
      break;
    case Icon::Cross:
      p.StrokeLine({26, 26}, {70, 70}, 11, main);
      p.StrokeLine({70, 26}, {26, 70}, 11, main);
      break;
    case Icon::Pause:
      p.FillRoundedRect({26, 20, 16, 56}, 5, main);
      p.FillRoundedRect({54, 20, 16, 56}, 5, main);
      break;
    case Icon::Gear:
      for (int i = 0; i < 8; ++i) {
        float a = i * kPi / 4;
        Vec2 d{std::cos(a), std::sin(a)}, n{-d.y, d.x};
        Vec2 c{48, 48};
        // Places a point `r` units outwards along the tooth's direction and `s` units sideways, so
        // a single outline serves all eight teeth.
        auto at = [&](float r, float s) { return Vec2{c.x + d.x * r + n.x * s, c.y + d.y * r + n.y * s}; };
        p.FillPolygon({at(22, -8), at(40, -6), at(40, 6), at(22, 8)}, main);
      }
      // The ring covers radii 12 to 28, so it hides the feet of the teeth, which start at 22.
      p.StrokeCircle({48, 48}, 20, 16, main);
      break;
    case Icon::Shop:
      p.StrokeArc({48, 38}, 14, kPi, 2 * kPi, 7, main);
      p.StrokeLine({34, 38}, {34, 44}, 7, main);
      p.StrokeLine({62, 38}, {62, 44}, 7, main);
      p.FillRoundedRect({18, 34, 60, 50}, 9, main);
      p.StrokeArc({48, 50}, 10, 0, kPi, 5, detail);
      break;
    case Icon::Hint:
      p.FillCircle({48, 40}, 26, main);
      p.FillPolygon({{34, 56}, {62, 56}, {58, 68}, {38, 68}}, main);
      p.FillRoundedRect({36, 70, 24, 8}, 4, main);
      p.FillRoundedRect({40, 80, 16, 6}, 3, main);
      p.StrokeArc({48, 40}, 15, kPi * 1.1f, kPi * 1.45f, 5, detail);
      break;
    case Icon::ArrowUp: p.StrokePolyline({{22, 62}, {48, 34}, {74, 62}}, 12, main); break;
    case Icon::ArrowDown: p.StrokePolyline({{22, 34}, {48, 62}, {74, 34}}, 12, main); break;
    case Icon::ArrowLeft: p.StrokePolyline({{62, 22}, {34, 48}, {62, 74}}, 12, main); break;
    case Icon::ArrowRight: p.StrokePolyline({{34, 22}, {62, 48}, {34, 74}}, 12, main); break;
    case Icon::Home:
      p.FillPolygon({{48, 14}, {88, 48}, {78, 48}, {78, 84}, {18, 84}, {18, 48}, {8, 48}}, main);
      p.FillRoundedRect({40, 58, 16, 26}, 3, detail);
      break;
    case Icon::Restart: {
      // The arc stops 0.45 radians short of a full circle, leaving a gap near the top. The
      // arrowhead is placed around the arc's starting point, about (56.9, 25.6).
      p.StrokeArc({48, 50}, 26, -kPi / 2 + 0.35f, 1.5f * kPi - 0.1f, 9, main);
      float a = -kPi / 2 + 0.35f;
      Vec2 tip{48 + 26 * std::cos(a), 50 + 26 * std::sin(a)};
      p.FillPolygon({{tip.x - 12, tip.y - 14}, {tip.x + 10, tip.y}, {tip.x - 12, tip.y + 14}}, main);
      break;
    }
    case Icon::Sound:
      p.FillPolygon({{14, 38}, {30, 38}, {50, 18}, {50, 78}, {30, 58}, {14, 58}}, main);
      p.StrokeArc({50, 48}, 14, -kPi / 4, kPi / 4, 7, main);
      p.StrokeArc({50, 48}, 28, -kPi / 4, kPi / 4, 7, main);
      break;
    case Icon::Music:
      p.FillCircle({28, 72}, 11, main);
      p.FillCircle({68, 64}, 11, main);
      p.StrokeLine({36, 72}, {36, 26}, 7, main);
      p.StrokeLine({76, 64}, {76, 18}, 7, main);
      p.FillPolygon({{33, 22}, {79, 12}, {79, 26}, {33, 36}}, main);
      break;
    case Icon::Play: p.FillPolygon({{30, 18}, {78, 48}, {30, 78}}, main); break;
  }
}

struct Colours {
  Color main, detail;
};

// The look constants are passed through the palette, so the result suits the theme being drawn.
// Star, tick and cross repeat one colour because Draw uses no detail for them.
Colours OwnColours(Icon icon, const Palette& p) {
  auto own = [&](Color main, Color detail) { return Colours{p.Of(main), p.Of(detail)}; };
  switch (icon) {
    case Icon::Coin: return own(kAccent, kAccentShade);
    case Icon::Gem: return own(kGem, kGemShine);
    case Icon::Star: return own(kAccent, kAccent);
    case Icon::Tick: return own(kSuccess, kSuccess);
    case Icon::Cross: return own(kDanger, kDanger);
    case Icon::Hint: return own(kAccent, kOnPrimary);
    default: return own(kInk, kSurface);
  }
}

eng::SpritePtr Make(Icon icon, Colours c, const char* suffix) {
  auto s = eng::Sprite::Make(std::string("icon-") + IconName(icon) + suffix, kPixels, kPixels, 0x00FFFFFF);
  eng::ShapePainter p(*s, kPixels / 96.0f);
  // Matters for IconMono, whose detail colour is clear: painting with it has to remove what the
  // main colour laid down.
  p.eraseWithClear = true;
  Draw(p, icon, c.main, c.detail);
  return s;
}

}  // namespace

const char* IconName(Icon icon) {
  // Indexed by the enum's value, so the order must follow Icon exactly. The names also go into the
  // sprite names and the ThemedSprites key, where a repeated name would make two icons share one
  // entry.
  static constexpr std::array<const char*, kIconCount> names = {
      "lock", "tick", "coin", "gem", "star", "question", "cross", "pause", "gear", "shop", "hint",
      "arrow-up", "arrow-down", "arrow-left", "arrow-right", "home", "restart", "sound", "music", "play"};
  int i = static_cast<int>(icon);
  return i >= 0 && i < kIconCount ? names[static_cast<size_t>(i)] : "unknown";
}

eng::SpritePtr IconSprite(Icon icon) {
  return ThemedSprites::Get(std::string("icon-") + IconName(icon),
                            [icon](const Palette& p) { return Make(icon, OwnColours(icon, p), ""); });
}

eng::SpritePtr IconMono(Icon icon) {
  static std::map<Icon, eng::SpritePtr> cache;
  // The first request for an icon inserts an empty entry, which the next step fills; later
  // requests return the same shared sprite. No palette is involved, so a theme change leaves these
  // entries valid.
  auto& s = cache[icon];
  // Details are cut out, so the shape reads in one colour.
  if (!s) s = Make(icon, {Color::White(), Color::Clear()}, "-mono");
  return s;
}

}  // namespace tess::look
