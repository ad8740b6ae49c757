/*
 * Turns the object tree into a flat list of placed nodes and the nodes into draw commands. A full
 * pass finds the canvases and cameras, places each canvas with its subtree parent first, settles
 * the scroll views, and then BuildScreenDrawList lists the commands. After that Update can lay out
 * just the changed subtrees and splice their nodes and commands into both lists, or return false
 * to ask for a full pass. The nodes and the index kept in each object's cache must agree: an index
 * counts only while the cache's pass number matches the layout's. Update needs the same draw list
 * that BuildScreenDrawList filled.
 */
#include "engine/ui_layout.h"

#include <algorithm>
#include <cmath>

#include "engine/color_roles.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/ui_components.h"

namespace eng {

// Maps two opposite corners and sorts them, so a negative scale still gives a rectangle with
// positive width and height.
Rect Xf::Apply(const Rect& r) const {
  Vec2 a = Apply(Vec2{r.x, r.y});
  Vec2 b = Apply(Vec2{r.x + r.w, r.y + r.h});
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

// A negative width stands for "no limit" and yields the other rectangle. Rectangles that miss each
// other give a size of 0, never a negative one, so an empty clip is not mistaken for no clip: x 0
// to 10 against x 20 to 25 gives width 0.
Rect Intersect(const Rect& a, const Rect& b) {
  if (a.w < 0) return b;
  if (b.w < 0) return a;
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Here an empty or negative rectangle adds nothing, unlike in Intersect, so a running union can
// start from a width of -1.
Rect Union(const Rect& a, const Rect& b) {
  if (a.w <= 0 || a.h <= 0) return b;
  if (b.w <= 0 || b.h <= 0) return a;
  const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  return {x0, y0, std::max(a.x + a.w, b.x + b.w) - x0, std::max(a.y + a.h, b.y + b.h) - y0};
}

namespace {

template <class T>
T* IfEnabled(T* c) {
  return c && c->enabled ? c : nullptr;
}

// The enabled widgets of the cache.
UiWidgets EnabledWidgets(const ObjectUiCache& c) {
  // The cache also holds disabled widgets and the enabled flag is read here on each call, so
  // switching a widget on or off needs no new search. A disabled first widget is not replaced by a
  // second of its kind.
  UiWidgets w;
  w.canvas = IfEnabled(c.canvas);
  w.image = IfEnabled(c.image);
  w.text = IfEnabled(c.text);
  w.outline = IfEnabled(c.outline);
  w.button = IfEnabled(c.button);
  w.layout = IfEnabled(c.layout);
  w.scroll = IfEnabled(c.scroll);
  w.group = IfEnabled(c.group);
  w.animator = IfEnabled(c.animator);
  w.clipArea = IfEnabled(c.clipArea);
  w.camera = IfEnabled(c.camera);
  return w;
}

// Where an object sits in its parent's rectangle, before its own scale.
Rect PlaceInParent(const RectTransform& rt, const Rect& p, Vec2 offset) {
  // Anchors are fractions of the parent and sizeDelta is added to the span between them. With a
  // parent 200 wide, anchors 0 and 1, sizeDelta -20 and pivot 0.5, the width is 180, the pivot
  // lands at 100 and the left edge at 10.
  float ax0 = p.x + rt.anchorMin.x * p.w, ax1 = p.x + rt.anchorMax.x * p.w;
  float ay0 = p.y + rt.anchorMin.y * p.h, ay1 = p.y + rt.anchorMax.y * p.h;
  float w = std::max(0.0f, ax1 - ax0 + rt.sizeDelta.x);
  float h = std::max(0.0f, ay1 - ay0 + rt.sizeDelta.y);
  float px = ax0 + (ax1 - ax0) * rt.pivot.x + rt.anchoredPosition.x + offset.x;
  float py = ay0 + (ay1 - ay0) * rt.pivot.y + rt.anchoredPosition.y + offset.y;
  return {px - rt.pivot.x * w, py - rt.pivot.y * h, w, h};
}

// Reads the value as a cell of a three-column grid counted row by row. Value 5 is column 2 and row
// 1, which gives 1 horizontally and 0.5 vertically.
float AlignFraction(TextAnchor a, bool horizontal) {
  int i = static_cast<int>(a);
  int part = horizontal ? i % 3 : i / 3;
  return part * 0.5f;
}

// Sets a child's rectangle so that it occupies (x, y, w, h) of its parent, y down from the top.
void PutChild(RectTransform& rt, float x, float y, float w, float h) {
  // With both anchors in one corner the span is 0, so sizeDelta is the size itself. The child's
  // own anchors are overwritten, and the position is that of its pivot, not of its corner.
  rt.anchorMin = rt.anchorMax = {0, 0};
  rt.sizeDelta = {w, h};
  rt.anchoredPosition = {x + rt.pivot.x * w, y + rt.pivot.y * h};
}

// Sizes a fitted container along one axis; stretched anchors add to the anchored span.
void FitAxis(RectTransform& rt, bool vertical, float needed, const Rect& parentRect) {
  // PlaceInParent adds the anchored span back. A need of 300 over a span of 200 stores 100, which
  // comes out as 300 again.
  float span = vertical ? (rt.anchorMax.y - rt.anchorMin.y) * parentRect.h
                        : (rt.anchorMax.x - rt.anchorMin.x) * parentRect.w;
  (vertical ? rt.sizeDelta.y : rt.sizeDelta.x) = needed - span;
}

// Arranges the active children of a layout group; returns the extent the children need along
// the group's axis (for content fitting), padding included.
float Arrange(Object& o, const LayoutGroup& lg, const Rect& r, bool apply) {
  // With `apply` off the children are only measured and their rectangles stay as they are; Place
  // uses that to fit a container before it is placed.
  std::vector<Object*> kids;
  kids.reserve(o.ChildCount());
  for (auto& c : o.Children())
    if (c->activeSelf()) kids.push_back(c.get());
  float innerW = r.w - lg.paddingLeft - lg.paddingRight;
  float innerH = r.h - lg.paddingTop - lg.paddingBottom;
  float ax = AlignFraction(lg.childAlignment, true), ay = AlignFraction(lg.childAlignment, false);
  size_t n = kids.size();
  if (lg.kind == LayoutGroup::Kind::Grid) {
    float cw = lg.cellSize.x, ch = lg.cellSize.y, sx = lg.gridSpacing.x, sy = lg.gridSpacing.y;
    int cols = lg.constraintCount;
    if (cols <= 0) {
      // In doubles and bounded by the child count: a zero or huge cell must not overflow an int.
      double fit = std::floor((static_cast<double>(innerW) + sx) / (static_cast<double>(cw) + sx));
      cols = fit >= 1 ? static_cast<int>(std::min(fit, static_cast<double>(std::max<size_t>(n, 1)))) : 1;
    }
    // Rounds up, so 7 children in 3 columns take 3 rows.
    int rows = n == 0 ? 0 : static_cast<int>((n + cols - 1) / cols);
    // With fewer children than columns the block is as wide as the children, so alignment centres
    // what is there and not the empty columns.
    int usedCols = std::min<int>(cols, static_cast<int>(n));
    float blockW = usedCols * cw + std::max(0, usedCols - 1) * sx;
    float blockH = rows * ch + std::max(0, rows - 1) * sy;
    if (apply) {
      float x0 = lg.paddingLeft + (innerW - blockW) * ax, y0 = lg.paddingTop + (innerH - blockH) * ay;
      for (size_t i = 0; i < n; ++i) {
        int col = static_cast<int>(i % cols), row = static_cast<int>(i / cols);
        PutChild(kids[i]->rect, x0 + col * (cw + sx), y0 + row * (ch + sy), cw, ch);
      }
    }
    // A grid reports its height whatever its columns, which is why Place fits grids vertically.
    return lg.paddingTop + blockH + lg.paddingBottom;
  }
  bool vertical = lg.kind == LayoutGroup::Kind::Vertical;
  float gaps = n > 1 ? lg.spacing * static_cast<float>(n - 1) : 0;
  // The equal share of a child whose size the group controls, after the gaps are taken out: 320
  // with two gaps of 10 leaves 100 for each of three children.
  float shared = n ? ((vertical ? innerH : innerW) - gaps) / static_cast<float>(n) : 0;
  float total = gaps;
  for (Object* k : kids) {
    // For a size the group does not control, PutChild writes the same sizeDelta back, so arranging
    // again reads the same size.
    Vec2 s = k->rect.sizeDelta;
    if (vertical) total += lg.controlChildHeight ? shared : s.y;
    else total += lg.controlChildWidth ? shared : s.x;
  }
  if (apply) {
    // The free space goes before the first child by the alignment fraction. If the children need
    // more than there is, it is negative, and centred children stick out at both ends.
    float pos = vertical ? lg.paddingTop + (innerH - total) * ay : lg.paddingLeft + (innerW - total) * ax;
    for (Object* k : kids) {
      Vec2 s = k->rect.sizeDelta;
      float w = vertical ? (lg.controlChildWidth ? innerW : s.x) : (lg.controlChildWidth ? shared : s.x);
      float h = vertical ? (lg.controlChildHeight ? shared : s.y) : (lg.controlChildHeight ? innerH : s.y);
      if (vertical) {
        PutChild(k->rect, lg.paddingLeft + (innerW - w) * ax, pos, w, h);
        pos += h + lg.spacing;
      } else {
        PutChild(k->rect, pos, lg.paddingTop + (innerH - h) * ay, w, h);
        pos += w + lg.spacing;
      }
    }
  }
  return (vertical ? lg.paddingTop + lg.paddingBottom : lg.paddingLeft + lg.paddingRight) + total;
}

}  // namespace

const ObjectUiCache& UiLayout::WidgetCache(const Object& o) {
  ObjectUiCache& c = o.uiCache_;
  if (c.widgetsFound) return c;
  // Clears just the widget pointers; the node index, pass and change marks in the same cache are
  // kept.
  static_cast<UiWidgets&>(c) = UiWidgets{};
  // The first of each kind counts, as a lookup by type would find it.
  for (auto& component : o.Components()) {
    Component* p = component.get();
    switch (p->WidgetKind()) {
      case ComponentKind::Image: if (!c.image) c.image = static_cast<Image*>(p); break;
      case ComponentKind::Text: if (!c.text) c.text = static_cast<Text*>(p); break;
      case ComponentKind::Button: if (!c.button) c.button = static_cast<Button*>(p); break;
      case ComponentKind::LayoutGroup: if (!c.layout) c.layout = static_cast<LayoutGroup*>(p); break;
      case ComponentKind::Outline: if (!c.outline) c.outline = static_cast<Outline*>(p); break;
      case ComponentKind::CanvasGroup: if (!c.group) c.group = static_cast<CanvasGroup*>(p); break;
      case ComponentKind::Animator: if (!c.animator) c.animator = static_cast<Animator*>(p); break;
      case ComponentKind::ScrollRect: if (!c.scroll) c.scroll = static_cast<ScrollRect*>(p); break;
      case ComponentKind::Canvas: if (!c.canvas) c.canvas = static_cast<Canvas*>(p); break;
      case ComponentKind::Camera: if (!c.camera) c.camera = static_cast<Camera*>(p); break;
      case ComponentKind::ClipArea: if (!c.clipArea) c.clipArea = static_cast<ClipArea*>(p); break;
      case ComponentKind::Other: break;
    }
  }
  c.widgetsFound = true;
  return c;
}

// Gives -1 for an object this layout did not place in its current pass, so an index left over from
// an earlier pass or another layout is never used.
int UiLayout::IndexOf(const Object* object) const {
  if (!object || object->uiCache_.pass != pass_) return -1;
  return object->uiCache_.node;
}

// Pixels per unit of the object's anchoredPosition. That position is measured in the parent's
// space, so the parent's scale counts and the object's own does not; a root has its own. An index
// out of range gives 1.
float UiLayout::UnitScale(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= nodes_.size()) return 1;
  int p = nodes_[static_cast<size_t>(index)].parent;
  return p < 0 ? nodes_[static_cast<size_t>(index)].xf.sy : nodes_[static_cast<size_t>(p)].xf.sy;
}

void UiLayout::Scan(Object& o, bool underCanvas) {
  if (!o.activeSelf()) return;
  const ObjectUiCache& cache = WidgetCache(o);
  if (Camera* cam = IfEnabled(cache.camera)) cameras_.push_back(cam);
  // The topmost enabled canvas on a path starts a layout, and canvases below it are placed as
  // ordinary children. Cameras are collected at any depth.
  if (!underCanvas)
    if (Canvas* cv = IfEnabled(cache.canvas)) {
      canvases_.push_back({&o, cv});
      underCanvas = true;
    }
  for (auto& child : o.Children()) Scan(*child, underCanvas);
}

void UiLayout::Run(Engine& engine, int screenWidth, int screenHeight, bool offscreenCanvases) {
  offscreen_ = offscreenCanvases;
  // Sizes of at least 1 keep the canvas scale from becoming zero through an empty window.
  width_ = std::max(1, screenWidth);
  height_ = std::max(1, screenHeight);
  // One counter serves all layouts, so two of them never share a pass number. It starts handing
  // out numbers at 1, which leaves 0 free to mean "not placed".
  static uint64_t passes = 0;
  pass_ = ++passes;
  // Update refuses to work until BuildScreenDrawList has listed the new nodes.
  listed_ = false;
  nodes_.clear();
  canvases_.clear();
  cameras_.clear();
  for (auto& root : engine.Roots()) Scan(*root, false);
  // Later canvases are drawn over earlier ones. The stable sort keeps canvases of equal order in
  // tree order, so they do not swap from pass to pass.
  std::stable_sort(canvases_.begin(), canvases_.end(),
                   [](auto& a, auto& b) { return a.second->sortingOrder < b.second->sortingOrder; });
  for (auto& [object, canvas] : canvases_) PlaceCanvas(*object, *canvas, width_, height_, cameras_);
  ApplyScrollPositions();
}

void UiLayout::PlaceCanvas(Object& co, const Canvas& canvas, int width, int height,
                           const std::vector<Camera*>& cameras) {
  if (!co.activeInHierarchy()) return;
  if (canvas.mode == Canvas::Mode::ScreenSpace) {
    // Portrait layouts keep their whole reference area visible: the scale is the smaller of the
    // two ratios and the spare screen becomes extra canvas along the other axis.
    float rx = canvas.referenceResolution.x > 0 ? width / canvas.referenceResolution.x : 1;
    float ry = canvas.referenceResolution.y > 0 ? height / canvas.referenceResolution.y : 1;
    // With a reference of 1080 by 1920 on a screen of 1080 by 2400 the ratios are 1 and 1.25; the
    // scale is 1 and the canvas becomes 1080 by 2400 units.
    float s = std::min(rx, ry);
    Rect r{0, 0, width / s, height / s};
    // The canvas gets its rectangle handed in, so its own anchors are not used. The clip of width
    // -1 means no limit yet.
    Place(co, -1, r, Xf{s, s, 0, 0}, 1, {0, 0, -1, -1}, true, true, true, &r);
    return;
  }
  // World space: the canvas sits where its rectangle says, in world units.
  const RectTransform& rt = co.rect;
  Rect r{rt.anchoredPosition.x - rt.pivot.x * rt.sizeDelta.x, rt.anchoredPosition.y - rt.pivot.y * rt.sizeDelta.y,
         rt.sizeDelta.x, rt.sizeDelta.y};
  Xf xf;
  bool onScreen = false;
  for (Camera* cam : cameras) {
    // The first suitable camera in tree order places the canvas; further cameras aimed at it are
    // ignored.
    if (!cam->renderToScreen || cam->targetRoot.Get() != &co || cam->orthographicSize <= 0) continue;
    Rect vp{cam->viewport.x * width, cam->viewport.y * height, cam->viewport.w * width, cam->viewport.h * height};
    // The orthographic size is half the height in view: a viewport 1000 pixels high with size 5
    // gives 100 pixels per unit. The offsets below then bring the camera's centre point to the
    // middle of the viewport.
    float k = vp.h / (2 * cam->orthographicSize);
    Vec2 c = r.Center() + cam->viewOffset;
    xf = {k, k, vp.x + vp.w / 2 - k * c.x, vp.y + vp.h / 2 - k * c.y};
    onScreen = true;
    break;
  }
  if (!onScreen && !offscreen_) return;  // only a capture camera sees it: placed for captures
  Place(co, -1, r, xf, 1, {0, 0, -1, -1}, true, true, onScreen, &r);
}

void UiLayout::Place(Object& o, int parent, const Rect& parentRect, const Xf& parentXf, float alpha,
                     Rect clip, bool raycastable, bool interactable, bool onScreen, const Rect* fixedRect) {
  // An inactive object adds no node, nor do its descendants. For the others the node is added
  // before the children, so a subtree is one unbroken run of nodes and a parent's index is below
  // its children's.
  if (!o.activeSelf()) return;
  UiWidgets w = EnabledWidgets(WidgetCache(o));
  Animator::Key pose;
  if (w.animator) pose = w.animator->Sample();

  // A group that sizes itself to its children does so before it is placed.
  if (w.layout && w.layout->fitContent && !fixedRect) {
    // The measuring uses the size from before the fit. FitAxis then writes the new size into the
    // object's rectangle, so it must come before the placing below.
    Rect guess = PlaceInParent(o.rect, parentRect, pose.offset);
    float need = Arrange(o, *w.layout, guess, false);
    bool horizontalFit = w.layout->kind == LayoutGroup::Kind::Horizontal;
    FitAxis(o.rect, !horizontalFit, need, parentRect);
  }
  Rect r = fixedRect ? *fixedRect : PlaceInParent(o.rect, parentRect, pose.offset);
  Vec2 pivotPoint{r.x + o.rect.pivot.x * r.w, r.y + o.rect.pivot.y * r.h};
  float scx = o.rect.localScale.x * pose.scale.x, scy = o.rect.localScale.y * pose.scale.y;
  // Scales about the pivot: with the pivot at 100 and a scale of 0.5 the offset is 50, and 100
  // maps to 50 + 50 = 100. The rectangle itself stays unscaled, since the transform carries the
  // scale to the children.
  Xf own{scx, scy, pivotPoint.x * (1 - scx), pivotPoint.y * (1 - scy)};
  Xf xf = parentXf.Then(own);

  if (w.group) {
    alpha *= w.group->alpha;
    // These flags can only be switched off on the way down; a group inside a blocked one cannot
    // switch them on again.
    raycastable = raycastable && w.group->blocksRaycasts;
    interactable = interactable && w.group->interactable;
  }
  alpha *= pose.alpha;
  // The fading goes into the alpha handed to the children, so a button's label dims with it. A
  // button also counts as disabled when a group above it is.
  if (w.button && !(w.button->interactable && interactable)) alpha *= w.button->disabledAlpha;

  if (w.clipArea) {
    // The area is measured from the parent's corner in the parent's units, so the object's own
    // scale and animation do not move it. It clips the object as well as its children.
    const Rect a = w.clipArea->area;
    clip = Intersect(clip, parentXf.Apply(Rect{parentRect.x + a.x, parentRect.y + a.y, a.w, a.h}));
  }
  int index = static_cast<int>(nodes_.size());
  UiNode node;
  node.object = &o;
  node.parent = parent;
  node.rect = xf.Apply(r);
  node.local = r;
  node.xf = xf;
  node.alpha = alpha;
  // Gathers the animators' scales apart from the layout's, so EmitNode can work out the size a
  // sprite has at rest.
  node.tween = parent >= 0 ? nodes_[static_cast<size_t>(parent)].tween : Vec2{1, 1};
  node.tween = {node.tween.x * pose.scale.x, node.tween.y * pose.scale.y};
  node.clip = clip;
  node.raycastable = raycastable;
  node.interactable = interactable;
  node.graphicTarget = (w.image && w.image->raycastTarget) || (w.text && w.text->raycastTarget);
  node.onScreen = onScreen;
  node.hasScroll = w.scroll != nullptr;
  node.image = w.image;
  node.text = w.text;
  node.outline = w.outline;
  node.button = w.button;
  nodes_.push_back(node);
  o.uiCache_.node = index;
  o.uiCache_.pass = pass_;

  // A scroll view clips its children but not itself: its own clip is already stored in the node.
  // The narrowed clip is kept as well, because Relayout starts from it when it places a child
  // alone.
  if (w.scroll) clip = Intersect(clip, nodes_[static_cast<size_t>(index)].rect);
  nodes_[static_cast<size_t>(index)].childClip = clip;
  // Must run before the children are placed, as it writes the rectangles they are placed from, and
  // it uses the final rectangle rather than the guess.
  if (w.layout) Arrange(o, *w.layout, r, true);
  for (auto& child : o.Children())
    Place(*child, index, r, xf, alpha, clip, raycastable, interactable, onScreen, nullptr);
  // One past the last descendant. The node is looked up by index again because the children's
  // nodes may have moved the vector's storage.
  nodes_[static_cast<size_t>(index)].end = static_cast<int>(nodes_.size());
}

// Scroll positions set by code move the content; otherwise the content's place is reported back.
void UiLayout::ApplyScrollPositions() {
  bool moved = false;
  for (auto& node : nodes_) {
    auto* sr = node.hasScroll ? WidgetCache(*node.object).scroll : nullptr;
    if (!sr) continue;
    Object* content = sr->content.Get();
    int ci = IndexOf(content);
    if (ci < 0) continue;
    const Rect& view = node.rect;
    const Rect& cr = nodes_[static_cast<size_t>(ci)].rect;
    float unit = UnitScale(ci);
    if (unit <= 0) unit = 1;
    float spanX = cr.w - view.w, spanY = cr.h - view.h;
    // The two positions differ when the wanted one was changed since the last layout; then it wins
    // over where the content is.
    if (!(sr->normalizedPosition == sr->appliedNormalized)) {
      Vec2 n = sr->normalizedPosition;
      n.x = std::clamp(n.x, 0.0f, 1.0f);
      n.y = std::clamp(n.y, 0.0f, 1.0f);
      // Across, 0 shows the left end; down, 1 shows the top. With a view 400 high at y 0 and
      // content 1000 high the span is 600, so 0.25 puts the content at y -450. Content that fits
      // the view stays where it is.
      float wantX = spanX > 0 ? view.x - n.x * spanX : cr.x;
      float wantY = spanY > 0 ? view.y - (1 - n.y) * spanY : cr.y;
      // The distance is in pixels, so it is divided by the parent's scale to become layout units.
      content->rect.anchoredPosition = content->rect.anchoredPosition + Vec2{(wantX - cr.x) / unit, (wantY - cr.y) / unit};
      sr->normalizedPosition = sr->appliedNormalized = n;
      moved = true;
      continue;
    }
    // The inverse of the step above: content at y -450 over a span of 600 reports 0.25. Content
    // that fits reports 0 across and 1 down, the left and top ends.
    Vec2 n{spanX > 0 ? std::clamp((view.x - cr.x) / spanX, 0.0f, 1.0f) : 0.0f,
           spanY > 0 ? std::clamp(1 - (view.y - cr.y) / spanY, 0.0f, 1.0f) : 1.0f};
    sr->normalizedPosition = sr->appliedNormalized = n;
  }
  if (!moved) return;
  // Place again with the moved content; the second pass reports positions only.
  nodes_.clear();
  for (auto& [object, canvas] : canvases_) PlaceCanvas(*object, *canvas, width_, height_, cameras_);
  for (auto& node : nodes_)
    if (auto* sr = node.hasScroll ? WidgetCache(*node.object).scroll : nullptr) sr->appliedNormalized = sr->normalizedPosition;
}

// ---- laying out what changed ----

bool UiLayout::FindUnit(Object& o, uint8_t change, std::vector<Unit>& units) const {
  // Returns false when the change needs a full pass. True without a new unit means that nothing
  // visible depends on the change.
  const ObjectUiCache& own = WidgetCache(o);
  // A canvas or camera counts here even when disabled, since the change may be that it was just
  // switched off.
  if (own.canvas || own.camera) return false;
  if (!(change & kUiLayout)) {
    // Drawn differently, placed the same; not placed, it was hidden and stays hidden.
    if (const int i = IndexOf(&o); i >= 0) units.push_back({i, false});
    return true;
  }
  Object* r = &o;
  for (;;) {
    Object* p = r->Parent();
    if (!p) return false;  // canvases are placed from the top
    // The climb takes in the group itself, so a group that fits its children is measured again,
    // and it goes on while the next parent is a group too.
    if (IfEnabled(WidgetCache(*p).layout)) {  // its siblings move with it
      r = p;
      continue;
    }
    if (const int i = IndexOf(r); i >= 0) {
      // A root's rectangle comes from PlaceCanvas, which Relayout does not call.
      if (nodes_[static_cast<size_t>(i)].parent < 0) return false;
      units.push_back({i, true});
      return true;
    }
    // Not placed last time: hidden then, and still hidden, or shown now, and then it goes
    // among its parent's children.
    if (!r->activeSelf()) return true;
    if (const int i = IndexOf(p); i >= 0) {
      units.push_back({i, true, r});
      return true;
    }
    // The parent was not placed either, so the first hidden object further up decides.
    r = p;
  }
}

bool UiLayout::Span(const Unit& unit, const DrawList& list, Splice& out) const {
  const int n = static_cast<int>(nodes_.size());
  if (unit.node < 0 || unit.node >= n) return false;
  out = Splice{};
  out.unit = unit;
  out.a = unit.node;
  // A relaid unit replaces its whole subtree, a redrawn one just its own node, so changes in its
  // descendants can be spliced separately.
  out.b = unit.layout ? nodes_[static_cast<size_t>(out.a)].end : out.a + 1;
  out.parent = nodes_[static_cast<size_t>(out.a)].parent;
  if (unit.shown) {
    // A new child goes after the subtrees of the placed children before it.
    out.parent = unit.node;
    // Directly after the parent, for a child with no placed sibling before it.
    out.a = out.parent + 1;
    for (auto& child : nodes_[static_cast<size_t>(out.parent)].object->Children()) {
      if (child.get() == unit.shown) break;
      if (const int i = IndexOf(child.get()); i >= 0) out.a = nodes_[static_cast<size_t>(i)].end;
    }
    // An empty range: the new child's nodes are inserted and replace nothing.
    out.b = out.a;
  }
  if (out.a > out.b || out.b > n) return false;
  // A node's commands end where the next node's begin, so the old commands of a range lie between
  // the first commands of its two ends. This needs firstCommand set on every node, also on those
  // that draw nothing.
  const auto firstAt = [&](int i) {
    return i < n ? nodes_[static_cast<size_t>(i)].firstCommand : static_cast<int>(list.commands.size());
  };
  out.oldFirst = firstAt(out.a);
  out.oldEnd = firstAt(out.b);
  if (out.oldFirst < 0 || out.oldEnd < out.oldFirst || out.oldEnd > static_cast<int>(list.commands.size())) return false;
  if (unit.layout) {
    // Scroll views report where their content is and cameras place canvases: both are Run's.
    for (int q = out.parent; q >= 0; q = nodes_[static_cast<size_t>(q)].parent)
      if (nodes_[static_cast<size_t>(q)].hasScroll) return false;
    for (int j = out.a; j < out.b; ++j) {
      const UiNode& node = nodes_[static_cast<size_t>(j)];
      if (node.hasScroll || WidgetCache(*node.object).camera) return false;
    }
  }
  return true;
}

// Places the unit's subtree again (at the end of nodes_, then moved to placed_) or refreshes its
// widgets, and lists its commands into fresh_. Indexes inside placed_ nodes count from `n`.
bool UiLayout::Relayout(Splice& s, const DrawList& list) {
  const int n = static_cast<int>(nodes_.size());
  s.firstPlaced = static_cast<int>(placed_.size());
  s.placedAt = n;
  s.firstFresh = static_cast<int>(fresh_.commands.size());
  if (s.unit.layout) {
    Object* root = s.unit.shown ? s.unit.shown : nodes_[static_cast<size_t>(s.a)].object;
    // A copy, because Place adds to nodes_ and a reference could be left pointing at freed
    // storage.
    const UiNode above = nodes_[static_cast<size_t>(s.parent)];
    Place(*root, s.parent, above.local, above.xf, above.alpha, above.childClip, above.raycastable,
          above.interactable, above.onScreen, nullptr);
    // The old subtree held no scroll view or camera, but one may have come in with the change, and
    // that calls for a full pass.
    for (size_t j = static_cast<size_t>(n); j < nodes_.size(); ++j)
      if (nodes_[j].hasScroll || WidgetCache(*nodes_[j].object).camera) return false;
    s.placedCount = static_cast<int>(nodes_.size()) - n;
    for (size_t j = static_cast<size_t>(n); j < nodes_.size(); ++j) {
      UiNode& node = nodes_[j];
      // Counted as if the old list had not moved yet; the splicing adds the shifts of the changes
      // before this one.
      node.firstCommand = s.oldFirst + static_cast<int>(fresh_.commands.size()) - s.firstFresh;
      EmitNode(node, fresh_, true);
    }
    placed_.insert(placed_.end(), nodes_.begin() + n, nodes_.end());
    // Back to the old length, so the old indexes in the remaining splices stay valid.
    nodes_.resize(static_cast<size_t>(n));
  } else {
    s.placedCount = 1;
    // Keeps the old rectangle, alpha and clip, and takes over just the widgets and the raycast
    // flag.
    UiNode node = nodes_[static_cast<size_t>(s.a)];
    const UiWidgets w = EnabledWidgets(WidgetCache(*node.object));
    node.image = w.image;
    node.text = w.text;
    node.outline = w.outline;
    node.graphicTarget = (w.image && w.image->raycastTarget) || (w.text && w.text->raycastTarget);
    node.firstCommand = s.oldFirst;
    EmitNode(node, fresh_, true);
    placed_.push_back(node);
  }
  s.freshCount = static_cast<int>(fresh_.commands.size()) - s.firstFresh;
  const auto from = list.commands.begin() + s.oldFirst;
  // Commands that come out equal need no repainting, though the nodes are still replaced.
  s.same = s.freshCount == s.oldEnd - s.oldFirst &&
           std::equal(fresh_.commands.begin() + s.firstFresh, fresh_.commands.end(), from);
  return true;
}

// Returns true when the nodes and the list are up to date, with `changed` and `damage` telling
// what to repaint. On false the caller has to make a full pass, since the lists may be half
// prepared; clearing listed_ makes later calls refuse until then.
bool UiLayout::Update(const std::vector<Object*>& objects, uint64_t generation, DrawList& list, bool& changed,
                      Rect& damage) {
  changed = false;
  damage = {0, 0, -1, -1};
  damaged_.clear();
  auto whole = [this] {
    listed_ = false;
    return false;
  };
  if (!listed_) return false;
  units_.clear();
  for (Object* o : objects) {
    const ObjectUiCache& c = o->uiCache_;
    // Marks left from another generation do not belong to this update.
    if (c.changeGeneration != generation || !c.changed) continue;
    if (!FindUnit(*o, c.changed, units_)) return whole();
  }
  // Ancestors before descendants, a subtree laid out before its own redraws: then whatever a
  // laid-out subtree holds is dropped, and the rest are apart.
  // A new child sorts with its parent, after it: laid out, the parent holds it too.
  const auto rank = [](const Unit& u) { return u.shown ? 2 : u.layout ? 0 : 1; };
  std::sort(units_.begin(), units_.end(), [&](const Unit& x, const Unit& y) {
    if (x.node != y.node) return x.node < y.node;
    if (rank(x) != rank(y)) return rank(x) < rank(y);
    // std::less gives a fixed order even for unrelated pointers, which brings repeated entries for
    // one new child side by side for the check below.
    return std::less<Object*>()(x.shown, y.shown);
  });
  size_t kept = 0;
  int coveredUntil = -1;
  for (const Unit& u : units_) {
    // A subtree laid out from node 4 with end 9 takes in the units at nodes 4 to 8, its own redraw
    // and new children included.
    if (u.node < coveredUntil) continue;
    if (kept && units_[kept - 1].node == u.node && rank(units_[kept - 1]) == rank(u) && units_[kept - 1].shown == u.shown)
      continue;
    if (u.layout && !u.shown) coveredUntil = nodes_[static_cast<size_t>(u.node)].end;
    units_[kept++] = u;
  }
  units_.resize(kept);

  // Where each unit sits in the old nodes and commands, found before anything moves.
  splices_.resize(units_.size());
  for (size_t i = 0; i < units_.size(); ++i)
    if (!Span(units_[i], list, splices_[i])) return whole();
  // In list order; a new child goes before a subtree that starts where it does. Two new
  // children at one place would need their order among themselves: Run settles that.
  std::stable_sort(splices_.begin(), splices_.end(), [](const Splice& x, const Splice& y) {
    if (x.a != y.a) return x.a < y.a;
    return x.a == x.b && y.a != y.b;
  });
  for (size_t i = 1; i < splices_.size(); ++i) {
    const Splice& p = splices_[i - 1];
    const Splice& q = splices_[i];
    // Redrawing node 4 takes 4 to 5 and a child inserted at 5 may follow it; two children both
    // inserted at 5 may not.
    if (p.b > q.a || (p.a == p.b && q.a == q.b && p.a == q.a)) return whole();
  }
  // Takes the old subtrees out of the pass, so an object that is no longer placed is not found by
  // its old index. Place stamps the others again, so this has to come after Span and before
  // Relayout.
  for (const Splice& s : splices_)
    if (s.unit.layout)
      for (int j = s.a; j < s.b; ++j) nodes_[static_cast<size_t>(j)].object->uiCache_.pass = 0;
  placed_.clear();
  fresh_.commands.clear();
  for (Splice& s : splices_)
    if (!Relayout(s, list)) return whole();

  // What changed on screen, from the back as the list is drawn over.
  int moving = 0;
  for (size_t i = splices_.size(); i-- > 0;) {
    const Splice& s = splices_[i];
    if (s.placedCount != s.b - s.a || s.freshCount != s.oldEnd - s.oldFirst) ++moving;
    if (s.same) continue;
    changed = true;
    const auto from = list.commands.begin() + s.oldFirst, to = list.commands.begin() + s.oldEnd;
    const auto freshFrom = fresh_.commands.begin() + s.firstFresh, freshTo = freshFrom + s.freshCount;
    auto grow = [&damage](const DrawCommand& c) { damage = Union(damage, c.dst); };
    // Both the old and the new places count, so that the spot something left is repainted too.
    std::for_each(from, to, grow);
    std::for_each(freshFrom, freshTo, grow);
    // Copied now, because the splicing below overwrites the old commands and moves the fresh ones
    // away.
    damaged_.insert(damaged_.end(), from, to);
    damaged_.insert(damaged_.end(), freshFrom, freshTo);
  }
  // The subtrees' ancestors grow or shrink with them.
  for (const Splice& s : splices_) {
    // Done while the indexes are still the old ones. If 3 nodes become 5, each ancestor's end
    // grows by 2; both ways of splicing rely on these ends being right already.
    const int nodeDelta = s.placedCount - (s.b - s.a);
    for (int q = s.parent; nodeDelta && q >= 0; q = nodes_[static_cast<size_t>(q)].parent)
      nodes_[static_cast<size_t>(q)].end += nodeDelta;
  }
  // Each splice that changes a size shifts everything after it; past a few, one pass over the
  // lists costs less.
  if (moving <= 2) {
    // From the back, so the old positions in the earlier splices still hold when their turn comes.
    for (size_t i = splices_.size(); i-- > 0;) SpliceInPlace(splices_[i], list);
  } else {
    SpliceAll(list);
  }
  return true;
}

// One splice, with every later one done: the old nodes and commands after it move by its sizes.
void UiLayout::SpliceInPlace(const Splice& s, DrawList& list) {
  const int n = static_cast<int>(nodes_.size());
  const int nodeDelta = s.placedCount - (s.b - s.a);
  const int commandDelta = s.freshCount - (s.oldEnd - s.oldFirst);
  const auto placedFrom = placed_.begin() + s.firstPlaced;
  for (int k = 0; k < s.placedCount; ++k) {
    UiNode& node = placed_[static_cast<size_t>(s.firstPlaced + k)];
    if (s.unit.layout) {
      // Parents inside the subtree were counted from where it was placed: with placedAt 50 and a
      // target of 12, parent 51 becomes 13. The subtree root's parent lies before the splice and
      // keeps its index.
      if (node.parent >= s.placedAt) node.parent = node.parent - s.placedAt + s.a;
      node.end = node.end - s.placedAt + s.a;
    } else {
      node.end = nodes_[static_cast<size_t>(s.a)].end;  // its descendants' changes are in there
    }
    node.object->uiCache_.node = s.a + k;
  }
  // With an equal count the nodes are overwritten in place and nothing after them has to shift.
  if (nodeDelta == 0) {
    std::copy(placedFrom, placedFrom + s.placedCount, nodes_.begin() + s.a);
  } else {
    nodes_.erase(nodes_.begin() + s.a, nodes_.begin() + s.b);
    nodes_.insert(nodes_.begin() + s.a, placedFrom, placedFrom + s.placedCount);
  }
  const auto from = list.commands.begin() + s.oldFirst, to = list.commands.begin() + s.oldEnd;
  const auto freshFrom = fresh_.commands.begin() + s.firstFresh;
  if (commandDelta == 0) {
    if (!s.same) std::move(freshFrom, freshFrom + s.freshCount, from);
  } else {
    list.commands.erase(from, to);
    list.commands.insert(list.commands.begin() + s.oldFirst, std::make_move_iterator(freshFrom),
                         std::make_move_iterator(freshFrom + s.freshCount));
  }
  if (!nodeDelta && !commandDelta) return;
  // Just the nodes after the splice shift. A parent index is moved if it lies after the splice
  // too; ancestors before it stay put, and Update has already corrected their ends.
  for (size_t j = static_cast<size_t>(s.a + s.placedCount); j < static_cast<size_t>(n + nodeDelta); ++j) {
    UiNode& node = nodes_[j];
    if (nodeDelta) {
      if (node.parent >= s.b) node.parent += nodeDelta;
      node.end += nodeDelta;
      node.object->uiCache_.node = static_cast<int>(j);
    }
    node.firstCommand += commandDelta;
  }
}

// Every splice in one pass that rebuilds both lists from the first change on: the old runs
// between the splices, moved by what came before them, and each splice's new nodes and commands.
void UiLayout::SpliceAll(DrawList& list) {
  const int n = static_cast<int>(nodes_.size());
  // Nodes and commands before the first splice keep their places and are not touched.
  const size_t startNode = static_cast<size_t>(splices_.front().a);
  const size_t startCommand = static_cast<size_t>(splices_.front().oldFirst);
  const int start = static_cast<int>(startNode);
  spliced_.assign(nodes_.begin() + static_cast<long>(startNode), nodes_.end());
  nodes_.resize(startNode);
  splicedCommands_.assign(std::make_move_iterator(list.commands.begin() + static_cast<long>(startCommand)),
                          std::make_move_iterator(list.commands.end()));
  list.commands.resize(startCommand);
  // Where each old node from startNode on lands (-1 for one replaced).
  moved_.assign(static_cast<size_t>(n) - startNode, -1);
  // A parent is listed before its children, so its new index is known by the time a child asks for
  // it.
  const auto newIndex = [&](int old) { return old < start ? old : moved_[static_cast<size_t>(old - start)]; };
  int commandDelta = 0;
  const auto copyOld = [&](int from, int to) {
    for (int i = from; i < to; ++i) {
      UiNode node = spliced_[static_cast<size_t>(i - start)];
      const int at = static_cast<int>(nodes_.size());
      moved_[static_cast<size_t>(i - start)] = at;
      node.parent = node.parent < 0 ? node.parent : newIndex(node.parent);
      // Keeps the subtree's length, which already includes the changes inside it: a node at 20
      // with end 26 that lands on 23 gets end 29.
      node.end = at + (node.end - i);
      node.firstCommand += commandDelta;
      if (at != i) node.object->uiCache_.node = at;
      nodes_.push_back(node);
    }
  };
  const auto copyOldCommands = [&](int from, int to) {
    list.commands.insert(list.commands.end(),
                         std::make_move_iterator(splicedCommands_.begin() + (from - static_cast<long>(startCommand))),
                         std::make_move_iterator(splicedCommands_.begin() + (to - static_cast<long>(startCommand))));
  };
  // Both count in the old lists and mark how far those have been carried over.
  int nodeAt = start, commandAt = static_cast<int>(startCommand);
  for (const Splice& s : splices_) {
    copyOld(nodeAt, s.a);
    copyOldCommands(commandAt, s.oldFirst);
    const int base = static_cast<int>(nodes_.size());
    for (int k = 0; k < s.placedCount; ++k) {
      UiNode node = placed_[static_cast<size_t>(s.firstPlaced + k)];
      if (!s.unit.layout) {
        // Drawn again in place: its subtree is what it was, with its descendants' changes.
        moved_[static_cast<size_t>(s.a - start)] = base;
        node.parent = node.parent < 0 ? node.parent : newIndex(node.parent);
        node.end = base + (spliced_[static_cast<size_t>(s.a - start)].end - s.a);
      } else {
        node.parent = node.parent >= s.placedAt ? node.parent - s.placedAt + base : newIndex(node.parent);
        node.end = node.end - s.placedAt + base;
      }
      node.firstCommand += commandDelta;
      node.object->uiCache_.node = base + k;
      nodes_.push_back(node);
    }
    list.commands.insert(list.commands.end(), std::make_move_iterator(fresh_.commands.begin() + s.firstFresh),
                         std::make_move_iterator(fresh_.commands.begin() + s.firstFresh + s.freshCount));
    // Added after the splice's own nodes, because its change in size shifts just what follows it.
    commandDelta += s.freshCount - (s.oldEnd - s.oldFirst);
    nodeAt = s.b;
    commandAt = s.oldEnd;
  }
  copyOld(nodeAt, n);
  copyOldCommands(commandAt, static_cast<int>(startCommand + splicedCommands_.size()));
}

void UiLayout::BuildScreenDrawList(DrawList& out) {
  // Visits hidden nodes too, since Span needs each node's place in the list even if it draws
  // nothing.
  for (auto& node : nodes_) {
    node.firstCommand = static_cast<int>(out.commands.size());
    EmitNode(node, out, true);
  }
  // A layout that also placed canvases for captures is not updated in parts; Update returns false
  // for it.
  listed_ = !offscreen_;
}

void UiLayout::BuildDrawList(DrawList& out, int first, int end, bool onScreenOnly, bool themed) const {
  for (int i = first; i < end; ++i) {
    const UiNode& node = nodes_[static_cast<size_t>(i)];
    // Nothing below a hidden object can show: its alpha multiplies down.
    if (node.alpha <= 0) i = node.end - 1;
    else EmitNode(node, out, onScreenOnly, themed);
  }
}

void UiLayout::EmitNode(const UiNode& node, DrawList& out, bool onScreenOnly, bool themed) const {
  auto paint = [themed](Color c) { return themed ? ColorRoles::Resolve(c) : Color{c.r, c.g, c.b, c.a}; };
  // The order below is the drawing order within one object: image, then text, then outline.
  if ((onScreenOnly && !node.onScreen) || node.alpha <= 0) return;
  Rect screen{0, 0, static_cast<float>(width_), static_cast<float>(height_)};
  {
    const UiNode& w = node;
    Rect clip = node.clip;
    const Rect& r = node.rect;
    auto visible = [&](const Rect& d) {
      // For captures nothing is left out for lying outside the screen or its clip; the clip still
      // travels with the command.
      if (!onScreenOnly) return true;
      Rect c = Intersect(Intersect(clip, screen), d);
      return c.w > 0 && c.h > 0;
    };
    if (w.image && w.image->color.a > 0) {
      Color c = paint(w.image->color);
      c.a *= node.alpha;
      // The tint darkens or colours the three channels and leaves the alpha alone.
      if (w.button && w.button->pressed) {
        c.r *= w.button->pressedTint.r;
        c.g *= w.button->pressedTint.g;
        c.b *= w.button->pressedTint.b;
      }
      DrawCommand cmd;
      cmd.dst = r;
      cmd.color = c;
      cmd.clip = clip;
      cmd.minPixels = std::max(0.0f, w.image->minPixels.get());
      if (w.image->sprite && w.image->sprite->width > 0 && w.image->sprite->height > 0) {
        const Sprite& sp = *w.image->sprite;
        cmd.kind = DrawCommand::Kind::Sprite;
        cmd.sprite = w.image->sprite;
        // Screen pixels for one pixel of the sprite's border; a missing pixelsPerUnit counts as 1
        // to avoid dividing by zero.
        cmd.borderScale = node.xf.sy / (sp.pixelsPerUnit > 0 ? sp.pixelsPerUnit : 1);
        cmd.fillAmount = std::clamp(w.image->fillAmount.get(), 0.0f, 1.0f);
        // Fits the sprite inside the rectangle and centres it: a 200 by 100 sprite in a 100 by 100
        // box is drawn 100 by 50, 25 pixels down.
        if (w.image->preserveAspect && r.w > 0 && r.h > 0) {
          float sa = static_cast<float>(sp.width) / sp.height, ra = r.w / r.h;
          if (sa > ra) cmd.dst = {r.x, r.y + (r.h - r.w / sa) / 2, r.w, r.w / sa};
          else cmd.dst = {r.x + (r.w - r.h * sa) / 2, r.y, r.h * sa, r.h};
        }
        // Divides the animation's scale out: 120 pixels wide at a scale of 1.2 rests at 100. A
        // scale of zero or less is left out, as there is no size to get back.
        if (!(node.tween == Vec2{1, 1}) && node.tween.x > 0 && node.tween.y > 0)
          cmd.restSize = {cmd.dst.w / node.tween.x, cmd.dst.h / node.tween.y};
      }
      if (visible(cmd.dst)) out.commands.push_back(std::move(cmd));
    }
    if (w.text && !w.text->text.empty() && w.text->color.a > 0 && visible(r)) {
      DrawCommand cmd;
      cmd.kind = DrawCommand::Kind::Text;
      cmd.dst = r;
      cmd.color = paint(w.text->color);
      cmd.color.a *= node.alpha;
      cmd.text = w.text->text;
      cmd.fontPx = w.text->fontSize * node.xf.sy;
      // Zero when the text is not to be shrunk to fit.
      cmd.minFontPx = w.text->bestFit ? w.text->minSize * node.xf.sy : 0;
      cmd.bold = w.text->bold;
      cmd.wrap = w.text->wrap;
      cmd.alignment = w.text->alignment;
      cmd.clip = clip;
      out.commands.push_back(std::move(cmd));
    }
    if (w.outline && w.outline->effectColor.a > 0) {
      float d = w.outline->effectDistance * node.xf.sy;
      Color c = paint(w.outline->effectColor);
      c.a *= node.alpha;
      // Four strips outside the rectangle. The top and bottom ones include the corners and the
      // side ones stop short of them, so a translucent outline is not blended twice there.
      Rect frames[4] = {{r.x - d, r.y - d, r.w + 2 * d, d},
                        {r.x - d, r.y + r.h, r.w + 2 * d, d},
                        {r.x - d, r.y, d, r.h},
                        {r.x + r.w, r.y, d, r.h}};
      for (auto& f : frames) {
        DrawCommand cmd;
        cmd.dst = f;
        cmd.color = c;
        cmd.clip = clip;
        if (visible(f)) out.commands.push_back(std::move(cmd));
      }
    }
  }
}

}  // namespace eng
