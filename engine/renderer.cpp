#include "engine/renderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>
#include <utility>

#include "engine/font_library.h"
#include "engine/sprite_scaler.h"
#include "engine/ui_layout.h"

namespace eng {

namespace {
Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }
SDL_FRect ToF(const Rect& r) { return {r.x, r.y, r.w, r.h}; }
// Keys of the text caches: text first, then the numbers that change how it is drawn.
std::string RunKey(const std::string& line, int px, bool bold) {
  std::string k = line;
  k += '\x1f';
  k += std::to_string(px);
  k += bold ? 'b' : 'r';
  return k;
}
// Pixel edges from layout, bounded so that their sums and differences stay ints; NaN is 0.
int PixelEdge(float v) {
  if (std::isnan(v)) return 0;
  return static_cast<int>(std::lround(std::clamp(v, -1.0e7f, 1.0e7f)));
}
// Font sizes as the font library opens them (it clamps to 512), so best fit never counts down
// from an absurd size.
int FontPixels(float v) {
  if (!(v >= 1)) return 1;
  return static_cast<int>(std::lround(std::min(v, 512.0f)));
}
// One axis of a snapped line: its size rounded to whole pixels (at least minPixels), centred on
// the laid-out span. Rounding the size rather than both edges keeps lines of one width equal
// wherever they fall between pixels.
void SnapSpan(float start, float size, float minPixels, int& outStart, int& outSize) {
  const int least = static_cast<int>(std::ceil(std::min(minPixels, 1.0e6f)));
  const int rounded = PixelEdge(size);
  outSize = std::max(least, rounded);
  outStart = PixelEdge(start + size / 2 - static_cast<float>(outSize) / 2);
}

uint32_t Rgb(const Color& c) { return uint32_t{Byte(c.r)} << 16 | uint32_t{Byte(c.g)} << 8 | Byte(c.b); }

// Larger than this on a side is drawn by SDL directly instead of being resampled up front.
constexpr int kMaxBakedSide = 4096;
// Resampled textures kept beyond this many bytes go, least recently drawn first; what the frame
// draws always stays. A panel's open or close motion bakes its sprites at a new size every frame,
// so the budget is what such a motion may leave behind: kept small, a closing panel does not
// add tens of megabytes to the window's memory.
constexpr size_t kBakedBudget = size_t{16} << 20;
// After each whole frame, what it did not draw is kept up to these many bytes, the most recently
// drawn first: a closed panel's pictures and texts (megabytes at a phone's size) go, a label that
// blinks or a panel that comes straight back is not made again.
constexpr size_t kUndrawnBakedBudget = size_t{4} << 20;
constexpr size_t kUndrawnRunBudget = size_t{1} << 20;

// Where the nine slices of a sprite land in a w × h destination: corners keep their size
// (scaled to the canvas) and shrink together when they do not fit; edges and middle stretch.
void Slices(const Sprite& s, float borderScale, float w, float h, SliceAxis& x, SliceAxis& y) {
  float sw = static_cast<float>(s.width), sh = static_cast<float>(s.height);
  if (!(s.borderLeft || s.borderRight || s.borderTop || s.borderBottom)) {
    x = SliceAxis::Plain(sw, w);
    y = SliceAxis::Plain(sh, h);
    return;
  }
  if (!std::isfinite(borderScale)) borderScale = 1;  // NaN slices would reach int conversions
  float sl = static_cast<float>(s.borderLeft), sr = static_cast<float>(s.borderRight);
  float st = static_cast<float>(s.borderTop), sb = static_cast<float>(s.borderBottom);
  float dl = sl * borderScale, dr = sr * borderScale, dt = st * borderScale, db = sb * borderScale;
  if (dl + dr > w && dl + dr > 0) {
    float k = w / (dl + dr);
    dl *= k;
    dr *= k;
  }
  if (dt + db > h && dt + db > 0) {
    float k = h / (dt + db);
    dt *= k;
    db *= k;
  }
  x = {{0, sl, sw - sr, sw}, {0, dl, w - dr, w}};
  y = {{0, st, sh - sb, sh}, {0, dt, h - db, h}};
}
}  // namespace

