#include "engine/renderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/font_library.h"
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
}  // namespace

Renderer::Renderer(SDL_Renderer* renderer) : renderer_(renderer) {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

Renderer::~Renderer() {
  for (auto& [id, t] : sprites_) SDL_DestroyTexture(t.texture);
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
    if (!SetClip(c.clip)) continue;
    switch (c.kind) {
      case DrawCommand::Kind::Fill: DrawFill(c); break;
      case DrawCommand::Kind::Sprite: DrawSprite(c); break;
      case DrawCommand::Kind::Text: DrawText(c); break;
    }
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
  if (frame_ % 120 == 0) Sweep();
}

bool Renderer::SetClip(const Rect& clip) {
  if (clip == currentClip_) return clip.w < 0 || (clip.w > 0 && clip.h > 0);
  currentClip_ = clip;
  if (clip.w < 0) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return true;
  }
  int x0 = static_cast<int>(std::lround(clip.x)), y0 = static_cast<int>(std::lround(clip.y));
  int x1 = static_cast<int>(std::lround(clip.x + clip.w)), y1 = static_cast<int>(std::lround(clip.y + clip.h));
  if (x1 <= x0 || y1 <= y0) return false;
  SDL_Rect r{x0, y0, x1 - x0, y1 - y0};
  SDL_RenderSetClipRect(renderer_, &r);
  return true;
}

void Renderer::DrawFill(const DrawCommand& c) {
  SDL_SetRenderDrawColor(renderer_, Byte(c.color.r), Byte(c.color.g), Byte(c.color.b), Byte(c.color.a));
  SDL_FRect r = ToF(c.dst);
  SDL_RenderFillRectF(renderer_, &r);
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

void Renderer::DrawSprite(const DrawCommand& c) {
  if (c.fillAmount <= 0) return;
  SDL_Texture* t = TextureFor(c.sprite);
  if (!t) return;
  SDL_SetTextureColorMod(t, Byte(c.color.r), Byte(c.color.g), Byte(c.color.b));
  SDL_SetTextureAlphaMod(t, Byte(c.color.a));
  Rect saved = currentClip_;
  if (c.fillAmount < 1) {
    Rect part{c.dst.x, c.dst.y, c.dst.w * c.fillAmount, c.dst.h};
    if (!SetClip(Intersect(saved, part))) return;
  }
  const Sprite& s = *c.sprite;
  float sw = static_cast<float>(s.width), sh = static_cast<float>(s.height);
  bool sliced = s.borderLeft || s.borderRight || s.borderTop || s.borderBottom;
  if (!sliced) {
    SDL_FRect d = ToF(c.dst);
    SDL_RenderCopyF(renderer_, t, nullptr, &d);
  } else {
    // Nine slices: corners keep their size (scaled to the canvas), edges and middle stretch.
    float sl = static_cast<float>(s.borderLeft), sr = static_cast<float>(s.borderRight);
    float st = static_cast<float>(s.borderTop), sb = static_cast<float>(s.borderBottom);
    float dl = sl * c.borderScale, dr = sr * c.borderScale, dt = st * c.borderScale, db = sb * c.borderScale;
    if (dl + dr > c.dst.w && dl + dr > 0) {
      float k = c.dst.w / (dl + dr);
      dl *= k;
      dr *= k;
    }
    if (dt + db > c.dst.h && dt + db > 0) {
      float k = c.dst.h / (dt + db);
      dt *= k;
      db *= k;
    }
    float sx[4] = {0, sl, sw - sr, sw}, sy[4] = {0, st, sh - sb, sh};
    float dx[4] = {c.dst.x, c.dst.x + dl, c.dst.x + c.dst.w - dr, c.dst.x + c.dst.w};
    float dy[4] = {c.dst.y, c.dst.y + dt, c.dst.y + c.dst.h - db, c.dst.y + c.dst.h};
    for (int j = 0; j < 3; ++j)
      for (int i = 0; i < 3; ++i) {
        if (sx[i + 1] <= sx[i] || sy[j + 1] <= sy[j] || dx[i + 1] <= dx[i] || dy[j + 1] <= dy[j]) continue;
        SDL_Rect src{static_cast<int>(sx[i]), static_cast<int>(sy[j]), static_cast<int>(sx[i + 1] - sx[i]),
                     static_cast<int>(sy[j + 1] - sy[j])};
        SDL_FRect dst{dx[i], dy[j], dx[i + 1] - dx[i], dy[j + 1] - dy[j]};
        SDL_RenderCopyF(renderer_, t, &src, &dst);
      }
  }
  if (c.fillAmount < 1) SetClip(saved);
}

Renderer::RunTexture* Renderer::RunFor(const std::string& line, int px, bool bold) {
  std::string key = RunKey(line, px, bold);
  auto it = runs_.find(key);
  if (it != runs_.end()) {
    it->second.lastUsed = frame_;
    return &it->second;
  }
  TTF_Font* font = FontLibrary::Get().Font(px, bold);
  if (!font || line.empty()) return nullptr;
  // Glyphs are rendered white and tinted per draw, so one texture serves every colour.
  SDL_Surface* surface = TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255});
  if (!surface) return nullptr;
  SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, surface);
  RunTexture run{t, surface->w, surface->h, frame_};
  SDL_FreeSurface(surface);
  if (!t) return nullptr;
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  return &(runs_[key] = run);
}

const Renderer::TextLayout& Renderer::LayoutFor(const DrawCommand& c) {
  int px = std::max(1, static_cast<int>(std::lround(c.fontPx)));
  int minPx = c.minFontPx > 0 ? std::max(1, static_cast<int>(std::lround(c.minFontPx))) : px;
  int w = static_cast<int>(std::floor(c.dst.w)), h = static_cast<int>(std::floor(c.dst.h));
  std::string key = c.text;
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
    out.lines = fonts.BreakLines(font, c.text, c.wrap ? w : 0);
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
    RunTexture* run = RunFor(tl.lines[n], tl.px, c.bold);
    if (!run) continue;
    SDL_SetTextureColorMod(run->texture, Byte(c.color.r), Byte(c.color.g), Byte(c.color.b));
    SDL_SetTextureAlphaMod(run->texture, Byte(c.color.a));
    float x = std::round(c.dst.x + (c.dst.w - static_cast<float>(run->w)) * ax);
    float lineY = y + std::round((static_cast<float>(tl.lineSkip) - static_cast<float>(run->h)) / 2);
    SDL_FRect d{x, lineY, static_cast<float>(run->w), static_cast<float>(run->h)};
    SDL_RenderCopyF(renderer_, run->texture, nullptr, &d);
  }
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
