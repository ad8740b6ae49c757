// The game's icons, drawn by code on a 96 × 96 grid with 8-unit strokes, flat, two colours at
// most. Sprites are made once per icon and colour pair and shared.
#pragma once
#include "engine/math_types.h"
#include "engine/sprite.h"

namespace tess::look {

enum class Icon {
  Lock, Tick, Coin, Gem, Star, Question, Cross, Pause, Gear, Shop, Hint,
  ArrowUp, ArrowDown, ArrowLeft, ArrowRight, Home, Restart, Sound, Music, Play,
};
constexpr int kIconCount = static_cast<int>(Icon::Play) + 1;

// The icon in its own colours (coin amber, gem pink, tick green, others ink).
eng::SpritePtr IconSprite(Icon icon);
// The icon in one colour, white: tint it with the image colour (icons on filled buttons).
eng::SpritePtr IconMono(Icon icon);
const char* IconName(Icon icon);

}  // namespace tess::look