size_t Renderer::BakeKeyHash::operator()(const BakeKey& k) const {
  uint32_t scale = 0;
  std::memcpy(&scale, &k.borderScale, sizeof scale);
  uint64_t h = k.sprite * 0x9E3779B97F4A7C15ull;
  for (uint64_t v : {uint64_t(uint32_t(k.w)), uint64_t(uint32_t(k.h)), uint64_t(scale), uint64_t(k.rgb)})
    h = (h ^ v) * 0x100000001B3ull + (h >> 29);
  return static_cast<size_t>(h);
}

Renderer::Renderer(SDL_Renderer* renderer) : renderer_(renderer) {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

Renderer::~Renderer() {
  for (auto& [id, t] : sprites_) SDL_DestroyTexture(t.texture);
  for (auto& [k, t] : baked_) SDL_DestroyTexture(t.texture);
  for (auto& [k, t] : runs_) SDL_DestroyTexture(t.texture);
}

void Renderer::Draw(const DrawList& list) {
  ++frame_;
  SDL_RenderSetClipRect(renderer_, nullptr);
  currentClip_ = {0, 0, -1, -1};
  const Color& cc = list.clearColor;
  SDL_SetRenderDrawColor(renderer_, Byte(cc.r), Byte(cc.g), Byte(cc.b), Byte(cc.a));
  SDL_RenderClear(renderer_);
  for (const auto& c : list.commands) {
    if (SetClip(c.clip)) DrawOne(c);
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
  DropUndrawn();
  if (frame_ % 120 == 0) Sweep();
}

void Renderer::DrawRegion(const DrawList& list, const Rect& region) {
  // Whole pixels around the region: sprites and text land on whole pixels too.
  const int x0 = PixelEdge(std::floor(region.x)), y0 = PixelEdge(std::floor(region.y));
  const int x1 = PixelEdge(std::ceil(region.x + region.w)), y1 = PixelEdge(std::ceil(region.y + region.h));
  if (x1 <= x0 || y1 <= y0) return;
  const Rect area{static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1 - x0), static_cast<float>(y1 - y0)};
  const SDL_Rect r{x0, y0, x1 - x0, y1 - y0};
  SDL_RenderSetClipRect(renderer_, &r);
  currentClip_ = area;
  const Color& cc = list.clearColor;
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, Byte(cc.r), Byte(cc.g), Byte(cc.b), Byte(cc.a));
  SDL_RenderFillRect(renderer_, &r);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  for (const auto& c : list.commands) {
    const Rect e = Intersect(Extent(c), area);
    if (!(e.w > 0 && e.h > 0)) continue;
    if (SetClip(Intersect(c.clip, area))) DrawOne(c);
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
  currentClip_ = {0, 0, -1, -1};
}

void Renderer::DrawOne(const DrawCommand& c) {
  switch (c.kind) {
    case DrawCommand::Kind::Fill: DrawFill(c); break;
    case DrawCommand::Kind::Sprite: DrawSprite(c); break;
    case DrawCommand::Kind::Text: DrawText(c); break;
  }
}

Rect Renderer::Extent(const DrawCommand& c) {
  Rect e = c.dst;
  if (c.kind == DrawCommand::Kind::Fill && c.minPixels > 0) {
    int x = 0, w = 0, y = 0, h = 0;
    SnapSpan(c.dst.x, c.dst.w, c.minPixels, x, w);
    SnapSpan(c.dst.y, c.dst.h, c.minPixels, y, h);
    e = {static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h)};
  } else if (c.kind == DrawCommand::Kind::Text) {
    // As DrawText places the lines, with a line's height of room above and below for glyphs
    // that reach past it.
    const TextLayout& tl = LayoutFor(c);
    if (tl.lines.empty() || tl.px <= 0) return {0, 0, 0, 0};
    const float ax = (static_cast<int>(c.alignment) % 3) * 0.5f, ay = (static_cast<int>(c.alignment) / 3) * 0.5f;
    const float total = static_cast<float>(tl.lines.size() * tl.lineSkip);
    const float y = std::round(c.dst.y + (c.dst.h - total) * ay);
    float left = c.dst.x, right = c.dst.x + c.dst.w;
    for (int w : tl.widths) {
      const float x = std::round(c.dst.x + (c.dst.w - static_cast<float>(w)) * ax);
      left = std::min(left, x);
      right = std::max(right, x + static_cast<float>(w));
    }
    const float pad = static_cast<float>(tl.lineSkip);
    e = Union(e, Rect{left - pad, y - pad, right - left + 2 * pad, total + 2 * pad});
  }
  // Edges rounded to pixels and filtered sprites reach into the next pixel.
  e = {e.x - 2, e.y - 2, e.w + 4, e.h + 4};
  return c.clip.w >= 0 ? Intersect(e, c.clip) : e;
}

