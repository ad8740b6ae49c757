// The completion panel's template: a low sheet along the bottom of the screen, so the revealed
// picture stays in view above it, with the puzzle's name, the amounts paid, the ad
// bonus and Continue.
#include "progress/puzzle_complete_ui.h"
#include "shell/icons.h"
#include "shell/look.h"
#include "shell/panel_parts.h"

namespace tess {

namespace {

constexpr eng::Vec2 kCard{1000, 470};
constexpr float kTop = -kCard.y / 2, kPad = look::kPanelPadding;
// The ad bonus (secondary) and Continue (primary) side by side along the bottom.
constexpr eng::Vec2 kButton{(kCard.x - 2 * kPad - look::kSpacing) / 2, 120};
constexpr float kButtonX = (kButton.x + look::kSpacing) / 2, kButtonY = kCard.y / 2 - kPad - kButton.y / 2;

// An amount paid: the currency's icon with its "x" text beside it, in the amounts row.
eng::Object* Amount(eng::Object& row, const char* name, look::Icon icon, const char* textName, eng::Ref<eng::Text>& text,
                    bool shown) {
  eng::Object* chip = row.CreateChild(name);
  chip->rect.sizeDelta = {250, 100};
  eng::Object* glyph = chip->CreateChild("icon");
  glyph->rect.Place({0, 0.5f}, {0, 0}, {84, 84});
  auto* image = glyph->AddComponent<eng::Image>();
  image->sprite = look::IconSprite(icon);
  image->preserveAspect = true;
  image->raycastTarget = false;
  eng::Object* value = chip->CreateChild(textName);
  value->rect.Place({0, 0.5f}, {84 + 16, 0}, {150, 100});
  auto* t = value->AddComponent<eng::Text>();
  t->text = "x0";
  t->fontSize = 60;
  t->bold = true;
  t->color = look::kInk;
  t->wrap = false;
  t->alignment = eng::TextAnchor::MiddleLeft;
  text = t;
  chip->SetActive(shown);
  return chip;
}

}  // namespace

void PuzzleComplete_UI::RegisterTemplate(eng::Engine& engine) {
  engine.RegisterTemplate(kTemplatePath, [](eng::Object& root) {
    root.rect.Stretch();
    eng::Ref<PuzzleComplete_UI> panel(root.AddComponent<PuzzleComplete_UI>());
    // The board stays visible and out of reach: a clear blocker instead of the dim.
    eng::Object* blocker = panel_parts::Overlay(root);
    blocker->GetComponent<eng::Image>()->color = eng::Color::Clear();
    eng::Object* card = panel_parts::Card(*blocker, kCard);
    card->rect.Place({0.5f, 1}, {0, -look::kSpacing}, kCard);
    card->rect.pivot = {0.5f, 1};
    panel->anim = panel_parts::PopAnimator(*card, kPopUpCloseState, kPopUpCloseDelay);
    // Card children are placed from its centre.
    eng::Object* content = card->CreateChild("content");
    content->rect.Stretch();

    eng::Text* heading = panel_parts::Label(*content, "heading", "Puzzle complete", look::kLabel, false,
                                            {0, kTop + kPad + 20}, {kCard.x - 2 * kPad, 40});
    heading->color = look::kSuccess;
    eng::Text* name = panel_parts::Label(*content, "puzzleNameText", "", look::kTitle + 8, true,
                                         {0, kTop + kPad + 40 + 8 + 40}, {kCard.x - 2 * kPad, 80});
    name->bestFit = true;
    name->minSize = 40;
    name->wrap = false;
    panel->puzzleNameText = name;

    eng::Object* row = content->CreateChild("amounts");
    row->rect.Place({0.5f, 0.5f}, {0, 0}, {kCard.x - 2 * kPad, 100});
    auto* layout = row->AddComponent<eng::LayoutGroup>();
    layout->kind = eng::LayoutGroup::Kind::Horizontal;
    layout->spacing = look::kSpacing;
    layout->childAlignment = eng::TextAnchor::MiddleCenter;
    Amount(*row, "stars", look::Icon::Star, "starsText", panel->starsText, true);
    panel->coinIcon = Amount(*row, "coinIcon", look::Icon::Coin, "coinText", panel->coinText, false);
    panel->gemIcon = Amount(*row, "gemIcon", look::Icon::Gem, "gemText", panel->gemText, false);

    eng::Ref<PuzzleComplete_UI> p = panel;
    eng::Button* ad = panel_parts::TextButton(*content, "rewardAdButton", "Ad bonus", false, {-kButtonX, kButtonY},
                                              kButton, "PuzzleComplete_UI.ShowRewardAd", [p] {
                                                if (p) p->ShowRewardAd();
                                              });
    ad->interactable = false;
    panel->rewardAdButton = ad;
    panel_parts::TextButton(*content, "continueButton", "Continue", true, {kButtonX, kButtonY}, kButton,
                            "PuzzleComplete_UI.OnClick_CONTINUE_Btn", [p] {
                              if (p) p->OnClick_CONTINUE_Btn();
                            });
  });
}

}  // namespace tess
