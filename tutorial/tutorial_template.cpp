// The tutorial overlays: a card under the top bar with the step's instruction, one per step;
// where to act is shown on the board by the board's own step objects and on the tool buttons
// by their pointers.
#include <string>
#include <vector>

#include "engine/ui_components.h"
#include "shell/look.h"
#include "shell/panel_parts.h"
#include "tutorial/tutorial.h"

namespace tess {

namespace {

// Steps of the Orange Tree: press fill, fill 5, 4, 4 and 4, press cross, cross 7, press fill,
// fill 1. Rows and columns are counted from 1, top and left, as a player reads them.
const std::vector<std::string> kOrangeTree = {
    "Fill squares so that every row and column matches its numbers. Start with the fill tool: tap it below.",
    "Row 2 says 5: all five of its squares are filled. Fill them.",
    "Column 3 says 5 as well. We filled its top square for you: fill the rest.",
    "Row 3 says 5 too: fill its four empty squares.",
    "Columns 2 and 4 say 4, and row 5's 1 1 leaves their bottom squares empty: fill the four "
    "marked squares.",
    "Every square no number needs can be crossed out. Tap the cross tool.",
    "Cross the seven marked squares: rows 1 and 4 are complete, and in row 5 columns 1, 2 and 4 are already full.",
    "One square is left. Tap the fill tool again.",
    "Row 5's second 1 has one place left: the orange that fell. Fill it!",
};

// Steps of the Eye: fill the two squares the 3s force, row 3's 1 1 1, column 2's pair; cross
// three pairs; fill the last pair.
const std::vector<std::string> kEye = {
    "Row 2 says 3. Wherever three squares sit in five, the middle one is among them. Fill it.",
    "Row 4 says 3 as well: fill its middle square the same way.",
    "Row 3 says 1 1 1. In five squares that fits one way only: fill the three blinking squares.",
    "Rows 1 and 5 say 0, so column 2's 1 1 must be in rows 2 and 4. Fill both.",
    "Now the gaps. Tap the cross tool, then cross the two squares between row 3's filled ones.",
    "Column 1's one square is in row 3: cross the two marked squares beside it.",
    "The same in column 5: cross its two marked squares.",
    "Tap the fill tool and fill the last two squares of the eye.",
};

void Overlay(eng::Object& root, const std::vector<std::string>& steps) {
  root.tag = "tutorialCanvas";
  root.rect.Stretch();
  root.AddComponent<eng::Canvas>()->sortingOrder = 5;  // over the board, under the menus and popups
  auto* tutorial = root.AddComponent<Tutorial>();
  eng::Object* panels = root.CreateChild("stepPanels");
  panels->rect.Stretch();
  // Between the top bar and the board's clues, so it covers neither, and from the left edge to
  // the undo and redo buttons, so they stay clear of it; on a wide screen that keeps it beside
  // the board.
  constexpr float kButtons = 2 * look::kMinTap + look::kSpacing;
  constexpr eng::Vec2 kCard{1080 - 3 * look::kSpacing - kButtons, 192};
  constexpr float kTextWidth = kCard.x - 2 * look::kPanelPadding;
  for (size_t k = 0; k < steps.size(); ++k) {
    eng::Object* panel = panels->CreateChild("step (" + std::to_string(k) + ")");
    panel->rect.Place({0, 0}, {look::kSpacing, 174}, kCard);
    panel->rect.pivot = {0, 0};
    eng::Object* shadow = panel->CreateChild("shadow");
    shadow->rect.Stretch(-look::ShadowGrow());
    shadow->rect.anchoredPosition = {0, look::kShadowOffsetY};
    auto* shade = shadow->AddComponent<eng::Image>();
    shade->sprite = look::ShadowSprite();
    shade->raycastTarget = false;
    eng::Object* surface = panel->CreateChild("surface");
    surface->rect.Stretch();
    auto* card = surface->AddComponent<eng::Image>();
    card->sprite = look::PanelSprite();
    card->color = look::kSurface;
    card->raycastTarget = false;
    eng::Text* count = panel_parts::Label(*panel, "stepCount", "Step " + std::to_string(k + 1) + " of " + std::to_string(steps.size()),
                                          look::kLabel, true, {0, -kCard.y / 2 + 34}, {kTextWidth, 40});
    count->color = look::kPrimary;
    count->alignment = eng::TextAnchor::MiddleLeft;
    // The text keeps a padding's room from the card's bottom edge.
    eng::Text* text = panel_parts::Label(*panel, "instruction", steps[k], 34, false, {0, 16},
                                         {kTextWidth, kCard.y - 88});
    text->alignment = eng::TextAnchor::UpperLeft;
    text->bestFit = true;
    text->minSize = 26;
    panel->SetActive(false);
    tutorial->steps.emplace_back(panel);
  }
}

}  // namespace

void Tutorial::RegisterTemplates(eng::Engine& engine) {
  engine.RegisterTemplate("Prefabs/Tutorial_1", [](eng::Object& root) { Overlay(root, kOrangeTree); });
  engine.RegisterTemplate("Prefabs/Tutorial_2", [](eng::Object& root) { Overlay(root, kEye); });
}

}  // namespace tess
