// Small value types of the canvas: vectors, rectangles and colours.
#pragma once
#include <cstdint>

namespace eng {

struct Vec2 {
  float x = 0, y = 0;
  Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  Vec2 operator*(float s) const { return {x * s, y * s}; }
  bool operator==(const Vec2&) const = default;
};

// Axis-aligned rectangle; y grows downwards (screen convention) unless a caller says otherwise.
struct Rect {
  float x = 0, y = 0, w = 0, h = 0;
  bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x < x + w && p.y < y + h; }
  Vec2 Center() const { return {x + w / 2, y + h / 2}; }
  bool operator==(const Rect&) const = default;
};

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  // A palette role the game names (0 = none): when drawn, the role's colour in the current
  // palette replaces r, g and b (ColorRoles), so a new palette recolours what is already built.
  uint8_t role = 0;
  bool operator==(const Color&) const = default;
  // constexpr so that colour constants in headers are set before any code runs.
  static constexpr Color Hex(uint32_t rgb, float alpha = 1) {
    return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, alpha};
  }
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha, role}; }
  constexpr Color AsRole(uint8_t palettePlace) const { return {r, g, b, a, palettePlace}; }
};

}  // namespace eng
