// A flat list of things to draw, in pixels, back to front: the UI's output and the renderer's
// only input. Cleared, not freed, between frames.
#pragma once
#include <string>
#include <vector>

#include "engine/math_types.h"
#include "engine/sprite.h"
#include "engine/ui_components.h"

namespace eng {

struct DrawCommand {
  enum class Kind { Fill, Sprite, Text } kind = Kind::Fill;
  Rect dst;
  Color color;            // fill colour, sprite tint or text colour (alpha included)
  SpritePtr sprite;       // Sprite
  float borderScale = 1;  // destination pixels per sprite pixel for nine-slice borders
  float fillAmount = 1;   // Sprite: horizontal fill from the left
  // Sprite under a scale tween: its size when the tween is over. It is resampled at that size
  // once and scaled by the renderer, not resampled afresh at every step of the tween.
  Vec2 restSize{0, 0};
  float minPixels = 0;    // Fill: > 0 snaps to whole pixels, at least this thick (Image::minPixels)
  // Text
  std::string text;
  float fontPx = 0;
  float minFontPx = 0;  // > 0: shrink to fit dst, not below this
  bool bold = false;
  bool wrap = false;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  // Clipping (scroll views); w < 0 means none.
  Rect clip{0, 0, -1, -1};

  bool operator==(const DrawCommand& o) const {
    return kind == o.kind && dst == o.dst && color == o.color && sprite == o.sprite &&
           borderScale == o.borderScale && fillAmount == o.fillAmount && restSize == o.restSize && minPixels == o.minPixels && text == o.text &&
           fontPx == o.fontPx && minFontPx == o.minFontPx && bold == o.bold && wrap == o.wrap &&
           alignment == o.alignment && clip == o.clip;
  }
};

struct DrawList {
  std::vector<DrawCommand> commands;
  Color clearColor{0, 0, 0, 1};
  void Clear() { commands.clear(); }
  bool operator==(const DrawList& o) const {
    return clearColor == o.clearColor && commands == o.commands;
  }
};

}  // namespace eng
