#include "engine/ui_system.h"

#include <filesystem>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "engine/color_roles.h"
#include "engine/event_dispatch.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/renderer.h"
#include "engine/ui_components.h"

namespace eng {

namespace {
bool SameNode(const UiNode& a, const UiNode& b) {
  const auto sameXf = [](const Xf& x, const Xf& y) { return x.sx == y.sx && x.sy == y.sy && x.tx == y.tx && x.ty == y.ty; };
  return a.object == b.object && a.parent == b.parent && a.end == b.end && a.rect == b.rect && a.local == b.local &&
         sameXf(a.xf, b.xf) && a.alpha == b.alpha && a.clip == b.clip && a.childClip == b.childClip &&
         a.raycastable == b.raycastable && a.interactable == b.interactable && a.graphicTarget == b.graphicTarget &&
         a.onScreen == b.onScreen && a.hasScroll == b.hasScroll && a.image == b.image && a.text == b.text &&
         a.outline == b.outline && a.button == b.button && a.firstCommand == b.firstCommand;
}
}  // namespace

// The software renderer over a surface: headless frames, tests and the capture camera.
struct UiSystem::Headless {
  SDL_Surface* surface = nullptr;
  SDL_Renderer* sdl = nullptr;
  std::unique_ptr<Renderer> renderer;
  ~Headless() { Release(); }
  void Release() {
    renderer.reset();
    if (sdl) SDL_DestroyRenderer(sdl);
    if (surface) SDL_FreeSurface(surface);
    sdl = nullptr;
    surface = nullptr;
  }
  bool Ensure(int w, int h) {
    if (surface && surface->w == w && surface->h == h) return true;
    Release();
    surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return false;
    sdl = SDL_CreateSoftwareRenderer(surface);
    if (!sdl) {
      Log::Error(std::string("software renderer: ") + SDL_GetError());
      Release();
      return false;
    }
    renderer = std::make_unique<Renderer>(sdl);
    return true;
  }
};

UiSystem::UiSystem(Engine& engine) : engine_(engine) {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  const char* audit = std::getenv("TESS_AUDIT_CLEAN_FRAMES");
  auditCleanFrames = audit && std::string_view(audit) == "1";
  engine_.AddSystem(this);
}

UiSystem::~UiSystem() { engine_.RemoveSystem(this); }

UiSystem& UiSystem::Install(Engine& engine) {
  if (auto* existing = engine.GetService<UiSystem>()) return *existing;
  return engine.AddService(std::make_unique<UiSystem>(engine));
}

void UiSystem::Layout() { layout_.Run(engine_, engine_.screen().width, engine_.screen().height); }

Rect UiSystem::ScreenRect(const Object& object) const {
  int i = layout_.IndexOf(&object);
  return i < 0 ? Rect{} : layout_.Nodes()[static_cast<size_t>(i)].rect;
}

// ---- input ----

void UiSystem::PointerDown(Vec2 at) { queue_.push_back({Queued::Kind::Down, at}); }
void UiSystem::PointerMove(Vec2 at) { queue_.push_back({Queued::Kind::Move, at}); }
void UiSystem::PointerUp(Vec2 at) { queue_.push_back({Queued::Kind::Up, at}); }
void UiSystem::Scroll(Vec2 at, float wheelPixels) { queue_.push_back({Queued::Kind::Scroll, at, wheelPixels}); }
void UiSystem::SecondPointerDown(Vec2 at) { queue_.push_back({Queued::Kind::SecondDown, at}); }
void UiSystem::SecondPointerMove(Vec2 at) { queue_.push_back({Queued::Kind::SecondMove, at}); }
void UiSystem::SecondPointerUp(Vec2 at) { queue_.push_back({Queued::Kind::SecondUp, at}); }
void UiSystem::PanButtonDown(Vec2 at) { queue_.push_back({Queued::Kind::PanDown, at}); }
void UiSystem::PanButtonUp(Vec2 at) { queue_.push_back({Queued::Kind::PanUp, at}); }

int UiSystem::BindGesture(std::function<bool(const Gesture&)> handler) {
  gestureHandlers_.emplace_back(nextBinding_, std::move(handler));
  return nextBinding_++;
}

void UiSystem::UnbindGesture(int bindingId) {
  std::erase_if(gestureHandlers_, [&](const auto& b) { return b.first == bindingId; });
}

int UiSystem::OfferGesture(const Gesture& g) {
  // A copy: a handler may bind or unbind.
  auto handlers = gestureHandlers_;
  for (size_t i = handlers.size(); i-- > 0;) {
    bool taken = false;
    engine_.Guard("gesture", [&] { taken = handlers[i].second(g); });
    if (taken) return handlers[i].first;
  }
  return 0;
}

bool UiSystem::BeginPan(Vec2 at, bool byKey) {
  Gesture g;
  g.kind = Gesture::Kind::Pan;
  g.at = at;
  g.begins = true;
  g.byKey = byKey;
  panHandler_ = OfferGesture(g);
  return panHandler_ != 0;
}

bool UiSystem::KeyHeld(KeyCode key) const {
  return std::find(keysHeld_.begin(), keysHeld_.end(), key) != keysHeld_.end();
}

void UiSystem::Key(KeyCode key, bool down) {
  Queued q{Queued::Kind::Key, {}};
  q.key = key;
  q.down = down;
  queue_.push_back(q);
}

int UiSystem::BindKey(KeyCode key, std::function<void(bool down)> handler) {
  bindings_.push_back({nextBinding_, key, std::move(handler)});
  return nextBinding_++;
}

void UiSystem::UnbindKey(int bindingId) {
  std::erase_if(bindings_, [&](const KeyBinding& b) { return b.id == bindingId; });
}

int UiSystem::BindRelease(std::function<void()> handler) {
  releaseHandlers_.emplace_back(nextBinding_, std::move(handler));
  return nextBinding_++;
}

void UiSystem::UnbindRelease(int bindingId) {
  std::erase_if(releaseHandlers_, [&](const auto& b) { return b.first == bindingId; });
}

void UiSystem::NotifyRelease() {
  // A copy: a handler may bind or unbind.
  auto handlers = releaseHandlers_;
  for (auto& [id, handler] : handlers) engine_.Guard("release", handler);
}

Object* UiSystem::HitTest(Vec2 at) const {
  const auto& nodes = layout_.Nodes();
  for (size_t i = nodes.size(); i-- > 0;) {
    const UiNode& n = nodes[i];
    if (!n.graphicTarget || !n.onScreen || !n.raycastable) continue;
    if (!n.rect.Contains(at)) continue;
    if (n.clip.w >= 0 && !n.clip.Contains(at)) continue;
    return n.object;
  }
  return nullptr;
}

namespace {
template <class T>
T* NearestUp(Object* o) {
  for (; o; o = o->Parent())
    if (auto* t = o->GetComponent<T>(); t && t->enabled) return t;
  return nullptr;
}

constexpr float kDragThreshold = 12;  // pixels before a press becomes a scroll
// Pieces of a pointer path shorter than this (pixels) are rounding, not a cell passed: a
// diagonal through a shared corner must not enter the two cells beside it.
constexpr float kMinPiece = 0.01f;

// The part [t0, t1] of the segment from + t·d (0 <= t <= 1) inside the box, if any.
bool ClipSegment(Vec2 from, Vec2 d, const Rect& box, float& t0, float& t1) {
  t0 = 0;
  t1 = 1;
  const float p[2] = {from.x, from.y}, v[2] = {d.x, d.y};
  const float lo[2] = {box.x, box.y}, hi[2] = {box.x + box.w, box.y + box.h};
  for (int axis = 0; axis < 2; ++axis) {
    if (v[axis] == 0) {
      if (p[axis] < lo[axis] || p[axis] > hi[axis]) return false;
      continue;
    }
    float a = (lo[axis] - p[axis]) / v[axis], b = (hi[axis] - p[axis]) / v[axis];
    if (a > b) std::swap(a, b);
    t0 = std::max(t0, a);
    t1 = std::min(t1, b);
    if (t0 > t1) return false;
  }
  return true;
}
}  // namespace

bool UiSystem::ButtonInteractable(const Button& b) const {
  if (!b.interactable || !b.enabled) return false;
  int i = layout_.IndexOf(b.gameObject());
  return i >= 0 && layout_.Nodes()[static_cast<size_t>(i)].interactable;
}

void UiSystem::InputPhase() {
  pressedThisFrame_ = false;
  releasedThisFrame_ = false;
  if (queue_.empty()) return;
  std::vector<Queued> events;
  events.swap(queue_);
  Refresh();
  for (auto& e : events) {
    Deliver(e);
    Refresh();  // a handler may have moved or created things the next event lands on
  }
}

void UiSystem::Deliver(const Queued& e) {
  switch (e.kind) {
    case Queued::Kind::Down: HandleDown(e.at); break;
    case Queued::Kind::Move: HandleMove(e.at); break;
    case Queued::Kind::Up: HandleUp(e.at); break;
    case Queued::Kind::Scroll: HandleScroll(e.at, e.amount); break;
    case Queued::Kind::SecondDown:
    case Queued::Kind::SecondMove:
    case Queued::Kind::SecondUp: HandleSecond(e.kind, e.at); break;
    case Queued::Kind::PanDown:
      // One drag at a time: not while the primary pointer presses or another pan runs.
      pointer_ = e.at;
      if (!held_ && panDrag_ == PanDrag::None && BeginPan(e.at, false)) panDrag_ = PanDrag::Button;
      break;
    case Queued::Kind::PanUp:
      pointer_ = e.at;
      if (panDrag_ == PanDrag::Button) panDrag_ = PanDrag::None;
      break;
    case Queued::Kind::Key: {
      if (e.down && !KeyHeld(e.key)) keysHeld_.push_back(e.key);
      if (!e.down) std::erase(keysHeld_, e.key);
      if (e.down && e.key == panKey) panKeyUsed_ = false;
      std::vector<std::function<void(bool)>> handlers;
      for (auto& b : bindings_)
        if (b.key == e.key) handlers.push_back(b.handler);
      for (auto& h : handlers) engine_.Guard(std::string("key ") + KeyName(e.key), [&] { h(e.down); });
      break;
    }
  }
}

void UiSystem::HandleDown(Vec2 at) {
  if (panDrag_ != PanDrag::None) return;  // a press during a pan is no press, nor its release
  if (held_) HandleUp(pointer_);  // a lost release: end the old press first
  if (panKey != KeyCode::Unknown && KeyHeld(panKey) && BeginPan(at, true)) {
    panDrag_ = PanDrag::Key;
    panKeyUsed_ = true;
    pointer_ = at;
    return;
  }
  held_ = true;
  pressedThisFrame_ = true;
  pointer_ = pressAt_ = at;
  dragging_ = false;
  Object* hit = HitTest(at);
  dragScroll_ = NearestUp<ScrollRect>(hit);
  Button* button = NearestUp<Button>(hit);
  pressedButton_.Reset();
  if (button && ButtonInteractable(*button)) {
    pressedButton_ = button;
    button->pressed = true;
    Ref<Object> hitRef(hit);
    engine_.currentSelectedObject = button->gameObject();
    Fire(engine_, *button, button->onPress);
    if (!hitRef) hit = nullptr;  // the press handler destroyed what was pressed
  }
  PointerReceiver* receiver = NearestUp<PointerReceiver>(hit);
  pressedReceiver_ = receiver;
  enteredReceiver_ = receiver;
  if (receiver) {
    Fire(engine_, *receiver, receiver->onPointerDown);
    if (PointerReceiver* r = pressedReceiver_.Get()) Fire(engine_, *r, r->onPointerEnter);
  }
}

void UiSystem::HandleSecond(Queued::Kind kind, Vec2 at) {
  if (kind == Queued::Kind::SecondDown) {
    secondHeld_ = true;
    second_ = at;
    if (!held_ || gesture_) return;
    // The press becomes a gesture: nothing under the first finger clicks or is entered now.
    gesture_ = true;
    dragging_ = false;
    dragScroll_.Reset();
    if (Button* b = pressedButton_.Get()) b->pressed = false;
    pressedButton_.Reset();
    enteredReceiver_.Reset();
    return;
  }
  if (!secondHeld_) return;
  const Vec2 from = second_;
  second_ = at;
  if (kind == Queued::Kind::SecondUp) secondHeld_ = false;
  if (gesture_ && held_) ReportPinch(pointer_, from, pointer_, at);
}

void UiSystem::ReportPinch(Vec2 fromA, Vec2 fromB, Vec2 toA, Vec2 toB) {
  const float before = std::hypot(fromB.x - fromA.x, fromB.y - fromA.y);
  const float after = std::hypot(toB.x - toA.x, toB.y - toA.y);
  Gesture g;
  g.kind = Gesture::Kind::Pinch;
  g.at = {(toA.x + toB.x) / 2, (toA.y + toB.y) / 2};
  g.move = g.at - Vec2{(fromA.x + fromB.x) / 2, (fromA.y + fromB.y) / 2};
  g.scale = before > 1 && after > 1 && std::isfinite(after / before) ? after / before : 1;
  OfferGesture(g);
}

void UiSystem::HandleMove(Vec2 at) {
  const Vec2 from = pointer_;
  Vec2 delta = at - pointer_;
  pointer_ = at;
  if (panDrag_ != PanDrag::None) {
    // Only the handler that took the start follows the drag.
    auto it = std::find_if(gestureHandlers_.begin(), gestureHandlers_.end(), [&](const auto& b) { return b.first == panHandler_; });
    if (it == gestureHandlers_.end()) return;
    Gesture g;
    g.kind = Gesture::Kind::Pan;
    g.at = at;
    g.move = delta;
    auto handler = it->second;
    engine_.Guard("gesture", [&] { handler(g); });
    return;
  }
  if (!held_) return;
  if (gesture_) {
    if (secondHeld_) ReportPinch(from, second_, at, second_);
    return;
  }
  if (dragScroll_ && !dragging_) {
    Vec2 moved = at - pressAt_;
    ScrollRect* sr = dragScroll_.Get();
    float along = (sr->vertical ? std::fabs(moved.y) : 0) + (sr->horizontal ? std::fabs(moved.x) : 0);
    if (along > kDragThreshold) {
      // The press becomes a scroll: the button under it no longer clicks.
      dragging_ = true;
      if (Button* b = pressedButton_.Get()) b->pressed = false;
      delta = moved;
    }
  }
  if (dragging_) {
    DragScroll(delta);
    return;
  }
  if (Button* b = pressedButton_.Get()) b->pressed = NearestUp<Button>(HitTest(at)) == b;
  EnterReceiversAlong(from, at);
}

void UiSystem::EnterReceiverAt(Vec2 at) {
  PointerReceiver* receiver = NearestUp<PointerReceiver>(HitTest(at));
  if (receiver == enteredReceiver_.Get()) return;
  enteredReceiver_ = receiver;
  if (receiver) Fire(engine_, *receiver, receiver->onPointerEnter);
}

// A held pointer reported at two samples has slid over everything between them: every receiver
// on the way gets its enter, in order, as under a finger, however fast the move. The segment is
// cut wherever it crosses the edge of a raycast target, so the topmost target is the same along
// each piece; each piece is hit-tested once, at its middle, against the layout of the move's start.
void UiSystem::EnterReceiversAlong(Vec2 from, Vec2 to) {
  const Vec2 d = to - from;
  const float length = std::hypot(d.x, d.y);
  if (!(length >= kMinPiece) || !std::isfinite(length)) {
    EnterReceiverAt(to);
    return;
  }
  const auto& nodes = layout_.Nodes();
  crossings_.clear();
  cuts_.assign({0.0f, 1.0f});
  for (size_t i = 0; i < nodes.size(); ++i) {
    const UiNode& n = nodes[i];
    if (!n.graphicTarget || !n.onScreen || !n.raycastable) continue;
    Rect box = n.clip.w >= 0 ? Intersect(n.rect, n.clip) : n.rect;
    float t0, t1;
    if (!ClipSegment(from, d, box, t0, t1)) continue;
    crossings_.push_back({i, t0, t1});
    cuts_.push_back(t0);
    cuts_.push_back(t1);
  }
  std::sort(cuts_.begin(), cuts_.end());
  for (size_t k = 0; k + 1 < cuts_.size(); ++k) {
    const float a = cuts_[k], b = cuts_[k + 1];
    if ((b - a) * length < kMinPiece) continue;
    const float m = (a + b) / 2;
    const Vec2 mid{from.x + d.x * m, from.y + d.y * m};
    Object* hit = nullptr;
    for (size_t j = crossings_.size(); j-- > 0;) {  // later nodes are drawn on top
      const UiNode& n = nodes[crossings_[j].node];
      if (n.rect.Contains(mid) && (n.clip.w < 0 || n.clip.Contains(mid))) {
        hit = n.object;
        break;
      }
    }
    PointerReceiver* receiver = NearestUp<PointerReceiver>(hit);
    if (receiver == enteredReceiver_.Get()) continue;
    enteredReceiver_ = receiver;
    if (receiver) Fire(engine_, *receiver, receiver->onPointerEnter);
  }
  EnterReceiverAt(to);  // where the pointer is now, whatever rounding left out above
}

void UiSystem::DragScroll(Vec2 delta) {
  ScrollRect* sr = dragScroll_.Get();
  if (!sr) return;
  Object* content = sr->content.Get();
  int vi = layout_.IndexOf(sr->gameObject()), ci = layout_.IndexOf(content);
  if (!content || vi < 0 || ci < 0) return;
  const Rect view = layout_.Nodes()[static_cast<size_t>(vi)].rect;
  const Rect cr = layout_.Nodes()[static_cast<size_t>(ci)].rect;
  float unit = layout_.UnitScale(ci);
  if (unit <= 0) unit = 1;
  // Content never leaves a gap at either end of the view.
  auto clampMove = [](float d, float cStart, float cSize, float vStart, float vSize) {
    if (cSize <= vSize) return 0.0f;
    float lo = vStart + vSize - cSize - cStart, hi = vStart - cStart;  // allowed moves
    return std::clamp(d, std::min(lo, 0.0f), std::max(hi, 0.0f));
  };
  float dx = sr->horizontal ? clampMove(delta.x, cr.x, cr.w, view.x, view.w) : 0;
  float dy = sr->vertical ? clampMove(delta.y, cr.y, cr.h, view.y, view.h) : 0;
  content->rect.anchoredPosition = content->rect.anchoredPosition + Vec2{dx / unit, dy / unit};
  Refresh();
}

void UiSystem::HandleUp(Vec2 at) {
  if (panDrag_ == PanDrag::Key) {
    panDrag_ = PanDrag::None;
    pointer_ = at;
    return;
  }
  if (!held_) return;
  held_ = false;
  if (gesture_) {
    // The end of a gesture: a release, and no click or receiver up for the spent press.
    gesture_ = false;
    pointer_ = at;
    releasedThisFrame_ = true;
    pressedReceiver_.Reset();
    enteredReceiver_.Reset();
    NotifyRelease();
    return;
  }
  pointer_ = at;
  releasedThisFrame_ = true;
  Object* hit = HitTest(at);
  bool wasDrag = dragging_;
  dragging_ = false;
  dragScroll_.Reset();
  if (Button* b = pressedButton_.Get()) {
    b->pressed = false;
    pressedButton_.Reset();
    Ref<Button> button(b);
    Ref<Object> hitRef(hit);
    Fire(engine_, *b, b->onRelease);
    // The release handler may have changed the button (it must still be interactable) or
    // destroyed it at once with a scene load.
    if (!wasDrag && button && hitRef && NearestUp<Button>(hit) == b && ButtonInteractable(*b))
      Fire(engine_, *b, b->onClick);
  }
  if (PointerReceiver* r = pressedReceiver_.Get()) Fire(engine_, *r, r->onPointerUp);
  pressedReceiver_.Reset();
  enteredReceiver_.Reset();
  NotifyRelease();
}

void UiSystem::HandleScroll(Vec2 at, float amount) {
  Gesture g;
  g.at = at;
  g.wheel = amount;
  if (OfferGesture(g)) return;
  ScrollRect* sr = NearestUp<ScrollRect>(HitTest(at));
  if (!sr) return;
  Ref<ScrollRect> keep = dragScroll_;
  dragScroll_ = sr;
  DragScroll(sr->vertical ? Vec2{0, amount} : Vec2{amount, 0});
  dragScroll_ = keep;
}

// ---- frame ----

void UiSystem::AdvanceAnimators() {
  animating_ = false;
  float dt = engine_.DeltaTime();
  auto& started = Animator::Started();
  std::erase_if(started, [](const Ref<Animator>& a) { return !a || !a->playing; });
  // By index: the list does not change below, but keep no iterator across the loop anyway.
  for (size_t i = 0; i < started.size(); ++i) {
    Animator* a = started[i].Get();
    if (!a || &a->engine() != &engine_ || !a->enabled || !a->gameObject()->activeInHierarchy()) continue;
    auto it = a->states.find(a->current);
    if (it == a->states.end() || it->second.keys.empty()) {
      a->playing = false;
      continue;
    }
    float length = it->second.keys.back().time;
    a->elapsed += dt;
    if (a->elapsed >= length) {
      if (it->second.loop && length > 0) a->elapsed = std::fmod(a->elapsed, length);
      else {
        a->elapsed = length;
        a->playing = false;
      }
    }
    animating_ = true;
    a->gameObject()->MarkUiChanged(kUiLayout);  // its pose moved
  }
}

void UiSystem::LatePhase() {
  AdvanceAnimators();
  Refresh();
  if (!builtThisFrame_ && auditCleanFrames) AuditCleanFrame();
  if (builtThisFrame_) ++frameBuilds_;
  frameChanged_ = changedThisFrame_;
  damage_ = damageThisFrame_;
  damageWhole_ = wholeThisFrame_;
  damaged_.swap(damagedThisFrame_);
  damagedThisFrame_.clear();
  builtThisFrame_ = changedThisFrame_ = wholeThisFrame_ = false;
  damageThisFrame_ = {0, 0, -1, -1};
}

void UiSystem::Refresh() {
  UiChanges& changes = engine_.uiChanges();
  const bool sameScreen = engine_.screen().width == builtWidth_ && engine_.screen().height == builtHeight_;
  const bool whole = !sameScreen || UiRevision::Current() != builtRevision_ || changes.overflowed;
  // Nothing that is laid out or drawn changed: keep the layout and the draw list.
  if (!whole && changes.objects.empty()) return;
  builtThisFrame_ = true;
  // Only the subtrees that changed, when the structure did not.
  bool changed = false;
  Rect damage{0, 0, -1, -1};
  pending_.swap(changes.objects);
  const bool updated = !whole && layout_.Update(pending_, changes.generation, drawList_, changed, damage);
  pending_.clear();
  if (updated) {
    ++frameUpdates_;
  } else {
    // The new list is built beside the last one and the two swap: no copy of either. A partial
    // update given up half way leaves the last list unlike the screen: the list counts as new.
    std::swap(drawList_, previousList_);
    Layout();
    BuildDrawList();
    changed = !whole || !(drawList_ == previousList_);
    damage = {0, 0, static_cast<float>(engine_.screen().width), static_cast<float>(engine_.screen().height)};
  }
  // Layout writes positions (layout groups, scroll content); what it wrote is part of this build.
  changes.Clear();
  builtRevision_ = UiRevision::Current();
  builtWidth_ = engine_.screen().width;
  builtHeight_ = engine_.screen().height;
  if (changed) {
    changedThisFrame_ = true;
    damageThisFrame_ = Union(damageThisFrame_, damage);
    if (!updated) wholeThisFrame_ = true;
    else if (!wholeThisFrame_) {
      const auto& d = layout_.DamagedCommands();
      damagedThisFrame_.insert(damagedThisFrame_.end(), d.begin(), d.end());
    }
  }
  if (updated && auditCleanFrames) AuditUpdatedFrame();
}

void UiSystem::AuditCleanFrame() {
  Layout();
  DrawList list;
  list.clearColor = ColorRoles::Resolve(clearColor);
  layout_.BuildScreenDrawList(list);
  engine_.uiChanges().Clear();
  if (list == drawList_) return;
  Log::Error("ui: the screen changed in frame " + std::to_string(engine_.FrameCount()) +
             " without a change the UI was told of (a drawn field changed through one of its members?)");
  std::abort();
}

// A frame that laid out only what changed must come out as a whole layout would: the same
// nodes (what input hits) and the same draw list.
void UiSystem::AuditUpdatedFrame() {
  const std::vector<UiNode> updated = layout_.Nodes();
  Layout();
  DrawList list;
  list.clearColor = ColorRoles::Resolve(clearColor);
  layout_.BuildScreenDrawList(list);
  engine_.uiChanges().Clear();
  const auto& fresh = layout_.Nodes();
  bool same = updated.size() == fresh.size() && list == drawList_;
  for (size_t i = 0; same && i < fresh.size(); ++i) same = SameNode(updated[i], fresh[i]);
  if (same) return;
  Log::Error("ui: frame " + std::to_string(engine_.FrameCount()) +
             " laid out only what changed and came out unlike a whole layout");
  std::abort();
}

void UiSystem::BuildDrawList() {
  drawList_.Clear();
  drawList_.clearColor = ColorRoles::Resolve(clearColor);
  layout_.BuildScreenDrawList(drawList_);
}

png::Image UiSystem::Draw(const DrawList& list, int width, int height, int channels) {
  png::Image img;
  if (!headless_) headless_ = std::make_unique<Headless>();
  if (width <= 0 || height <= 0 || !headless_->Ensure(width, height)) return img;
  headless_->renderer->Draw(list);
  SDL_Surface* s = headless_->surface;
  img.width = width;
  img.height = height;
  img.channels = channels == 3 ? 3 : 4;
  img.pixels.resize(static_cast<size_t>(width) * height * img.channels);
  SDL_LockSurface(s);
  for (int y = 0; y < height; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
    uint8_t* out = img.pixels.data() + static_cast<size_t>(y) * width * img.channels;
    for (int x = 0; x < width; ++x) {
      uint32_t p = row[x];
      *out++ = static_cast<uint8_t>(p >> 16);
      *out++ = static_cast<uint8_t>(p >> 8);
      *out++ = static_cast<uint8_t>(p);
      if (img.channels == 4) *out++ = 255;  // the screen is opaque
    }
  }
  SDL_UnlockSurface(s);
  return img;
}

// Pictures between frames bring the draw list up to date as a frame would, so that what they
// build is reported with the next frame (a window that keeps its frame redraws it).
png::Image UiSystem::RenderImage(int channels) {
  Refresh();
  return Draw(drawList_, engine_.screen().width, engine_.screen().height, channels);
}

std::vector<Rect> UiSystem::TextLineBoxes(const DrawCommand& c) {
  if (!headless_) headless_ = std::make_unique<Headless>();
  if (!headless_->Ensure(std::max(1, engine_.screen().width), std::max(1, engine_.screen().height))) return {};
  return headless_->renderer->TextLineBoxes(c);
}

void UiSystem::DrawHeadless() {
  if (!headless_) headless_ = std::make_unique<Headless>();
  if (headless_->Ensure(engine_.screen().width, engine_.screen().height)) headless_->renderer->Draw(drawList_);
}

png::Image UiSystem::ScreenImage(int channels) {
  if (screenReader) {
    Refresh();
    return screenReader(channels);
  }
  return RenderImage(channels);
}

bool UiSystem::Screenshot(const std::string& path) {
  // A mistyped folder is an error to report, not a tree of folders to make.
  std::filesystem::path parent = std::filesystem::path(path).parent_path();
  std::error_code ec;
  if (!parent.empty() && !std::filesystem::is_directory(parent, ec)) {
    Log::Error("screenshot: no folder " + parent.string() + " for " + path);
    return false;
  }
  png::Image img = ScreenImage(3);
  if (img.pixels.empty()) return false;
  return png::WriteFile(path, img);
}

png::Image UiSystem::RenderCamera(const Camera& camera, int channels) {
  layout_.Run(engine_, engine_.screen().width, engine_.screen().height, true);
  DrawList list;
  list.clearColor = camera.background;
  list.clearColor.role = 0;
  int i = layout_.IndexOf(camera.targetRoot.Get());
  int w = std::max(1, camera.targetWidth), h = std::max(1, camera.targetHeight);
  if (i >= 0 && camera.orthographicSize > 0) {
    const UiNode& root = layout_.Nodes()[static_cast<size_t>(i)];
    layout_.BuildDrawList(list, i, root.end, false, false);
    // From the target's pixels to the picture: the view is 2 × size units of the target's
    // parent space high, centred on the target.
    float unit = layout_.UnitScale(i);
    float k = static_cast<float>(h) / (2 * camera.orthographicSize * unit);
    Vec2 c = root.rect.Center() + camera.viewOffset * unit;
    Xf xf{k, k, w / 2.0f - k * c.x, h / 2.0f - k * c.y};
    for (auto& cmd : list.commands) {
      cmd.dst = xf.Apply(cmd.dst);
      if (cmd.clip.w >= 0) cmd.clip = xf.Apply(cmd.clip);
      cmd.fontPx *= k;
      cmd.minFontPx *= k;
      cmd.borderScale *= k;
      cmd.restSize = cmd.restSize * k;
    }
  }
  return Draw(list, w, h, channels);
}

}  // namespace eng