bool Renderer::SetClip(const Rect& clip) {
  if (clip == currentClip_) return clip.w < 0 || (clip.w > 0 && clip.h > 0);
  currentClip_ = clip;
  if (clip.w < 0) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return true;
  }
  int x0 = PixelEdge(clip.x), y0 = PixelEdge(clip.y);
  int x1 = PixelEdge(clip.x + clip.w), y1 = PixelEdge(clip.y + clip.h);
  if (x1 <= x0 || y1 <= y0) return false;
  SDL_Rect r{x0, y0, x1 - x0, y1 - y0};
  SDL_RenderSetClipRect(renderer_, &r);
  return true;
}

void Renderer::DrawFill(const DrawCommand& c) {
  SDL_SetRenderDrawColor(renderer_, Byte(c.color.r), Byte(c.color.g), Byte(c.color.b), Byte(c.color.a));
  SDL_FRect r = ToF(c.dst);
  // An opaque fill needs no blending; the software renderer then fills rows directly.
  bool opaque = Byte(c.color.a) == 255;
  if (opaque) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  if (c.minPixels > 0) {
    SDL_Rect snapped;
    SnapSpan(c.dst.x, c.dst.w, c.minPixels, snapped.x, snapped.w);
    SnapSpan(c.dst.y, c.dst.h, c.minPixels, snapped.y, snapped.h);
    SDL_RenderFillRect(renderer_, &snapped);
  } else {
    SDL_RenderFillRectF(renderer_, &r);
  }
  if (opaque) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

SDL_Texture* Renderer::TextureFor(const SpritePtr& sprite) {
  auto it = sprites_.find(sprite->id);
  if (it != sprites_.end() && !it->second.sprite.expired()) {
    it->second.lastUsed = frame_;
    return it->second.texture;
  }
  SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                     sprite->width, sprite->height);
  if (!t) return nullptr;
  SDL_UpdateTexture(t, nullptr, sprite->pixels.data(), sprite->width * 4);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  if (it != sprites_.end()) SDL_DestroyTexture(it->second.texture);
  sprites_[sprite->id] = {sprite, t, frame_};
  return t;
}

Renderer::BakedTexture* Renderer::BakedFor(const DrawCommand& c, int w, int h, float borderScale) {
  BakeKey key{c.sprite->id, w, h, borderScale, Rgb(c.color)};
  auto it = baked_.find(key);
  if (it != baked_.end() && !it->second.sprite.expired()) {
    it->second.lastUsed = frame_;
    return &it->second;
  }
  SliceAxis x, y;
  Slices(*c.sprite, borderScale, static_cast<float>(w), static_cast<float>(h), x, y);
  std::vector<uint32_t> pixels = ScaleSprite(*c.sprite, w, h, x, y, c.color);
  if (pixels.empty()) return nullptr;
  SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
  if (!t) return nullptr;
  SDL_UpdateTexture(t, nullptr, pixels.data(), w * 4);
  BakedTexture baked{c.sprite, t, pixels.size() * 4, true, frame_, frame_};
  for (uint32_t p : pixels)
    if (p >> 24 != 0xFF) {
      baked.opaque = false;
      break;
    }
  if (it != baked_.end()) {
    bakedBytes_ -= it->second.bytes;
    SDL_DestroyTexture(it->second.texture);
    baked_.erase(it);
  }
  // A sprite growing or shrinking (a panel opening) is baked afresh at each step: the step of
  // the frame before, drawn only then, will not be drawn again.
  for (auto o = baked_.begin(); o != baked_.end();) {
    const BakedTexture& b = o->second;
    if (o->first.sprite == key.sprite && b.made + 1 == frame_ && b.lastUsed == b.made) {
      bakedBytes_ -= b.bytes;
      SDL_DestroyTexture(b.texture);
      o = baked_.erase(o);
    } else {
      ++o;
    }
  }
  bakedBytes_ += baked.bytes;
  if (bakedBytes_ > kBakedBudget) {
    // Colour tweens make a texture per step; drop the ones not drawn lately.
    std::vector<std::pair<uint64_t, BakeKey>> old;
    for (auto& [k, b] : baked_)
      if (b.lastUsed < frame_) old.emplace_back(b.lastUsed, k);
    std::sort(old.begin(), old.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [used, k] : old) {
      if (bakedBytes_ <= kBakedBudget / 2) break;
      auto o = baked_.find(k);
      bakedBytes_ -= o->second.bytes;
      SDL_DestroyTexture(o->second.texture);
      baked_.erase(o);
    }
  }
  return &(baked_[key] = baked);
}

