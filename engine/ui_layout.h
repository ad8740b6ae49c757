// Layout of the UI trees: places every active object of every canvas in screen pixels, runs the
// layout groups, and turns the placed tree into a draw list. Holds no state between passes
// except its buffers.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/draw_list.h"
#include "engine/math_types.h"
#include "engine/object.h"

namespace eng {

class Engine;
class Object;
class Camera;
class Canvas;

// Axis-aligned map from a parent's units to pixels: p' = p * s + t.
struct Xf {
  float sx = 1, sy = 1, tx = 0, ty = 0;
  Vec2 Apply(Vec2 p) const { return {p.x * sx + tx, p.y * sy + ty}; }
  Rect Apply(const Rect& r) const;
  Xf Then(const Xf& inner) const {  // this after inner
    return {sx * inner.sx, sy * inner.sy, sx * inner.tx + tx, sy * inner.ty + ty};
  }
};

struct UiNode {
  Object* object = nullptr;
  int parent = -1;
  int end = 0;         // one past this node's last descendant
  Rect rect;           // pixels (screen, or the canvas's own space when it is off screen)
  Xf xf;               // the object's units (its parent's space, own scale applied) to pixels
  float alpha = 1;     // CanvasGroup, animator and disabled-button alpha, multiplied down
  Rect clip{0, 0, -1, -1};
  bool raycastable = true;   // no CanvasGroup above blocks raycasts
  bool interactable = true;  // no CanvasGroup above is non-interactable
  bool graphicTarget = false;  // an Image or Text here takes raycasts
  bool onScreen = true;
  bool hasScroll = false;  // a ScrollRect sits here
  // The enabled widgets the draw list reads, found while placing.
  Image* image = nullptr;
  Text* text = nullptr;
  Outline* outline = nullptr;
  Button* button = nullptr;
};

class UiLayout {
 public:
  // Places everything on the screen for a screen of the given size; with offscreenCanvases
  // also the world-space canvases no on-screen camera shows (what a capture camera draws).
  void Run(Engine& engine, int screenWidth, int screenHeight, bool offscreenCanvases = false);
  const std::vector<UiNode>& Nodes() const { return nodes_; }
  // Index of the object's node, or -1 when it was not placed (inactive, not under a canvas).
  int IndexOf(const Object* object) const;
  // Draw commands of nodes [first, end) that are on screen (or all of them when onScreenOnly is
  // false), appended to out.
  // `themed`: colours that name a palette role draw as the current palette says (the screen);
  // otherwise as written (a captured picture, which must not depend on the palette).
  void BuildDrawList(DrawList& out, int first, int end, bool onScreenOnly, bool themed = true) const;
  void BuildScreenDrawList(DrawList& out) const;
  // Pixels per unit of the object's parent space (the canvas scale, scales included).
  float UnitScale(int index) const;

 private:
  // The object's widgets, found on its first pass and again after a component was added.
  static const ObjectUiCache& WidgetCache(const Object& o);
  void PlaceCanvas(Object& canvasObject, const Canvas& canvas, int width, int height,
                   const std::vector<Camera*>& cameras);
  void Place(Object& o, int parent, const Rect& parentRect, const Xf& parentXf, float alpha,
             Rect clip, bool raycastable, bool interactable, bool onScreen, const Rect* fixedRect);
  void ApplyScrollPositions();
  void Scan(Object& o, bool underCanvas);

  std::vector<UiNode> nodes_;
  uint64_t pass_ = 0;  // numbers this pass's node indexes kept on the objects
  std::vector<std::pair<Object*, Canvas*>> canvases_;
  std::vector<Camera*> cameras_;
  int width_ = 0, height_ = 0;
  bool offscreen_ = false;
};

Rect Intersect(const Rect& a, const Rect& b);

}  // namespace eng
