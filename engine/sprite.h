// A picture the drawing backend can show: straight-alpha RGBA pixels owned on the CPU side.
// The backend uploads it to a texture on first use and keeps that texture while the sprite lives.
#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng {

struct Sprite {
  std::string name;
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;  // 0xAARRGGBB, row-major, top row first
  // Nine-slice borders in pixels (corners keep their size when stretched); 0 = plain stretch.
  int borderLeft = 0, borderTop = 0, borderRight = 0, borderBottom = 0;
  // Sprite pixels per canvas unit: shapes drawn at twice their size keep their borders' size.
  float pixelsPerUnit = 1;
  uint64_t id = NextId();  // backend texture cache key

  static std::shared_ptr<Sprite> Make(std::string spriteName, int w, int h, uint32_t fill = 0) {
    auto s = std::make_shared<Sprite>();
    s->name = std::move(spriteName);
    s->width = w > 0 ? w : 0;
    s->height = h > 0 ? h : 0;
    s->pixels.assign(static_cast<size_t>(s->width) * s->height, fill);
    return s;
  }
  uint32_t& At(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
  uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }

 private:
  static uint64_t NextId() {
    static std::atomic<uint64_t> next{1};
    return next++;
  }
};

using SpritePtr = std::shared_ptr<const Sprite>;

}  // namespace eng