void Renderer::DrawSprite(const DrawCommand& c) {
  if (c.fillAmount <= 0) return;
  const Sprite& s = *c.sprite;
  if (s.pixels.size() != static_cast<size_t>(s.width) * static_cast<size_t>(s.height)) return;  // never read past them
  int x0 = PixelEdge(c.dst.x), y0 = PixelEdge(c.dst.y);
  int w = PixelEdge(c.dst.x + c.dst.w) - x0, h = PixelEdge(c.dst.y + c.dst.h) - y0;
  if (w <= 0 || h <= 0) return;
  // Under a scale tween the sprite is resampled at its resting size and scaled from there.
  int bakeW = w, bakeH = h;
  float borderScale = c.borderScale;
  if (c.restSize.x > 0 && c.restSize.y > 0 && c.dst.h > 0 && std::isfinite(c.restSize.x) && std::isfinite(c.restSize.y)) {
    bakeW = PixelEdge(std::min(c.restSize.x, static_cast<float>(kMaxBakedSide) + 1));
    bakeH = PixelEdge(std::min(c.restSize.y, static_cast<float>(kMaxBakedSide) + 1));
    borderScale = c.borderScale * c.restSize.y / c.dst.h;
  }
  BakedTexture* baked = bakeW > 0 && bakeH > 0 && bakeW <= kMaxBakedSide && bakeH <= kMaxBakedSide
                            ? BakedFor(c, bakeW, bakeH, borderScale)
                            : nullptr;
  if (!baked) {
    DrawSpriteScaledBySdl(c);
    return;
  }
  Rect saved = currentClip_;
  if (c.fillAmount < 1) {
    Rect part{c.dst.x, c.dst.y, c.dst.w * c.fillAmount, c.dst.h};
    if (!SetClip(Intersect(saved, part))) return;
  }
  Uint8 alpha = Byte(c.color.a);
  SDL_SetTextureAlphaMod(baked->texture, alpha);
  // Opaque pixels need no blending: a straight copy.
  SDL_SetTextureBlendMode(baked->texture, baked->opaque && alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_Rect d{x0, y0, w, h};
  SDL_RenderCopy(renderer_, baked->texture, nullptr, &d);
  if (c.fillAmount < 1) SetClip(saved);
}

// Sprites too large to resample up front: SDL scales and tints them on every draw.
void Renderer::DrawSpriteScaledBySdl(const DrawCommand& c) {
  SDL_Texture* t = TextureFor(c.sprite);
  if (!t) return;
  SDL_SetTextureColorMod(t, Byte(c.color.r), Byte(c.color.g), Byte(c.color.b));
  SDL_SetTextureAlphaMod(t, Byte(c.color.a));
  Rect saved = currentClip_;
  if (c.fillAmount < 1) {
    Rect part{c.dst.x, c.dst.y, c.dst.w * c.fillAmount, c.dst.h};
    if (!SetClip(Intersect(saved, part))) return;
  }
  SliceAxis x, y;
  Slices(*c.sprite, c.borderScale, c.dst.w, c.dst.h, x, y);
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      if (x.src[i + 1] <= x.src[i] || y.src[j + 1] <= y.src[j] || x.dst[i + 1] <= x.dst[i] || y.dst[j + 1] <= y.dst[j])
        continue;
      SDL_Rect src{static_cast<int>(x.src[i]), static_cast<int>(y.src[j]), static_cast<int>(x.src[i + 1] - x.src[i]),
                   static_cast<int>(y.src[j + 1] - y.src[j])};
      SDL_FRect dst{c.dst.x + x.dst[i], c.dst.y + y.dst[j], x.dst[i + 1] - x.dst[i], y.dst[j + 1] - y.dst[j]};
      SDL_RenderCopyF(renderer_, t, &src, &dst);
    }
  if (c.fillAmount < 1) SetClip(saved);
}

