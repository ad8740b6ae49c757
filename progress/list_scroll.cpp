/*
 * Works out where a list should scroll when it opens and moves it there. PlanFor picks a tile by
 * index, SnapPosition turns a tile into a content position from the current layout, and Glide
 * clamps that position once and then applies Step each frame until it ends. Differences between
 * layout rects are divided by the content's unit scale before they are added to an anchored
 * position.
 */
#include "progress/list_scroll.h"

#include <algorithm>
#include <cmath>

#include "engine/ui_system.h"

namespace tess {

std::optional<ListScroll::Plan> ListScroll::PlanFor(size_t tileCount, int firstUnsolved) {
  const int a = firstUnsolved < 0 ? 0 : firstUnsolved;
  if (a <= 0 || tileCount < 6) return std::nullopt;
  const size_t b = static_cast<size_t>(a - 1);
  Plan plan;
  plan.duration = b < 4 ? 1.0f : b < 10 ? 5.0f : b < 20 ? 12.5f : 20.0f;
  // With 20 tiles, firstUnsolved 16 gives b = 15 and 20 - 15 = 5, so the target becomes 14, the
  // first of the last six; firstUnsolved 8 gives target 7. The early return for fewer than six
  // tiles keeps tileCount - 6 from wrapping.
  if (tileCount - b <= 5) {
    plan.target = tileCount - 6;
    plan.goToEND = true;
  } else {
    plan.target = b;
  }
  return plan;
}

namespace {
struct Placed {
  eng::Rect view, content;
  float unit = 1;
};
std::optional<Placed> PlaceOf(eng::Engine& engine, const eng::ScrollRect& view) {
  eng::UiSystem& ui = eng::UiSystem::Install(engine);
  ui.Layout();
  const eng::Object* content = view.content.Get();
  const int vi = ui.layout().IndexOf(view.gameObject());
  const int ci = content ? ui.layout().IndexOf(content) : -1;
  if (vi < 0 || ci < 0) return std::nullopt;
  Placed p{ui.layout().Nodes()[static_cast<size_t>(vi)].rect, ui.layout().Nodes()[static_cast<size_t>(ci)].rect,
           ui.layout().UnitScale(ci)};
  if (!(p.unit > 0)) p.unit = 1;
  return p;
}
}  // namespace

std::optional<eng::Vec2> ListScroll::SnapPosition(eng::Engine& engine, const eng::ScrollRect& view,
                                                  const eng::Object& tile, bool goToEND) {
  auto placed = PlaceOf(engine, view);
  if (!placed) return std::nullopt;
  const int ti = eng::UiSystem::Install(engine).layout().IndexOf(&tile);
  if (ti < 0) return std::nullopt;
  const eng::Rect& tr = eng::UiSystem::Install(engine).layout().Nodes()[static_cast<size_t>(ti)].rect;
  const eng::Object* content = view.content.Get();
  // With the view at 330, the tile at 930, unit 1 and the content at 0, y is -600, then -455 after
  // the 145 is added: the tile lands at 475, which is 145 below the view's top.
  float y = content->rect.anchoredPosition.y + (placed->view.y - tr.y) / placed->unit;
  if (!goToEND) y += 145;
  return eng::Vec2{0, y};
}

float ListScroll::ClampToRange(eng::Engine& engine, const eng::ScrollRect& view, float y) {
  auto placed = PlaceOf(engine, view);
  if (!placed) return y;
  const float now = view.content.Get()->rect.anchoredPosition.y;
  // Moves that keep the content over the whole view.
  const float top = now + (placed->view.y - placed->content.y) / placed->unit;
  const float bottom = now + (placed->view.y + placed->view.h - placed->content.y - placed->content.h) / placed->unit;
  // Shorter content would make `bottom` larger than `top`, which std::clamp does not allow, so it
  // is held at the top.
  if (placed->content.h <= placed->view.h) return top;
  return std::clamp(y, bottom, top);
}

// Each step covers the share t / duration of what is left, not of the whole way: at t = 1 of 5, a
// remaining 500 shrinks to 400. `current` must equal `last` exactly, which is how a move made
// elsewhere is noticed. A zero duration returns before the division.
bool ListScroll::Step(eng::Vec2& current, const eng::Vec2& last, const eng::Vec2& finalPos, float t, float duration) {
  if (!(t < duration) || !(current == last) || std::lround(current.y) == std::lround(finalPos.y)) return false;
  const float k = std::clamp(t / duration, 0.0f, 1.0f);
  current = {current.x + (finalPos.x - current.x) * k, current.y + (finalPos.y - current.y) * k};
  return true;
}

eng::Routine ListScroll::Glide(eng::Engine& engine, eng::Ref<eng::Object> content, eng::Ref<eng::ScrollRect> view,
                               eng::Vec2 finalPos, float duration) {
  eng::Object* moving = content.Get();
  eng::ScrollRect* scroll = view.Get();
  if (!moving || !scroll) co_return;
  finalPos.y = ClampToRange(engine, *scroll, finalPos.y);
  eng::Vec2 last = moving->rect.anchoredPosition;
  float t = 0;
  for (;;) {
    // Fetched again after each wait, because the object may be destroyed while the routine is
    // suspended.
    moving = content.Get();
    if (!moving) co_return;
    eng::Vec2 current = moving->rect.anchoredPosition;
    if (!Step(current, last, finalPos, t, duration)) break;
    moving->rect.anchoredPosition = current;
    last = current;
    co_await eng::NextFrame{};
    t += engine.DeltaTime();
  }
  moving->rect.anchoredPosition = finalPos;
}

}  // namespace tess
