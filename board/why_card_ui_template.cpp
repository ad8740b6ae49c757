// The "Why?" card's template: no dimming, so the board stays in sight and playable; a surface
// card with its sentence, the button that marks, and a round close button on its corner.
#include "board/why_card_ui.h"
#include "shell/look.h"
#include "shell/panel_parts.h"

namespace tess {

void WhyCard_UI::RegisterTemplate(eng::Engine& engine) {
  engine.RegisterTemplate(kTemplatePath, [](eng::Object& root) {
    root.rect.Stretch();
    eng::Ref<WhyCard_UI> panel(root.AddComponent<WhyCard_UI>());
    eng::Object* probe = root.CreateChild("unitProbe");
    // Place divides this child's screen width by 100 to get pixels per unit, so the size here and
    // that divisor must change together.
    probe->rect.Place({0, 0}, {0, 0}, {100, 100});
    panel->unitProbe = probe;

    // Only a starting size: Place overwrites the card's anchors, pivot, position and size.
    eng::Object* card = panel_parts::Card(root, {kMaxWidth, 2 * kPadding + kButtonHeight});
    panel->card = card;
    panel->anim = panel_parts::PopAnimator(*card, kPopUpCloseState, kPopUpCloseDelay);
    // The whole card shares the mark button's handler, so a tap on the sentence marks as well.
    card->AddComponent<eng::Button>()->onClick.Add("WhyCard_UI.OnClick_Card", [panel] {
      if (panel) panel->OnClick_Card();
    });

    eng::Object* sentence = card->CreateChild("sentence");
    sentence->rect.Stretch();
    // Leaves out both paddings, the button and one gap, the same sum CardHeight subtracts. The
    // shift by half of button plus gap puts the text's left edge exactly kPadding inside the card.
    sentence->rect.sizeDelta = {-(2 * kPadding + kButtonWidth + look::kSpacing), -2 * kPadding};
    sentence->rect.anchoredPosition = {-(kButtonWidth + look::kSpacing) / 2, 0};
    auto* text = sentence->AddComponent<eng::Text>();
    text->fontSize = kFont;
    text->color = look::kInk;
    text->alignment = eng::TextAnchor::MiddleLeft;
    text->wrap = true;
    panel->sentence_text = text;

    // The label starts empty because its wording depends on the answer; Present fills it in.
    eng::Button* mark = panel_parts::TextButton(*card, "markButton", "", true, {0, 0}, {kButtonWidth, kButtonHeight},
                                                "WhyCard_UI.OnClick_Card", [panel] {
                                                  if (panel) panel->OnClick_Card();
                                                });
    mark->gameObject()->rect.Place({1, 0.5f}, {-kPadding - 16, 0}, {kButtonWidth, kButtonHeight});
    // Found by name; if it were absent, markButton_text would stay unset and Present would skip
    // it.
    if (eng::Object* label = mark->gameObject()->Find("Text"))
      if (auto* t = label->GetComponent<eng::Text>()) {
        t->fontSize = look::kLabel + 4;
        panel->markButton_text = t;
      }
    panel->markButton = mark->gameObject();

    eng::Object* close = card->CreateChild("closeButton");
    close->rect.Place({1, 0}, {-4, 4}, {64, 64});
    // Centred so that the disc sits across the card's top-right corner instead of inside it.
    close->rect.pivot = {0.5f, 0.5f};
    auto* disc = close->AddComponent<eng::Image>();
    disc->sprite = look::CircleSprite();
    disc->color = look::kInk;
    close->AddComponent<eng::Button>()->onClick.Add("WhyCard_UI.OnBackButtonPressed", [panel] {
      if (panel) panel->OnBackButtonPressed();
    });
    eng::Object* glyph = close->CreateChild("Text");
    glyph->rect.Stretch();
    auto* x = glyph->AddComponent<eng::Text>();
    x->text = "\u00D7";
    x->fontSize = 44;
    x->bold = true;
    x->color = look::kSurface;
    x->wrap = false;
    panel->closeButton = close;
  });
}

}  // namespace tess