Renderer::RunTexture* Renderer::RunFor(const std::string& line, int px, bool bold, const Color& color) {
  std::string key = RunKey(line, px, bold);
  uint32_t rgb = Rgb(color);
  key.append(reinterpret_cast<const char*>(&rgb), sizeof rgb);
  auto it = runs_.find(key);
  if (it != runs_.end()) {
    it->second.lastUsed = frame_;
    return &it->second;
  }
  TTF_Font* font = FontLibrary::Get().Font(px, bold);
  if (!font || line.empty()) return nullptr;
  // Glyphs are rendered in their colour so that the copy is a plain blend; alpha stays a modulation.
  SDL_Surface* surface = TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{Byte(color.r), Byte(color.g), Byte(color.b), 255});
  if (!surface) return nullptr;
  SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, surface);
  RunTexture run{t, surface->w, surface->h, frame_, static_cast<size_t>(surface->w) * static_cast<size_t>(surface->h) * 4};
  SDL_FreeSurface(surface);
  if (!t) return nullptr;
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  return &(runs_[key] = run);
}

const Renderer::TextLayout& Renderer::LayoutFor(const DrawCommand& c) {
  int px = FontPixels(c.fontPx);
  // A minimum above the size itself draws at the size rather than not at all.
  int minPx = c.minFontPx > 0 ? std::min(FontPixels(c.minFontPx), px) : px;
  int w = PixelEdge(std::floor(c.dst.w)), h = PixelEdge(std::floor(c.dst.h));
  // Clip before shaping: no box shows more characters than its area holds at the smallest size
  // (no glyph is narrower than a fifth of its size), so a name of megabytes costs what a
  // boxful costs.
  const size_t perLine = static_cast<size_t>(std::max(1, w) / std::max(1, minPx / 5)) + 2;
  const size_t lines = static_cast<size_t>(std::max(1, h) / std::max(1, minPx)) + 2;
  const size_t maxBytes = perLine * lines * 4;  // up to four bytes a character in UTF-8
  std::string_view shown = c.text;
  if (shown.size() > maxBytes) {
    size_t cut = maxBytes;
    while (cut > 0 && (static_cast<unsigned char>(shown[cut]) & 0xC0) == 0x80) --cut;  // whole characters
    shown = shown.substr(0, cut);
  }
  std::string key(shown);
  key += '\x1f';
  key += std::to_string(px) + ',' + std::to_string(minPx) + (c.bold ? 'b' : 'r') + (c.wrap ? 'w' : 'n');
  if (c.wrap || minPx < px) key += ',' + std::to_string(w);
  if (minPx < px) key += ',' + std::to_string(h);
  auto it = layouts_.find(key);
  if (it != layouts_.end()) {
    it->second.lastUsed = frame_;
    return it->second;
  }
  FontLibrary& fonts = FontLibrary::Get();
  TextLayout out;
  for (int size = px; size >= minPx; --size) {
    TTF_Font* font = fonts.Font(size, c.bold);
    if (!font) break;
    out.px = size;
    out.lineSkip = TTF_FontLineSkip(font);
    out.lines = fonts.BreakLines(font, shown, c.wrap ? w : 0);
    out.widths.clear();
    int widest = 0;
    for (auto& l : out.lines) {
      out.widths.push_back(fonts.LineWidth(font, l));
      widest = std::max(widest, out.widths.back());
    }
    int height = static_cast<int>(out.lines.size()) * out.lineSkip;
    if (widest <= w && height <= h) break;
  }
  out.lastUsed = frame_;
  return layouts_[key] = std::move(out);
}

