// The puzzle list's template: header (back, set name or the tutorial heading, solved count)
// and the scrolling grid of puzzle tiles.
#include "progress/list_panel_parts.h"
#include "progress/puzzle_selection_ui.h"
#include "progress/puzzle_template.h"

namespace tess {

void PuzzleSelection_UI::RegisterTemplate(eng::Engine& engine) {
  // FillPuzzlesInGridView instantiates tiles by this template's path, so registering the list
  // registers its tile too.
  PuzzleTemplate::RegisterTemplate(engine);
  engine.RegisterTemplate(kTemplatePath, [](eng::Object& root) {
    auto* panel = root.AddComponent<PuzzleSelection_UI>();
    eng::Ref<PuzzleSelection_UI> self(panel);
    panel->puzzleTemplate = PuzzleTemplate::kTemplatePath;
    list_parts::Screen(root);
    list_parts::BackButton(root, "PuzzleSelection_UI.OnBackButtonPressed", [self] {
      if (self) self->OnBackButtonPressed();
    });
    panel->setName = list_parts::Title(root, "setName");
    // The tutorial heading starts hidden; Start shows it in place of the set name during a
    // tutorial.
    eng::Text* tutorialHeading = list_parts::Title(root, "setName2");
    tutorialHeading->text = "Learn to play";
    tutorialHeading->gameObject()->SetActive(false);
    panel->setName2 = tutorialHeading;
    panel->puzzleCompletionCountText = list_parts::Count(root, "puzzleCompletionCountText");
    eng::Object* content = nullptr;
    panel->scrollRect = list_parts::ScrollView(root, &content);
    // Both fields name the one scrolled object: tiles are created under it as gridView, and
    // TileInView reads its position as contentPanel to tell how far the list has moved.
    panel->gridView = content;
    panel->contentPanel = content;
  });
}

}  // namespace tess
