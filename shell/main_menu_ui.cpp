/*
 * Collects the playable puzzles from the mode folders and lays them out as a scrolling grid of
 * tiles. The template fills entries_ first and then makes one tile per entry, so a tile's number
 * is also its index into that list. A press passes the number to OnClick_Puzzle, which closes the
 * menu and opens the start popup for that entry.
 */
#include "shell/main_menu_ui.h"

#include <algorithm>

#include "board/puzzle_start_popup_ui.h"
#include "content/content_error.h"
#include "content/puzzle_container.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "shell/look.h"
#include "shell/panel_parts.h"

namespace tess {

namespace {
struct Mode {
  const char* folder;
  const char* word;
};
// The order here is the order of the tiles. Folder names keep their trailing slash because the
// file name is appended directly.
constexpr Mode kModes[] = {{"Tutorials/", "Tutorial"}, {"Easy_Levels/", "Easy"},
                           {"Medium_Levels/", "Medium"}, {"Hard_Levels/", "Hard"}};

constexpr int kColumns = 3;
constexpr eng::Vec2 kTile{312, 170};
constexpr float kGap = look::kSpacing;
constexpr float kListTop = 420;  // below the top bar, the title and the subtitle

}  // namespace

// Loading and parsing fail separately. A set that cannot load is skipped whole, while one that
// fails during parsing still offers the puzzles that were parsed before the error.
std::vector<MainMenu_UI::Entry> MainMenu_UI::ListPuzzles(const eng::Resources& resources) {
  std::vector<Entry> out;
  for (const Mode& mode : kModes) {
    for (const std::string& name : resources.ListFolder(mode.folder)) {
      std::string resource = std::string(mode.folder) + name;
      try {
        PuzzleContainer set = PuzzleContainer::Load(resources, resource);
        // A puzzle that does not parse cannot be played; the ones before it still can.
        try {
          set.ParsePuzzles();
        } catch (const ContentError& e) {
          eng::Log::Error(std::string("main menu: ") + e.what());
        }
        for (const Puzzle& p : set.puzzleArr) {
          // After a parse error the array can still hold unparsed puzzles, which must not get a
          // tile.
          if (!p.parsed()) continue;
          std::string n = std::to_string(p.size);
          out.push_back({resource, p.name, std::string(mode.word) + " \u00b7 " + n + " \u00d7 " + n});
        }
      } catch (const ContentError& e) {
        eng::Log::Error(std::string("main menu: ") + e.what());
      }
    }
  }
  return out;
}

void MainMenu_UI::OnBackButtonPressed() { CloseImmediately(false); }

void MainMenu_UI::OnClick_Puzzle(size_t index) {
  if (index >= entries_.size()) return;
  Entry entry = entries_[index];  // the panel is gone at the end of the frame
  PlayButtonSound();
  // Closing comes before opening, and the popup gets its strings from the local copy rather than
  // from this panel.
  OnBackButtonPressed();
  PuzzleStartPopup_UI::OpenPuzzle(entry.setResource, entry.puzzle);
}

void MainMenu_UI::RegisterTemplate(eng::Engine& engine) {
  engine.RegisterTemplate(kTemplatePath, [](eng::Object& root) {
    eng::Engine& e = root.engine();
    auto* panel = root.AddComponent<MainMenu_UI>();
    // Must come before the layout below, which takes its row count and tiles from this list.
    panel->entries_ = ListPuzzles(e.resources());
    eng::Ref<MainMenu_UI> self(panel);

    // Below the top bar, so the counters stay in view.
    root.rect.Stretch();
    root.rect.anchoredPosition = {0, 90};
    // Shrinking by 180 takes 90 off top and bottom, and the shift of 90 moves it all to the top:
    // the panel starts 180 down and still reaches the bottom edge.
    root.rect.sizeDelta = {0, -180};
    root.AddComponent<eng::Image>()->color = look::kBackground;
    eng::Text* title = panel_parts::Label(root, "title", "Tessellane", look::kHeading, true, {0, 0}, {900, 110});
    title->gameObject()->rect.Place({0.5f, 0}, {0, 60}, {900, 110});
    eng::Text* sub = panel_parts::Label(root, "subtitle", "Choose a puzzle", look::kBody, false, {0, 0}, {900, 60});
    sub->gameObject()->rect.Place({0.5f, 0}, {0, 180}, {900, 60});
    sub->color = look::kInkSoft;

    eng::Object* view = root.CreateChild("puzzleList");
    view->rect.Stretch();
    view->rect.anchoredPosition = {0, (kListTop - 180) / 2};
    // The height loses 240 for the headings and 48 for spacing. With the shift of 120 above, the
    // list starts 264 below the panel's top and ends 24 above its bottom.
    view->rect.sizeDelta = {-2 * look::kPanelPadding, -(kListTop - 180) - 2 * look::kSpacing};
    view->AddComponent<eng::Image>()->color = eng::Color::Clear();  // catches drags
    auto* scroll = view->AddComponent<eng::ScrollRect>();
    eng::Object* content = view->CreateChild("content");
    // Rounds up so a part-filled last row counts: 7 puzzles give (7 + 2) / 3 = 3 rows, and none
    // give 0.
    size_t rows = (panel->entries_.size() + kColumns - 1) / kColumns;
    content->rect.anchorMin = {0, 0};
    // Both anchors lie on the top edge, so the content takes the view's width while its height
    // comes from the row count and grows downwards.
    content->rect.anchorMax = {1, 0};
    content->rect.pivot = {0.5f, 0};
    content->rect.sizeDelta = {0, static_cast<float>(rows) * (kTile.y + kGap)};
    scroll->content = content;

    const float rowWidth = kColumns * kTile.x + (kColumns - 1) * kGap;
    for (size_t i = 0; i < panel->entries_.size(); ++i) {
      const Entry& entry = panel->entries_[i];
      // Centres the row on x = 0. A row is 984 wide, so the three columns fall at -336, 0 and 336;
      // tile 4 lands in column 1 of row 1, at (0, 194).
      float x = -rowWidth / 2 + kTile.x / 2 + static_cast<float>(i % kColumns) * (kTile.x + kGap);
      float y = static_cast<float>(i / kColumns) * (kTile.y + kGap);
      eng::Object* tile = content->CreateChild("Puzzle (" + std::to_string(i) + ")");
      tile->rect.Place({0.5f, 0}, {x, y}, kTile);
      tile->rect.pivot = {0.5f, 0};
      auto* image = tile->AddComponent<eng::Image>();
      image->sprite = look::TileSprite();
      image->color = look::kSurface;
      auto* button = tile->AddComponent<eng::Button>();
      // Captures the index by value, since the loop variable is gone by the time of a press.
      button->onClick.Add("MainMenu_UI.OnClick_Puzzle(" + std::to_string(i) + ")",
                          [self, i] { if (self) self->OnClick_Puzzle(i); });
      panel_parts::Label(*tile, "name", entry.puzzle, look::kBody, true, {0, -22}, {kTile.x - 24, 60})->bestFit = true;
      eng::Text* caption = panel_parts::Label(*tile, "caption", entry.caption, look::kLabel, false, {0, 34}, {kTile.x - 24, 44});
      caption->color = look::kInkSoft;
    }
  });
}

}  // namespace tess
