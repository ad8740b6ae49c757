/*
 * Keeps each drawn sprite under its key and palette name, and a reverse map from sprite to key
 * through which a palette change finds what every image should now show.
 */
#include "shell/themed_sprites.h"

#include "engine/ui_components.h"

namespace tess {

eng::SpritePtr ThemedSprites::Get(const std::string& key, const Draw& draw) {
  Entry& e = entries_[key];
  if (!e.draw) e.draw = draw;
  const look::Palette& palette = look::CurrentPalette();
  eng::SpritePtr& s = e.byPalette[palette.name];
  if (!s && e.draw) {
    s = e.draw(palette);
    if (s) keyOf_[s.get()] = key;
  }
  return s;
}

void ThemedSprites::Refresh(eng::Engine& engine) {
  for (eng::Image* image : engine.FindComponents<eng::Image>(true)) {
    const eng::SpritePtr& shown = image->sprite;
    if (!shown) continue;
    auto it = keyOf_.find(shown.get());
    if (it == keyOf_.end()) continue;
    // No draw function is needed here: a sprite enters keyOf_ only after its entry has stored one.
    eng::SpritePtr now = Get(it->second, nullptr);
    if (now && now != shown) image->sprite = now;
  }
}

}  // namespace tess
