#include "shell/mark_palette.h"

#include "engine/key_value_store.h"
#include "shell/look.h"

namespace tess {

// Blue and orange of the Okabe-Ito set, chosen to stay apart under every common colour
// blindness; palette roles, so each theme has its own shade.
void MarkPalette::Load(eng::KeyValueStore& store) { colourBlind = store.GetInt(kKey, 0) == 1; }

eng::Color MarkPalette::Strike(bool blind) { return blind ? look::kStrikeBlind : look::kSuccess; }
eng::Color MarkPalette::Danger(bool blind) { return blind ? look::kDangerBlind : look::kDanger; }
eng::Color MarkPalette::DangerText(bool blind) { return blind ? look::kDangerBlindText : look::kDangerText; }

}  // namespace tess
