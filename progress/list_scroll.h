// The scrolling both lists share: which tile to bring into view when a list opens (the one
// before the first unsolved entry, or the last screenful), and the content position that
// shows it. Positions are the content's anchored position in canvas units, y growing down.
#pragma once
#include <optional>

#include "engine/engine.h"
#include "engine/math_types.h"
#include "engine/object.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/ui_components.h"

namespace tess {

class ListScroll {
 public:
  struct Plan {
    size_t target = 0;  // tile index
    bool goToEND = false;
    float duration = 0;
  };
  // Nothing scrolls when the first unsolved entry is the first (or every entry is solved,
  // firstUnsolved -1) or when fewer than six tiles are listed.
  static std::optional<Plan> PlanFor(size_t tileCount, int firstUnsolved);

  // Brings the layout up to date and returns the content position that puts `tile` at the top
  // of the view, lowered by 145 units unless `goToEND`. Null when either is not laid out.
  static std::optional<eng::Vec2> SnapPosition(eng::Engine& engine, const eng::ScrollRect& view,
                                               const eng::Object& tile, bool goToEND);
  // `y` kept inside the range the view can show without a gap at either end.
  static float ClampToRange(eng::Engine& engine, const eng::ScrollRect& view, float y);

  // One step of the approach: true while it goes on, with `current` moved a part of the way;
  // false when it is over (time up, moved by something else, or arrived).
  static bool Step(eng::Vec2& current, const eng::Vec2& last, const eng::Vec2& finalPos, float t, float duration);

  // The glide itself, a frame at a time: `content` approaches `finalPos` (kept inside the
  // view's range) over `duration`, and lands on it; it ends quietly when either is destroyed.
  static eng::Routine Glide(eng::Engine& engine, eng::Ref<eng::Object> content, eng::Ref<eng::ScrollRect> view,
                            eng::Vec2 finalPos, float duration);
};

}  // namespace tess