void Renderer::DrawText(const DrawCommand& c) {
  const TextLayout& tl = LayoutFor(c);
  if (tl.lines.empty() || tl.px <= 0) return;
  int i = static_cast<int>(c.alignment);
  float ax = (i % 3) * 0.5f, ay = (i / 3) * 0.5f;
  float total = static_cast<float>(tl.lines.size() * tl.lineSkip);
  float y = std::round(c.dst.y + (c.dst.h - total) * ay);
  for (size_t n = 0; n < tl.lines.size(); ++n, y += static_cast<float>(tl.lineSkip)) {
    if (tl.lines[n].empty()) continue;
    RunTexture* run = RunFor(tl.lines[n], tl.px, c.bold, c.color);
    if (!run) continue;
    SDL_SetTextureAlphaMod(run->texture, Byte(c.color.a));
    float x = std::round(c.dst.x + (c.dst.w - static_cast<float>(run->w)) * ax);
    float lineY = y + std::round((static_cast<float>(tl.lineSkip) - static_cast<float>(run->h)) / 2);
    SDL_FRect d{x, lineY, static_cast<float>(run->w), static_cast<float>(run->h)};
    SDL_RenderCopyF(renderer_, run->texture, nullptr, &d);
  }
}

std::vector<Rect> Renderer::TextLineBoxes(const DrawCommand& c) {
  std::vector<Rect> boxes;
  if (c.kind != DrawCommand::Kind::Text || c.text.empty()) return boxes;
  const TextLayout& tl = LayoutFor(c);
  if (tl.lines.empty() || tl.px <= 0) return boxes;
  const int i = static_cast<int>(c.alignment);
  const float ax = (i % 3) * 0.5f, ay = (i / 3) * 0.5f;
  const float total = static_cast<float>(tl.lines.size() * tl.lineSkip);
  float y = std::round(c.dst.y + (c.dst.h - total) * ay);
  const float body = 0.75f * static_cast<float>(tl.px);
  for (size_t n = 0; n < tl.lines.size(); ++n, y += static_cast<float>(tl.lineSkip)) {
    if (tl.lines[n].empty() || n >= tl.widths.size()) continue;
    const float w = static_cast<float>(tl.widths[n]);
    const float x = std::round(c.dst.x + (c.dst.w - w) * ax);
    const float middle = y + static_cast<float>(tl.lineSkip) / 2;
    boxes.push_back({x, middle - body / 2, w, body});
  }
  return boxes;
}

void Renderer::DropUndrawn() {
  auto drop = [this](auto& cache, size_t budget, auto bytesOf, auto release) {
    size_t undrawn = 0;
    for (auto& [k, t] : cache)
      if (t.lastUsed < frame_) undrawn += bytesOf(t);
    if (undrawn <= budget) return;
    using Key = typename std::decay_t<decltype(cache)>::key_type;
    std::vector<std::pair<uint64_t, const Key*>> old;
    for (auto& [k, t] : cache)
      if (t.lastUsed < frame_) old.emplace_back(t.lastUsed, &k);
    std::sort(old.begin(), old.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [used, key] : old) {
      if (undrawn <= budget) break;
      auto it = cache.find(*key);
      undrawn -= bytesOf(it->second);
      release(it->second);
      cache.erase(it);
    }
  };
  drop(baked_, kUndrawnBakedBudget, [](const BakedTexture& b) { return b.bytes; },
       [this](BakedTexture& b) {
         bakedBytes_ -= b.bytes;
         SDL_DestroyTexture(b.texture);
       });
  drop(runs_, kUndrawnRunBudget, [](const RunTexture& r) { return r.bytes; },
       [](RunTexture& r) { SDL_DestroyTexture(r.texture); });
}

// Textures not drawn for a while go, so that a long session does not collect every string.
void Renderer::Sweep() {
  const uint64_t keep = 600;
  for (auto it = sprites_.begin(); it != sprites_.end();) {
    if (it->second.sprite.expired() || frame_ - it->second.lastUsed > keep) {
      SDL_DestroyTexture(it->second.texture);
      it = sprites_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = baked_.begin(); it != baked_.end();) {
    if (it->second.sprite.expired() || frame_ - it->second.lastUsed > keep) {
      bakedBytes_ -= it->second.bytes;
      SDL_DestroyTexture(it->second.texture);
      it = baked_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = runs_.begin(); it != runs_.end();) {
    if (frame_ - it->second.lastUsed > keep) {
      SDL_DestroyTexture(it->second.texture);
      it = runs_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = layouts_.begin(); it != layouts_.end();)
    it = frame_ - it->second.lastUsed > keep ? layouts_.erase(it) : std::next(it);
}

}  // namespace eng
