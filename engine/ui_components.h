// The UI widgets. They are data the layout, drawing and input systems read; behaviour that
// belongs to one widget (a button's click, an animator's tween) lives with that system.
#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/math_types.h"
#include "engine/ref.h"
#include "engine/sprite.h"

namespace eng {

class Object;

// Root of a UI tree. Screen-space canvases scale a reference resolution to the screen;
// world-space canvases are seen through a Camera.
class Canvas : public Component {
 public:
  enum class Mode { ScreenSpace, WorldSpace } mode = Mode::ScreenSpace;
  Vec2 referenceResolution{1080, 1920};
  int sortingOrder = 0;  // higher draws later (on top)
};

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

class Text : public Component {
 public:
  std::string text;
  float fontSize = 40;
  bool bold = false;
  Color color = Color::Hex(0x26304A);
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool bestFit = false;  // shrink to fit the rectangle, not below minSize
  float minSize = 18;
  bool wrap = true;
  bool raycastTarget = false;
};

class Image : public Component {
 public:
  SpritePtr sprite;  // none: a plain rectangle of `color`
  Color color = Color::White();
  bool raycastTarget = true;
  bool preserveAspect = false;
  // Filled images (progress bars); 1 = whole.
  float fillAmount = 1;
};

// Outline drawn around the object's rectangle (the selected tool, a hinted strip).
class Outline : public Component {
 public:
  Color effectColor = Color::Black();
  float effectDistance = 6;
};

class Button : public Component {
 public:
  bool interactable = true;
  Event<> onClick;    // press and release over the same interactable button
  Event<> onPress;    // pointer down on it
  Event<> onRelease;  // pointer up after a press on it, wherever the pointer is
  // Tint multiplied into the target image while pressed or not interactable.
  Color pressedTint{0.85f, 0.85f, 0.85f, 1};
  float disabledAlpha = 0.4f;
  bool pressed = false;  // set by input
};

// Receives pointer enter: when a press begins on it or a held pointer moves onto it.
class PointerReceiver : public Component {
 public:
  Event<> onPointerEnter;
  Event<> onPointerDown;
  Event<> onPointerUp;
};

class LayoutGroup : public Component {
 public:
  enum class Kind { Horizontal, Vertical, Grid } kind = Kind::Vertical;
  float spacing = 0;
  Vec2 gridSpacing{0, 0};
  float paddingLeft = 0, paddingRight = 0, paddingTop = 0, paddingBottom = 0;
  Vec2 cellSize{100, 100};  // grid only
  int constraintCount = 0;  // grid: fixed column count, 0 = as many as fit
  TextAnchor childAlignment = TextAnchor::UpperLeft;
  bool controlChildWidth = false;   // horizontal/vertical: stretch children across
  bool controlChildHeight = false;
  // Resize this object to fit its children along the layout axis (content size fitter).
  bool fitContent = false;
};

class ScrollRect : public Component {
 public:
  Ref<Object> content;
  bool horizontal = false;
  bool vertical = true;
  // 0..1 scroll position; 1 = top (vertical) / left edge shown (horizontal 0). Kept up to
  // date by layout; a value set by code is applied at the next layout.
  Vec2 normalizedPosition{0, 1};
  Vec2 appliedNormalized{-1, -1};  // what layout last wrote (tells code changes apart)
};

class CanvasGroup : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
};

// Named states played as short tweens of scale, alpha and position.
class Animator : public Component {
 public:
  struct Key {
    float time = 0;
    Vec2 scale{1, 1};
    float alpha = 1;
    Vec2 offset{0, 0};
  };
  struct State {
    std::vector<Key> keys;  // at least one; sorted by time
    bool loop = false;
  };
  std::map<std::string, State> states;
  std::string current;
  float elapsed = 0;
  bool playing = false;
  void Play(const std::string& stateName) {
    current = stateName;
    elapsed = 0;
    playing = states.count(stateName) > 0;
  }
  bool HasState(const std::string& stateName) const { return states.count(stateName) > 0; }
  // A two-key state from `from` to `to` over `seconds`.
  void AddTween(const std::string& stateName, Key from, Key to, float seconds) {
    from.time = 0;
    to.time = seconds > 0 ? seconds : 0;
    states[stateName] = State{{from, to}, false};
  }
  // The pose at the current time of the current state (identity when there is none); the last
  // key holds once a state has finished.
  Key Sample() const {
    auto it = states.find(current);
    if (it == states.end() || it->second.keys.empty()) return Key{};
    const auto& keys = it->second.keys;
    if (elapsed <= keys.front().time) return keys.front();
    for (size_t i = 1; i < keys.size(); ++i) {
      if (elapsed < keys[i].time) {
        const Key& a = keys[i - 1];
        const Key& b = keys[i];
        float t = (elapsed - a.time) / (b.time - a.time);
        t = t * (2 - t);  // ease out: motion settles rather than stops
        Key k;
        k.time = elapsed;
        k.scale = a.scale + (b.scale - a.scale) * t;
        k.alpha = a.alpha + (b.alpha - a.alpha) * t;
        k.offset = a.offset + (b.offset - a.offset) * t;
        return k;
      }
    }
    return keys.back();
  }
};

// Orthographic camera drawing a subtree (its target root) into a render target.
class Camera : public Component {
 public:
  float orthographicSize = 5;  // half the view height in world units
  Ref<Object> targetRoot;
  int targetWidth = 256, targetHeight = 256;
  Color background = Color::White();
  // The view is centred on the target root's rectangle, moved by viewOffset (world units).
  Vec2 viewOffset{0, 0};
  // A camera that shows a world-space canvas on the screen, in this part of it (fractions of
  // the screen, y down). World-space canvases without one are only seen by captures.
  bool renderToScreen = false;
  Rect viewport{0, 0, 1, 1};
};

}  // namespace eng
