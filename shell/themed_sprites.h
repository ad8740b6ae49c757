// Sprites whose pixels are drawn from the palette (the two-colour icons, the clue strike): one
// per palette, and a swap of the ones on screen when the palette changes, since a tint cannot
// recolour them.
#pragma once
#include <functional>
#include <map>
#include <string>
#include <utility>

#include "engine/engine.h"
#include "engine/sprite.h"
#include "shell/look.h"

namespace tess {

class ThemedSprites {
 public:
  using Draw = std::function<eng::SpritePtr(const look::Palette&)>;
  // The sprite `key` in the current palette, drawn by `draw` the first time it is asked for.
  static eng::SpritePtr Get(const std::string& key, const Draw& draw);
  // Every image in the scene (shown or not) that shows a themed sprite of another palette
  // shows this palette's instead.
  static void Refresh(eng::Engine& engine);

 private:
  struct Entry {
    Draw draw;
    std::map<std::string, eng::SpritePtr> byPalette;  // at most one per palette
  };
  static inline std::map<std::string, Entry> entries_;
  static inline std::map<const eng::Sprite*, std::string> keyOf_;
};

}  // namespace tess
