// The set list's template: header (back, mode word, solved count), the scrolling list of set
// tiles, the mode-complete message, and the set-unlock animation.
#include "progress/list_panel_parts.h"
#include "progress/puzzle_set_selection_ui.h"
#include "progress/puzzle_set_template.h"
#include "shell/look.h"
#include "shell/panel_parts.h"

namespace tess {

// Registers three templates: the tile's through PuzzleSetTemplate, the panel's, and the unlock
// glow's. The panel's builder only creates objects and stores references to them; the counts and
// message texts stay empty until LoadAllPuzzleSetsInSelectedMode fills them.
void PuzzleSETSelection_UI::RegisterTemplate(eng::Engine& engine) {
  PuzzleSetTemplate::RegisterTemplate(engine);
  engine.RegisterTemplate(kTemplatePath, [](eng::Object& root) {
    auto* panel = root.AddComponent<PuzzleSETSelection_UI>();
    // The button callbacks keep this Ref and test it before use: OnNextPanel destroys the panel's
    // object, and a raw pointer would then dangle.
    eng::Ref<PuzzleSETSelection_UI> self(panel);
    panel->puzzleSetTemplate = PuzzleSetTemplate::kTemplatePath;
    list_parts::Screen(root);
    list_parts::BackButton(root, "PuzzleSETSelection_UI.OnBackButtonPressed", [self] {
      if (self) self->OnBackButtonPressed();
    });
    panel->puzzleTypeText = list_parts::Title(root, "puzzleTypeText");
    panel->setSolvedCount = list_parts::Count(root, "setSolvedCount");
    eng::Object* content = nullptr;
    panel->scrollRect = list_parts::ScrollView(root, &content);
    // gridView and contentPanel must be the same object: tiles are laid out in the first, and
    // TileInView works out the visible tile from the position of the second.
    panel->gridView = content;
    panel->contentPanel = content;

    // The mode-complete message over the list.
    eng::Object* message = root.CreateChild("setCompletePanel");
    eng::Object* dim = panel_parts::Overlay(*message);
    eng::Object* card = panel_parts::Card(*dim, {840, 700});
    panel_parts::PopAnimator(*card, "PopUpAnim2", 0.3f);
    eng::Text* heading = panel_parts::Label(*card, "headingTxt", "", look::kHeading, true, {0, -230}, {740, 110});
    heading->color = look::kSuccess;
    heading->wrap = false;
    heading->bestFit = true;
    panel->headingTxt = heading;
    eng::Text* body = panel_parts::Label(*card, "dataTxt", "", look::kBody, false, {0, -20}, {740, 280});
    panel->dataTxt = body;
    panel_parts::TextButton(*card, "okButton", "OK", true, {0, 240}, {400, 140},
                            "PuzzleSETSelection_UI.OnClick_CloseSetCompletePanel", [self] {
                              if (self) self->OnClick_CloseSetCompletePanel();
                            });
    message->SetActive(false);
    panel->setCompletePanel = message;
  });

  // Two soft pulses of the accent over a set tile seen for the first time.
  engine.RegisterTemplate(kUnlockAnimPath, [](eng::Object& root) {
    root.rect.Stretch();
    auto* glow = root.AddComponent<eng::Image>();
    glow->sprite = look::TileSprite();
    glow->color = look::kAccent;
    // Keeps the glow out of hit testing, so a press lands on the tile it covers.
    glow->raycastTarget = false;
    auto* anim = root.AddComponent<eng::Animator>();
    // The pulses peak at 0.3 and 0.9 seconds. waitAndUnlockSET plays its sound 0.5 seconds after
    // creating the glow, so it falls between them.
    anim->states["Unlock"].keys = {{0, {1, 1}, 0, {0, 0}},      {0.3f, {1.02f, 1.02f}, 0.45f, {0, 0}},
                                   {0.6f, {1, 1}, 0, {0, 0}},   {0.9f, {1.02f, 1.02f}, 0.45f, {0, 0}},
                                   {1.2f, {1, 1}, 0, {0, 0}}};
    anim->Play("Unlock");
  });
}

}  // namespace tess
