#include "shell/mark_palette.h"

#include "engine/key_value_store.h"
#include "shell/look.h"

namespace tess {

namespace {

// Blue and orange of the Okabe-Ito set, chosen to stay apart under every common colour blindness.
constexpr eng::Color kStrikeBlue = eng::Color::Hex(0x0072B2);
constexpr eng::Color kDangerOrange = eng::Color::Hex(0xE69F00);
constexpr eng::Color kDangerRedText = eng::Color::Hex(0xB02E2A);
constexpr eng::Color kDangerOrangeText = eng::Color::Hex(0x8A4B00);

}  // namespace

void MarkPalette::Load(eng::KeyValueStore& store) { colourBlind = store.GetInt(kKey, 0) == 1; }

eng::Color MarkPalette::Strike(bool blind) { return blind ? kStrikeBlue : look::kSuccess; }
eng::Color MarkPalette::Danger(bool blind) { return blind ? kDangerOrange : look::kDanger; }
eng::Color MarkPalette::DangerText(bool blind) { return blind ? kDangerOrangeText : kDangerRedText; }

}  // namespace tess
