// The rewards panel's template: a card with days 1 to 6 in two rows of three, day 7 across
// the bottom, the countdown and the close button. Each day button's fourth child is its tick.
#include <string>

#include "services/reward_ui.h"
#include "shell/icons.h"
#include "shell/look.h"
#include "shell/panel_parts.h"
#include "shell/selection_ring.h"

namespace tess {

namespace {

constexpr eng::Vec2 kCard{960, 1500};
constexpr eng::Vec2 kDayTile{280, 300};
constexpr eng::Vec2 kLastDayTile{888, 250};
constexpr float kGap = look::kSpacing;

eng::Image* Icon(eng::Object& parent, const char* name, look::Icon icon, eng::Vec2 position, float side) {
  eng::Object* o = parent.CreateChild(name);
  o->rect.Place({0.5f, 0.5f}, position, {side, side});
  auto* image = o->AddComponent<eng::Image>();
  image->sprite = look::IconSprite(icon);
  image->raycastTarget = false;
  return image;
}

eng::Text* TileText(eng::Object& parent, const char* name, const std::string& text, float size, bool bold,
                    eng::Vec2 position, eng::Vec2 box) {
  eng::Text* t = panel_parts::Label(parent, name, text, size, bold, position, box);
  t->bestFit = true;
  t->minSize = 20;
  return t;
}

// A day button with its first four children in the order the calendar reads them: the day's
// name, its icon, its amount text and the tick.
eng::Object* DayButton(eng::Object& card, Reward_UI& panel, int index, eng::Vec2 position, eng::Vec2 size) {
  eng::Object* o = card.CreateChild("Day " + std::to_string(index + 1));
  o->rect.Place({0.5f, 0.5f}, position, size);
  auto* image = o->AddComponent<eng::Image>();
  image->sprite = look::TileSprite();
  image->color = look::kSurfaceAlt;
  auto* ring = o->AddComponent<eng::Outline>();
  ring->effectColor = look::kPrimary;
  ring->effectDistance = 8;
  ring->enabled = false;
  auto* button = o->AddComponent<eng::Button>();
  eng::Ref<Reward_UI> self(&panel);
  button->onClick.Add("Reward_UI.OnCLick_RewardButton_Day_1(" + std::to_string(index) + ")", [self, index] {
    if (self) self->OnCLick_RewardButton_Day_1(index);
  });
  return o;
}

void Tick(eng::Object& day, eng::Vec2 size) {
  eng::Image* tick = Icon(day, "tick", look::Icon::Tick, {size.x / 2 - 44, -size.y / 2 + 44}, 72);
  tick->gameObject()->SetActive(false);
}

}  // namespace

void Reward_UI::RegisterTemplate(eng::Engine& engine) {
  engine.RegisterTemplate(kTemplatePath, [](eng::Object& root) {
    auto* panel = root.AddComponent<Reward_UI>();
    // Invisible, and letting taps through, until the calendar decides to show itself.
    auto* group = root.AddComponent<eng::CanvasGroup>();
    panel->cg = group;
    panel->SetVisible(false);

    eng::Object* card = panel_parts::Card(*panel_parts::Overlay(root), kCard);
    panel->anim = panel_parts::PopAnimator(*card, kPopUpCloseState, kPopUpCloseDelay);
    const float top = -kCard.y / 2;
    panel_parts::Label(*card, "title", "Daily Rewards", look::kHeading, true, {0, top + 110}, {860, 110});

    // Days 1 to 6.
    const float rowY[2] = {top + 200 + kDayTile.y / 2, top + 200 + kDayTile.y * 1.5f + kGap};
    for (int i = 0; i < 6; ++i) {
      const float x = (i % 3 - 1) * (kDayTile.x + kGap);
      eng::Object* day = DayButton(*card, *panel, i, {x, rowY[i / 3]}, kDayTile);
      TileText(*day, "dayLabel", "Day " + std::to_string(i + 1), look::kLabel, true, {0, -110}, {240, 50});
      Icon(*day, "icon", look::Icon::Coin, {0, -30}, 72);
      panel->coinsAndGemsTexts.emplace_back(TileText(*day, "rewardText", "", look::kLabel, false, {0, 80}, {250, 100}));
      Tick(*day, kDayTile);
      SelectionRing::Attach(*day);  // after the four children the calendar reads by index
      panel->buttons.emplace_back(day);
    }

    // Day 7: coins on the left, gems on the right.
    const float lastY = rowY[1] + kDayTile.y / 2 + kGap + kLastDayTile.y / 2;
    eng::Object* last = DayButton(*card, *panel, 6, {0, lastY}, kLastDayTile);
    TileText(*last, "dayLabel", "Day 7", look::kTitle, true, {-300, 0}, {240, 80});
    Icon(*last, "coinIcon", look::Icon::Coin, {-90, 0}, 88);
    panel->coinsTextDay7 = TileText(*last, "coinsText", "", look::kLabel, true, {30, 0}, {140, 110});
    Tick(*last, kLastDayTile);
    Icon(*last, "gemIcon", look::Icon::Gem, {170, 0}, 88);
    panel->gemsTextDay7 = TileText(*last, "gemsText", "", look::kLabel, true, {290, 0}, {140, 110});
    SelectionRing::Attach(*last);
    panel->buttons.emplace_back(last);

    const float countdownY = lastY + kLastDayTile.y / 2 + 80;
    eng::Text* left = panel_parts::Label(*card, "timeLeftText", "", look::kBody, false, {0, countdownY}, {860, 70});
    left->color = look::kInkSoft;
    left->gameObject()->SetActive(false);
    panel->timeLeftText = left;

    eng::Ref<Reward_UI> self(panel);
    panel_parts::TextButton(*card, "closeButton", "Close", true, {0, kCard.y / 2 - 110}, {400, 140},
                            "Reward_UI.OnBackButtonPressed", [self] {
                              if (self) self->OnBackButtonPressed(true);
                            });
  });
}

}  // namespace tess
