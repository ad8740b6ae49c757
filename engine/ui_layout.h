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
  Rect local;          // the object's own units, as its children are placed in
  Xf xf;               // the object's units (its parent's space, own scale applied) to pixels
  float alpha = 1;     // CanvasGroup, animator and disabled-button alpha, multiplied down
  Rect clip{0, 0, -1, -1};
  Rect childClip{0, 0, -1, -1};  // what clips the children (a scroll view clips to itself)
  int firstCommand = 0;  // where this node's commands begin in the screen's draw list
  Vec2 tween{1, 1};      // the animators' scale here and above (1 when nothing scales)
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
  // The screen's draw list; it also notes where each node's commands are, for Update.
  void BuildScreenDrawList(DrawList& out);
  // Lays out again only the subtrees of the changed objects, or only redraws an object whose
  // change moves nothing, and puts their new commands in place in `list`, the screen's draw list
  // of the last Run and BuildScreenDrawList (or Update). `changed` tells whether the list changed,
  // `damage` (pixels, w < 0 for none) where. False when the change needs a whole Run (a canvas
  // root, a camera or a scroll view involved, or nothing to update from); then nothing is kept.
  bool Update(const std::vector<Object*>& objects, uint64_t generation, DrawList& list, bool& changed, Rect& damage);
  // The commands the last Update replaced and those it put in their place, where they differ.
  const std::vector<DrawCommand>& DamagedCommands() const { return damaged_; }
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
  void EmitNode(const UiNode& node, DrawList& out, bool onScreenOnly, bool themed = true) const;
  struct Unit {
    int node;
    bool layout;  // the subtree is placed again; otherwise the node is only drawn again
    Object* shown = nullptr;  // not placed last time: placed now as a new child of `node`
  };
  bool FindUnit(Object& o, uint8_t change, std::vector<Unit>& units) const;
  // One unit's old nodes [a, b) and commands [oldFirst, oldEnd), and what replaces them: nodes
  // in placed_ from firstPlaced, commands in fresh_ from firstFresh.
  struct Splice {
    Unit unit{0, false};
    int a = 0, b = 0, parent = -1;
    int oldFirst = 0, oldEnd = 0;
    int firstPlaced = 0, placedCount = 0;
    int placedAt = 0;  // where Place put them: their own indexes count from here
    int firstFresh = 0, freshCount = 0;
    bool same = false;  // the commands came out as they were
  };
  bool Span(const Unit& unit, const DrawList& list, Splice& out) const;
  bool Relayout(Splice& s, const DrawList& list);
  void SpliceInPlace(const Splice& s, DrawList& list);
  void SpliceAll(DrawList& list);

  std::vector<UiNode> nodes_;
  uint64_t pass_ = 0;  // numbers this pass's node indexes kept on the objects
  std::vector<std::pair<Object*, Canvas*>> canvases_;
  std::vector<Camera*> cameras_;
  int width_ = 0, height_ = 0;
  bool offscreen_ = false;
  bool listed_ = false;  // firstCommand matches the screen's draw list
  std::vector<Unit> units_;
  std::vector<UiNode> placed_;
  DrawList fresh_;
  std::vector<Splice> splices_;
  std::vector<UiNode> spliced_;  // the old nodes from the first change on, while rebuilding
  std::vector<DrawCommand> splicedCommands_;
  std::vector<int> moved_;  // old node index (from the first change on) to its new one
  std::vector<DrawCommand> damaged_;
};

Rect Intersect(const Rect& a, const Rect& b);
// The smallest rectangle holding both; an empty one (no width or height) adds nothing.
Rect Union(const Rect& a, const Rect& b);

}  // namespace eng
