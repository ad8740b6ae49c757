// The start popup's template: name, difficulty, size, price and reward lines, Play, the
// go-to-store button and the not-enough-gems message.
#include "board/board_template.h"
#include "board/puzzle_start_popup_ui.h"
#include "shell/icons.h"
#include "shell/look.h"
#include "shell/panel_parts.h"

namespace tess {

namespace {
// Card of 840 x 884: a header row (back button, name), the difficulty under it, the detail
// lines stacked from the top, and the locked message, the store button and Play at the bottom.
constexpr eng::Vec2 kCard{840, 884};
constexpr float kTop = -kCard.y / 2, kPad = look::kPanelPadding;
constexpr float kHeaderY = kTop + kPad + look::kMinTap / 2;
constexpr float kLine = 64, kLineGap = 12;

eng::Object* Icon(eng::Object& parent, const char* name, eng::Vec2 at, float side, eng::SpritePtr sprite) {
  eng::Object* o = parent.CreateChild(name);
  o->rect.Place({0.5f, 0.5f}, at, {side, side});
  auto* image = o->AddComponent<eng::Image>();
  image->sprite = std::move(sprite);
  image->preserveAspect = true;
  image->raycastTarget = false;
  o->SetActive(false);
  return o;
}
}  // namespace

void PuzzleStartPopup_UI::RegisterTemplate(eng::Engine& engine) {
  engine.RegisterTemplate(kTemplatePath, [](eng::Object& root) {
    root.rect.Stretch();
    eng::Ref<PuzzleStartPopup_UI> popup(root.AddComponent<PuzzleStartPopup_UI>());
    for (int n : BoardTemplate::kSides) {
      popup->hint_HorizontalText_PF.push_back(BoardTemplate::RowLabelPath(n));
      popup->hint_VerticalText_PF.push_back(BoardTemplate::ColumnLabelPath(n));
    }
    eng::Object* dim = panel_parts::Overlay(root);
    eng::Object* card = panel_parts::Card(*dim, kCard);
    panel_parts::PopAnimator(*card, "PopUpAnim2", 0.3f);

    // The name shares the header row with the back button, so it keeps clear of it.
    const float nameWidth = kCard.x - 2 * (kPad + look::kMinTap + look::kSpacing);
    eng::Text* name = panel_parts::Label(*card, "puzzleName_text", "", 64, true, {0, kHeaderY}, {nameWidth, 100});
    name->bestFit = true;
    name->minSize = 40;
    name->wrap = false;
    popup->puzzleName_text = name;
    eng::Text* difficulty = panel_parts::Label(*card, "difficulty_text", "", look::kBody, false,
                                               {0, kHeaderY + 80}, {kCard.x - 2 * kPad, 56});
    difficulty->color = look::kInkSoft;
    popup->difficulty_text = difficulty;

    // Size, price and reward, stacked: a line left empty takes no room (see Start).
    eng::Object* details = card->CreateChild("details");
    const float detailsTop = kHeaderY + 80 + 28 + look::kSpacing;
    details->rect.Place({0.5f, 0.5f}, {0, detailsTop + (3 * kLine + 2 * kLineGap) / 2},
                        {kCard.x - 2 * kPad, 3 * kLine + 2 * kLineGap});
    auto* stack = details->AddComponent<eng::LayoutGroup>();
    stack->kind = eng::LayoutGroup::Kind::Vertical;
    stack->spacing = kLineGap;
    stack->childAlignment = eng::TextAnchor::UpperCenter;
    auto line = [&](const char* field) {
      eng::Text* t = panel_parts::Label(*details, field, "", look::kBody, false, {0, 0}, {kCard.x - 2 * kPad, kLine});
      t->wrap = false;
      return t;
    };
    popup->puzzleSize_text = line("puzzleSize_text");
    popup->unlock_text = line("unlock_text");
    popup->reward_text = line("reward_text");
    // The lock beside the price, the reward's currency beside the reward.
    const eng::Vec2 iconAt{-150 - look::kSpacing, 0};
    popup->lockImage = Icon(*popup->unlock_text->gameObject(), "lockImage", iconAt, 52, look::IconSprite(look::Icon::Lock));
    // The price is in gems, as the list tile says: the gem after the amount.
    Icon(*popup->unlock_text->gameObject(), "gemImage_unlock", {130, 0}, 52, look::IconSprite(look::Icon::Gem))
        ->SetActive(true);
    popup->coinImage_reward =
        Icon(*popup->reward_text->gameObject(), "coinImage_reward", iconAt, 52, look::IconSprite(look::Icon::Coin));
    popup->heartImage_reward =
        Icon(*popup->reward_text->gameObject(), "heartImage_reward", iconAt, 52, look::IconSprite(look::Icon::Gem));
    // The finished picture of a solved puzzle, between the details and Play.
    popup->puzzleIcon = Icon(*card, "puzzleIcon", {0, 128}, 160, nullptr);

    const float playY = kCard.y / 2 - kPad - 70;
    eng::Text* short_ = panel_parts::Label(*card, "notEnoughGemsText", "Not enough gems", look::kBody, false,
                                           {0, playY - 70 - look::kSpacing - 120 - look::kSpacing - 28},
                                           {kCard.x - 2 * kPad, 56});
    short_->color = look::kDanger;
    popup->notEnoughGemsText = short_->gameObject();
    short_->gameObject()->SetActive(false);
    popup->playButton = panel_parts::TextButton(*card, "playButton", "Play", true, {0, playY}, {480, 140},
                                                "PuzzleStartPopup_UI.playButton", [] {});
    popup->playButton->onClick.RemoveAll();  // bound to OnClick_PLAY_Button when the popup starts
    popup->play_Goto_STORE_Btn = panel_parts::TextButton(
        *card, "play_Goto_STORE_Btn", "Get gems", false, {0, playY - 70 - look::kSpacing - 60}, {480, 120},
        "PuzzleStartPopup_UI.OnClick_Goto_Shop_Store", [popup] {
          if (popup) popup->OnClick_Goto_Shop_Store();
        });
    popup->play_Goto_STORE_Btn->gameObject()->SetActive(false);
    // A board in progress: the line says so where the gems message would stand (a kept board's
    // puzzle is unlocked, so the two never show together), and Start over takes the store
    // button's place.
    eng::Text* kept = panel_parts::Label(*card, "inProgressText", "Board in progress",
                                         look::kBody, false, {0, playY - 70 - look::kSpacing - 120 - look::kSpacing - 28},
                                         {kCard.x - 2 * kPad, 56});
    kept->color = look::kPrimary;
    popup->inProgressText = kept->gameObject();
    kept->gameObject()->SetActive(false);
    popup->startOverButton = panel_parts::TextButton(
        *card, "startOverButton", "Start over", false, {0, playY - 70 - look::kSpacing - 60}, {480, 120},
        "PuzzleStartPopup_UI.OnClick_StartOver_Button", [popup] {
          if (popup) popup->OnClick_StartOver_Button();
        });
    popup->startOverButton->gameObject()->SetActive(false);
    panel_parts::TextButton(*card, "backButton", "\u2190", false, {-kCard.x / 2 + kPad + look::kMinTap / 2, kHeaderY},
                            {look::kMinTap, look::kMinTap}, "PuzzleStartPopup_UI.OnBackButtonPressed", [popup] {
                              if (popup) popup->OnBackButtonPressed();
                            });
  });
}

}  // namespace tess
