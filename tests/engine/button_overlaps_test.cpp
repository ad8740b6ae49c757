// Buttons a finger can reach that share pixels are found; a button inside another, one a card
// drawn over it hides, and buttons that only touch are not.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/button_overlaps.h"
#include "engine/engine.h"
#include "engine/ui_components.h"
#include "engine/ui_system.h"

namespace {

// A box in canvas units from the canvas's top-left (the 1080-wide canvas on a 540-wide screen:
// half a pixel a unit), with an image that takes raycasts and, when asked, a button.
eng::Object* Box(eng::Object& parent, const char* name, eng::Rect at, bool button) {
  eng::Object* o = parent.CreateChild(name);
  o->rect.anchorMin = o->rect.anchorMax = o->rect.pivot = {0, 0};
  o->rect.anchoredPosition = {at.x, at.y};
  o->rect.sizeDelta = {at.w, at.h};
  o->AddComponent<eng::Image>();
  if (button) o->AddComponent<eng::Button>();
  return o;
}

TEST(ButtonOverlaps, FindsReachableButtonsThatShareSpaceOnly) {
  struct Case {
    const char* what;
    eng::Rect second;
    bool inside, card;
    size_t overlaps;
  } cases[] = {
      {"a button over another's corner", {180, 80, 200, 100}, false, false, 1},
      {"buttons side by side, touching", {200, 0, 200, 100}, false, false, 0},
      {"a button inside another (a price chip)", {120, 20, 60, 40}, true, false, 0},
      {"a card over both hides them", {180, 80, 200, 100}, false, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    eng::Engine engine;
    engine.screen().width = 540;
    engine.screen().height = 960;
    eng::UiSystem& ui = eng::UiSystem::Install(engine);
    eng::Object* canvas = engine.CreateRoot("Canvas");
    canvas->AddComponent<eng::Canvas>();
    eng::Object* first = Box(*canvas, "first", {0, 0, 200, 100}, true);
    Box(c.inside ? *first : *canvas, "second", c.second, true);
    if (c.card) Box(*canvas, "card", {0, 0, 1080, 400}, false);
    const auto found = eng::ButtonOverlaps::Find(ui, 540, 960);
    EXPECT_EQ(found.size(), c.overlaps) << eng::ButtonOverlaps::Describe(found);
  }
}

}  // namespace
