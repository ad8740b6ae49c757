/*
 * Finds pairs of reachable buttons whose visible parts overlap. Find lays the UI out, keeps the
 * enabled buttons that a hit test at their visible centre leads back to, then compares those
 * pairwise; Describe turns the result into one line of text.
 */
#include "engine/button_overlaps.h"

#include "engine/object.h"
#include "engine/ui_components.h"
#include "engine/ui_layout.h"
#include "engine/ui_system.h"

namespace eng {

namespace {

struct Target {
  size_t node;
  Rect shown;
};

// A node's subtree follows it directly, up to but not including its end: with outer 4 and end 9,
// nodes 5 to 8 are inside.
bool Inside(const std::vector<UiNode>& nodes, size_t outer, size_t inner) {
  return inner > outer && static_cast<int>(inner) < nodes[outer].end;
}

}  // namespace

std::vector<ButtonOverlaps::Overlap> ButtonOverlaps::Find(UiSystem& ui, int screenWidth, int screenHeight) {
  ui.Layout();
  const Rect screen{0, 0, static_cast<float>(screenWidth), static_cast<float>(screenHeight)};
  const auto& nodes = ui.layout().Nodes();
  std::vector<Target> targets;
  for (size_t i = 0; i < nodes.size(); ++i) {
    const UiNode& n = nodes[i];
    if (!n.button || !n.button->enabled || !n.onScreen || !n.raycastable || n.alpha < 0.1f) continue;
    Rect shown = Intersect(n.rect, screen);
    // A negative clip width means no clip applies.
    if (n.clip.w >= 0) shown = Intersect(shown, n.clip);
    if (shown.w <= 1 || shown.h <= 1) continue;
    // Reached where a finger would aim: the press there goes to this button.
    const Object* hit = ui.HitTest(shown.Center());
    const Button* reached = nullptr;
    // The hit may be an object inside the button, so the walk climbs to the nearest enabled one.
    for (const Object* o = hit; o && !reached; o = o->Parent())
      if (const auto* b = o->GetComponent<Button>(); b && b->enabled) reached = b;
    if (reached != n.button) continue;
    targets.push_back({i, shown});
  }
  std::vector<Overlap> found;
  for (size_t i = 0; i < targets.size(); ++i)
    for (size_t j = i + 1; j < targets.size(); ++j) {
      const Target& a = targets[i];
      const Target& b = targets[j];
      // Targets keep node order, so b can lie inside a but never a inside b; one check is enough.
      if (Inside(nodes, a.node, b.node)) continue;
      const Rect common = Intersect(a.shown, b.shown);
      if (common.w > 1 && common.h > 1) found.push_back({nodes[a.node].object->name, nodes[b.node].object->name, common});
    }
  return found;
}

std::string ButtonOverlaps::Describe(const std::vector<Overlap>& overlaps) {
  std::string out;
  for (const Overlap& o : overlaps) {
    if (!out.empty()) out += "; ";
    out += o.a + " under " + o.b + " at (" + std::to_string(static_cast<int>(o.where.x)) + ", " +
           std::to_string(static_cast<int>(o.where.y)) + ")";
  }
  return out;
}

}  // namespace eng
