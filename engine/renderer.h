// The one drawing backend: draws a DrawList through an SDL_Renderer (the window's, or the
// software renderer of a surface), with the textures of sprites and text runs cached.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/draw_list.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace eng {

class Renderer {
 public:
  explicit Renderer(SDL_Renderer* renderer);  // not owned
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Clears to the list's clear colour and draws every command, back to front. No present.
  void Draw(const DrawList& list);
  // Draws again only what lies in `region` (pixels) over what the target holds, which must be
  // the last drawing of an earlier state of the list: clears the region and draws every command
  // that reaches into it, clipped to it. No present.
  void DrawRegion(const DrawList& list, const Rect& region);
  // The pixels a command may cover when drawn (a text run may reach past its box), within its
  // clip; empty when it draws nothing.
  Rect Extent(const DrawCommand& c);
  SDL_Renderer* sdl() const { return renderer_; }
  size_t CachedTextures() const { return sprites_.size() + baked_.size() + runs_.size(); }
  // Where a text command's lines land, one box per non-empty line: the line's width and the
  // body of its glyphs (about three quarters of the size, around the line's middle), laid out
  // as Draw lays them out.
  std::vector<Rect> TextLineBoxes(const DrawCommand& c);

 private:
  struct SpriteTexture {
    std::weak_ptr<const Sprite> sprite;
    SDL_Texture* texture = nullptr;
    uint64_t lastUsed = 0;
  };
  // A sprite resampled and tinted at the size it is drawn at.
  struct BakeKey {
    uint64_t sprite;
    int w, h;
    float borderScale;
    uint32_t rgb;
    bool operator==(const BakeKey&) const = default;
  };
  struct BakeKeyHash {
    size_t operator()(const BakeKey& k) const;
  };
  struct BakedTexture {
    std::weak_ptr<const Sprite> sprite;
    SDL_Texture* texture = nullptr;
    size_t bytes = 0;
    bool opaque = false;
    uint64_t lastUsed = 0;
    uint64_t made = 0;
  };
  struct RunTexture {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
    uint64_t lastUsed = 0;
    size_t bytes = 0;
  };
  struct TextLayout {
    int px = 0;
    int lineSkip = 0;
    std::vector<std::string> lines;
    std::vector<int> widths;
    uint64_t lastUsed = 0;
  };

  // One command, by its kind, in the clip already set.
  void DrawOne(const DrawCommand& c);
  void DrawFill(const DrawCommand& c);
  void DrawSprite(const DrawCommand& c);
  void DrawText(const DrawCommand& c);
  bool SetClip(const Rect& clip);  // false: nothing of the command can show
  SDL_Texture* TextureFor(const SpritePtr& sprite);
  BakedTexture* BakedFor(const DrawCommand& c, int w, int h, float borderScale);
  void DrawSpriteScaledBySdl(const DrawCommand& c);
  RunTexture* RunFor(const std::string& line, int px, bool bold, const Color& color);
  const TextLayout& LayoutFor(const DrawCommand& c);
  void DropUndrawn();
  void Sweep();

  SDL_Renderer* renderer_;
  uint64_t frame_ = 0;
  std::unordered_map<uint64_t, SpriteTexture> sprites_;
  std::unordered_map<BakeKey, BakedTexture, BakeKeyHash> baked_;
  size_t bakedBytes_ = 0;
  std::unordered_map<std::string, RunTexture> runs_;
  std::unordered_map<std::string, TextLayout> layouts_;
  Rect currentClip_{0, 0, -1, -1};
};

}  // namespace eng
