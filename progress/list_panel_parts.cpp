/*
 * Builds the frame of a list screen on one root object: background, back button, title, count chip
 * and scroll view. The parts never look at each other; they fit together because they share
 * kHeaderHeight and kCountChipWidth and measure from the root's y = 0 edge. Title and count start
 * empty for the caller to fill through the returned pointers.
 */
#include "progress/list_panel_parts.h"

#include "shell/icons.h"
#include "shell/look.h"
#include "shell/panel_parts.h"

namespace tess::list_parts {

void Screen(eng::Object& root) {
  root.rect.Stretch();
  // Shrinking by kTopBar takes half of it off each end, and the shift by the other half moves the
  // whole gap to the y = 0 end.
  root.rect.anchoredPosition = {0, kTopBar / 2};
  root.rect.sizeDelta = {0, -kTopBar};
  root.AddComponent<eng::Image>()->color = look::kBackground;
}

eng::Button* BackButton(eng::Object& root, const std::string& handlerName, std::function<void()> handler) {
  eng::Button* back = panel_parts::TextButton(root, "backButton", "\u2190", false, {0, 0},
                                              {look::kMinTap, look::kMinTap}, handlerName, std::move(handler));
  back->gameObject()->rect.Place({0, 0}, {look::kPanelPadding, (kHeaderHeight - look::kMinTap) / 2},
                                 {look::kMinTap, look::kMinTap});
  return back;
}

eng::Text* Title(eng::Object& root, const char* name) {
  // Centred on the screen, as wide as keeps it clear of the wider side (the count chip).
  const float width = 1080 - 2 * (look::kPanelPadding + kCountChipWidth + look::kSpacing);
  eng::Text* t = panel_parts::Label(root, name, "", look::kHeading, true, {0, 0}, {width, 110});
  // Half the height left over centres the 110-high title in the header.
  t->gameObject()->rect.Place({0.5f, 0}, {0, (kHeaderHeight - 110) / 2}, {width, 110});
  t->gameObject()->rect.pivot = {0.5f, 0};
  // A long title stays on one line and shrinks, down to size 40, instead of breaking.
  t->wrap = false;
  t->bestFit = true;
  t->minSize = 40;
  return t;
}

eng::Text* Count(eng::Object& root, const char* name) {
  eng::Object* chip = root.CreateChild(std::string(name) + "Chip");
  chip->rect.Place({1, 0}, {-look::kPanelPadding, (kHeaderHeight - 100) / 2}, {kCountChipWidth, 100});
  auto* bg = chip->AddComponent<eng::Image>();
  bg->sprite = look::TileSprite();
  bg->color = look::kSurface;
  bg->raycastTarget = false;
  eng::Object* tick = chip->CreateChild("tick");
  // The tick uses 16 + 56 = 72 from the left and the text 12 + 132 = 144 from the right, so they
  // stay apart only while kCountChipWidth is at least 216.
  tick->rect.Place({0, 0.5f}, {16, 0}, {56, 56});
  auto* tickImage = tick->AddComponent<eng::Image>();
  tickImage->sprite = look::IconSprite(look::Icon::Tick);
  tickImage->raycastTarget = false;
  eng::Text* t = panel_parts::Label(*chip, name, "", look::kCounter, true, {0, 0}, {132, 90});
  t->gameObject()->rect.Place({1, 0.5f}, {-12, 0}, {132, 90});
  t->wrap = false;
  t->bestFit = true;
  t->minSize = 20;
  return t;
}

eng::ScrollRect* ScrollView(eng::Object& root, eng::Object** contentOut) {
  eng::Object* view = root.CreateChild("scrollView");
  view->rect.anchorMin = {0, 0};
  view->rect.anchorMax = {1, 1};
  // With the pivot on the y = 0 edge, the offset starts the view where the header ends, and the
  // equal cut in height keeps its far edge on the root's.
  view->rect.pivot = {0.5f, 0};
  view->rect.anchoredPosition = {0, kHeaderHeight};
  view->rect.sizeDelta = {0, -kHeaderHeight};
  view->AddComponent<eng::Image>()->color = eng::Color::Clear();  // catches drags between tiles
  auto* scroll = view->AddComponent<eng::ScrollRect>();
  eng::Object* content = view->CreateChild("gridView");
  content->rect.anchorMin = {0, 0};
  content->rect.anchorMax = {1, 0};
  content->rect.pivot = {0.5f, 0};
  // The content follows the view's width but starts with no height, so there is nothing to scroll
  // until it is given one.
  content->rect.sizeDelta = {0, 0};
  scroll->content = content;
  if (contentOut) *contentOut = content;
  return scroll;
}

}  // namespace tess::list_parts
