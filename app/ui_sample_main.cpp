// A sample scene of the game's look (panels, buttons, icons, text, a small board), shown in the
// window or written headless, to compare the two drawings and to look at the icons.
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/audio.h"
#include "engine/audio_source.h"
#include "engine/engine.h"
#include "engine/ui_components.h"
#include "engine/ui_system.h"
#include "engine/window.h"
#include "shell/icons.h"
#include "shell/look.h"
#include "shell/sounds.h"

namespace look = tess::look;

namespace {

// Anchors and pivot all sit at {0, 0}, so x and y are offsets from the parent's own corner and
// nested boxes move with their parent. Passing a clear colour gives a plain container that only
// positions its children.
eng::Object* Box(eng::Object* parent, const char* name, float x, float y, float w, float h, eng::Color c,
                 eng::SpritePtr sprite = nullptr) {
  eng::Object* o = parent->CreateChild(name);
  o->rect.anchorMin = o->rect.anchorMax = o->rect.pivot = {0, 0};
  o->rect.anchoredPosition = {x, y};
  o->rect.sizeDelta = {w, h};
  auto* img = o->AddComponent<eng::Image>();
  img->color = c;
  img->sprite = std::move(sprite);
  return o;
}

// The text is stretched over its parent, so the alignment works within the parent's rectangle. The
// returned component lets the caller then narrow or shift that rectangle through
// gameObject()->rect, where sizeDelta is relative to the parent's size.
eng::Text* Label(eng::Object* parent, const std::string& text, float size, bool bold, eng::Color c,
                 eng::TextAnchor a = eng::TextAnchor::MiddleCenter) {
  eng::Object* o = parent->CreateChild("label");
  o->rect.Stretch();
  auto* t = o->AddComponent<eng::Text>();
  t->text = text;
  t->fontSize = size;
  t->bold = bold;
  t->color = c;
  t->alignment = a;
  return t;
}

// Positions are written for a 1080 by 1920 canvas. Objects are created back to front: the
// background first, the shadow before the panel, an icon before its label.
void BuildScene(eng::Engine& engine) {
  eng::Object* canvas = engine.CreateRoot("Canvas");
  canvas->AddComponent<eng::Canvas>();
  Box(canvas, "background", 0, 0, 1080, 1920, look::kBackground);
  eng::Object* title = Box(canvas, "title", 0, 60, 1080, 120, eng::Color::Clear());
  Label(title, "Tessellane", look::kHeading, true, look::kInk);

  // Counters.
  const look::Icon counters[] = {look::Icon::Star, look::Icon::Coin, look::Icon::Gem};
  const char* values[] = {"12", "340", "7"};
  // Chips are 300 wide at a step of 330, so they start at 60, 390 and 720 and the last ends at
  // 1020, leaving the same 60 margin on both sides.
  for (int i = 0; i < 3; ++i) {
    eng::Object* chip = Box(canvas, "chip", 60 + i * 330.0f, 210, 300, 100, look::kSurface, look::ButtonSprite());
    Box(chip, "icon", 16, 14, 72, 72, eng::Color::White(), look::IconSprite(counters[i]));
    Label(chip, values[i], look::kCounter, true, look::kInk)->gameObject()->rect.sizeDelta = {-80, 0};
    // Child 1 is the label, because the icon was added first as child 0. A child added between
    // them would be moved instead.
    chip->GetChild(1)->rect.anchoredPosition = {40, 0};
  }

  // A popup with a shadow, a play button and a secondary button.
  float px = 90, py = 360, pw = 900, ph = 700;
  float g = look::ShadowGrow();
  // The shadow reaches g beyond the panel on each side, hence the position moves back by g while
  // the size grows by 2 * g.
  Box(canvas, "shadow", px - g, py - g + look::kShadowOffsetY, pw + 2 * g, ph + 2 * g, eng::Color::White(), look::ShadowSprite());
  eng::Object* panel = Box(canvas, "panel", px, py, pw, ph, look::kSurface, look::PanelSprite());
  eng::Object* head = Box(panel, "head", 0, 40, pw, 80, eng::Color::Clear());
  Label(head, "Puzzle 3 of 12", look::kTitle, true, look::kInk);
  eng::Object* body = Box(panel, "body", 48, 140, pw - 96, 120, eng::Color::Clear());
  Label(body, "Fill every row and column to match its clues.", look::kBody, false, look::kInkSoft)->wrap = true;
  eng::Object* play = Box(panel, "playButton", 48, 300, pw - 96, 150, look::kPrimary, look::ButtonSprite());
  play->AddComponent<eng::Button>();
  Box(play, "icon", 230, 35, 80, 80, eng::Color::White(), look::IconMono(look::Icon::Play));
  Label(play, "Play", look::kTitle, true, eng::Color::White());
  eng::Object* hint = Box(panel, "hintButton", 48, 490, pw - 96, 150, look::kPrimary, look::OutlinedButtonSprite());
  hint->AddComponent<eng::Button>();
  Box(hint, "icon", 190, 35, 80, 80, eng::Color::White(), look::IconSprite(look::Icon::Hint));
  Label(hint, "Hint", look::kTitle, true, look::kPrimary);
  // The button is 804 wide, so the price starts at 584 and ends at 774, 30 short of the right
  // edge.
  eng::Object* price = Box(hint, "price", pw - 96 - 220, 35, 190, 80, look::kSurfaceAlt, look::ButtonSprite());
  Box(price, "coin", 12, 10, 60, 60, eng::Color::White(), look::IconSprite(look::Icon::Coin));
  Label(price, "50", look::kLabel + 4, true, look::kDanger)->gameObject()->rect.anchoredPosition = {30, 0};

  // Every icon, on tiles, in a grid.
  eng::Object* icons = Box(canvas, "icons", 60, 1110, 960, 440, eng::Color::Clear());
  auto* grid = icons->AddComponent<eng::LayoutGroup>();
  grid->kind = eng::LayoutGroup::Kind::Grid;
  grid->cellSize = {120, 120};
  grid->gridSpacing = {28, 28};
  grid->constraintCount = 7;
  grid->childAlignment = eng::TextAnchor::UpperCenter;
  // The casts need the Icon values to run from 0 without gaps up to kIconCount.
  for (int i = 0; i < look::kIconCount; ++i) {
    // Position 0, 0 is a placeholder, as the layout group places the tiles.
    eng::Object* tile = Box(icons, look::IconName(static_cast<look::Icon>(i)), 0, 0, 120, 120, look::kSurface, look::TileSprite());
    Box(tile, "icon", 16, 16, 88, 88, eng::Color::White(), look::IconSprite(static_cast<look::Icon>(i)));
  }
  // A 5 × 5 board with a clue strip.
  eng::Object* board = Box(canvas, "board", 340, 1580, 300, 300, look::kInkSoft);
  // Five cells of 58 and four gaps of 2 make 298; the padding of 1 centres them in 300, and the
  // board's own colour shows through as grid lines.
  auto* bg = board->AddComponent<eng::LayoutGroup>();
  bg->kind = eng::LayoutGroup::Kind::Grid;
  bg->cellSize = {58, 58};
  bg->gridSpacing = {2, 2};
  bg->constraintCount = 5;
  bg->paddingLeft = bg->paddingTop = 1;
  // The literals join into one string of 25 characters, row by row: index 7 is row 1, column 2, a
  // '0'.
  const char* pic = "01110" "11011" "10001" "11011" "01110";
  for (int i = 0; i < 25; ++i) Box(board, "Cell", 0, 0, 58, 58, pic[i] == '1' ? look::kInk : look::kSurface);
  // Each clue lists the runs of 1s in the matching row of pic, so "11011" gives "2 2". Change the
  // two together.
  const char* clues[] = {"3", "2 2", "1 1", "2 2", "3"};
  for (int r = 0; r < 5; ++r) {
    // The step of 60 is a cell plus its gap, which keeps each strip level with its row.
    eng::Object* strip = Box(canvas, "Row", 120, 1580 + r * 60.0f, 210, 58, look::kSurfaceAlt);
    Label(strip, clues[r], look::ClueSize(58), true, look::kInk, eng::TextAnchor::MiddleRight)->gameObject()->rect.sizeDelta = {-16, 0};
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::string windowShot, headlessShot;
  // Stopping one short of the end guarantees a value after each flag; a flag given last is
  // ignored.
  for (int i = 1; i + 1 < argc; ++i) {
    if (!std::strcmp(argv[i], "--screenshot")) windowShot = argv[++i];
    else if (!std::strcmp(argv[i], "--headless")) headlessShot = argv[++i];
  }
  eng::Engine engine;
  engine.screen().width = 540;
  engine.screen().height = 960;
  eng::UiSystem& ui = eng::UiSystem::Install(engine);
  BuildScene(engine);
  // Headless wins when both flags are given: one tick runs before the picture is written, and the
  // exit code tells whether that worked.
  if (!headlessShot.empty()) {
    engine.Tick();
    return ui.Screenshot(headlessShot) ? 0 : 1;
  }
  auto* music = engine.CreateRoot("music")->AddComponent<eng::AudioSource>();
  music->clip = tess::Sounds().music[0];
  music->loop = true;
  music->volume = 0.5f;
  music->Play();
  // The lambda refers to the local music pointer, which stays valid while Run is executing below.
  // Only the press plays the sound, not the release.
  ui.BindKey(eng::KeyCode::Space, [&](bool down) {
    if (down) music->PlayOneShot(tess::Sounds().win);
  });
  eng::WindowOptions options;
  options.screenshotPath = windowShot;
  return eng::Window::Run(engine, options);
}
