// One frame of a 25 × 25 board with its clues (700 sprites, 120 text runs): layout plus the
// draw list, and drawing it headless at 1080 × 1920.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "engine/engine.h"
#include "engine/ui_components.h"
#include "engine/ui_system.h"
#include "shell/look.h"

namespace {

// Anchors and pivot all sit at {0, 0}, so x and y are a plain offset from the parent's own origin
// and w and h are the true size. The sprite may be null, as it is for the board's background and
// the clue labels.
eng::Object* Box(eng::Object* parent, float x, float y, float w, float h, eng::Color c, eng::SpritePtr sp) {
  eng::Object* o = parent->CreateChild("box");
  o->rect.anchorMin = o->rect.anchorMax = o->rect.pivot = {0, 0};
  o->rect.anchoredPosition = {x, y};
  o->rect.sizeDelta = {w, h};
  auto* img = o->AddComponent<eng::Image>();
  img->color = c;
  img->sprite = std::move(sp);
  return o;
}

// The engine must stay declared before ui: members are initialised in that order, and Install
// needs a constructed engine.
struct BoardScene {
  eng::Engine engine;
  eng::UiSystem& ui = eng::UiSystem::Install(engine);
  BoardScene() {
    engine.screen().width = 1080;
    engine.screen().height = 1920;
    eng::Object* canvas = engine.CreateRoot("Canvas");
    canvas->AddComponent<eng::Canvas>();
    // BENCH_PLAIN counts as set whatever its value, even empty. The one sprite chosen here is
    // shared by all 700 tiles.
    auto tile = std::getenv("BENCH_PLAIN") ? tess::look::CircleSprite() : tess::look::TileSprite();
    eng::Object* board = Box(canvas, 240, 600, 800, 800, tess::look::kInkSoft, nullptr);
    auto* g = board->AddComponent<eng::LayoutGroup>();
    g->kind = eng::LayoutGroup::Kind::Grid;
    g->cellSize = {30, 30};
    g->gridSpacing = {2, 2};
    // 25 cells of 30 with 24 gaps of 2 take 798 of the board's 800 units, so 625 children form 25
    // full lines.
    g->constraintCount = 25;
    for (int i = 0; i < 625; ++i) {
      // The zero position is a placeholder, since the grid group places the cells. Every third
      // cell is ink; as 25 is not a multiple of 3, the pattern shifts from one line to the next.
      eng::Object* cell = Box(board, 0, 0, 30, 30, (i * 7) % 3 ? tess::look::kSurface : tess::look::kInk, tile);
      cell->AddComponent<eng::Button>();
      cell->AddComponent<eng::PointerReceiver>();
    }
    // 75 more sprites: strips, buttons and counters.
    for (int i = 0; i < 75; ++i)
      Box(canvas, 20.0f + (i % 15) * 70, 1450.0f + (i / 15) * 80, 60, 60, tess::look::kPrimary, tile);
    // 120 clue runs: a label per row and column, plus the longer ones split.
    for (int i = 0; i < 120; ++i) {
      bool row = i < 60;
      int line = (i % 60) % 25;
      eng::Object* o = row ? Box(canvas, 20, 600 + line * 32.0f + (i >= 25 ? 8 : 0), 210, 30, eng::Color::Clear(), nullptr)
                           : Box(canvas, 240 + line * 32.0f, 380 + (i >= 85 ? 100 : 0), 30, 200, eng::Color::Clear(), nullptr);
      auto* t = o->AddComponent<eng::Text>();
      // Run 7 reads "3 3 1" and run 60, the first column label, reads "7".
      t->text = row ? std::to_string(1 + i % 5) + " " + std::to_string(2 + i % 3) + " 1" : std::to_string(1 + i % 9);
      t->fontSize = 22;
      t->bold = true;
      t->alignment = row ? eng::TextAnchor::MiddleRight : eng::TextAnchor::LowerCenter;
    }
  }
};

void BM_LayoutAndDrawList(benchmark::State& state) {
  BoardScene scene;
  for (auto _ : state) {
    // Called directly rather than through Tick, which keeps the old layout while nothing changes.
    // Layout goes first because the draw list is built from its result.
    scene.ui.Layout();
    scene.ui.BuildDrawList();
    benchmark::DoNotOptimize(scene.ui.CurrentDrawList().commands.size());
  }
  state.counters["commands"] = static_cast<double>(scene.ui.CurrentDrawList().commands.size());
}
BENCHMARK(BM_LayoutAndDrawList)->Unit(benchmark::kMicrosecond);

void BM_DrawHeadless1080x1920(benchmark::State& state) {
  BoardScene scene;
  scene.ui.RenderImage();  // fills the texture caches, as a running game has them
  for (auto _ : state) {
    eng::png::Image img = scene.ui.RenderImage();
    benchmark::DoNotOptimize(img.pixels.data());
  }
}
BENCHMARK(BM_DrawHeadless1080x1920)->Unit(benchmark::kMillisecond);

// The drawing alone: the draw list into the 1080 × 1920 surface, no layout, no read-back.
void BM_DrawListOnly1080x1920(benchmark::State& state) {
  BoardScene scene;
  // The scene's constructor only makes objects, so this call also prepares the draw list that the
  // loop then draws again and again.
  scene.ui.RenderImage();
  for (auto _ : state) scene.ui.DrawHeadless();
}
BENCHMARK(BM_DrawListOnly1080x1920)->Unit(benchmark::kMillisecond);

}  // namespace
