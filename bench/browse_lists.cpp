// Opening the lists of a full mode: a set list of 50 sets and a puzzle list of 30 puzzles, every
// puzzle solved with its picture stored, from the tap to a laid-out list; and one frame of
// scrolling either list.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/game_registry.h"
#include "board/game_manager.h"
#include "engine/engine.h"
#include "engine/files.h"
#include "engine/memory_store.h"
#include "engine/png_codec.h"
#include "engine/resources.h"
#include "engine/ui_system.h"
#include "progress/list_pictures.h"
#include "progress/main_menu_ui.h"
#include "progress/keys/progress_keys.h"
#include "progress/puzzle_selection_ui.h"
#include "progress/puzzle_set_selection_ui.h"

namespace {

constexpr int kSets = 50, kPuzzles = 30;

std::string TempDir(const char* stem) {
  std::string tmpl = (std::filesystem::temp_directory_path() / (std::string(stem) + "-XXXXXX")).string();
  return ::mkdtemp(tmpl.data()) ? tmpl : std::string();
}

std::string SetName(int s) { return "Set " + std::to_string(s); }
std::string PuzzleName(int p) { return "Puzzle " + std::to_string(p); }

// 50 Easy sets of 30 puzzles (10 x 10 and 15 x 15), all solved, each with its stored picture
// and the record line of its first puzzle.
struct Mode {
  std::string assets = TempDir("tess-bench-assets"), data = TempDir("tess-bench-data");
  eng::MemoryStore store;
  Mode() {
    eng::files::CreateDirectories(assets + "/Easy_Levels");
    eng::files::CreateDirectories(data + "/PuzzleImages");
    auto constants = eng::files::ReadFile(eng::Resources::DefaultDirectory() + "/constants.xml");
    eng::files::WriteFileAtomic(assets + "/constants.xml", constants.value_or(""));
    eng::png::Image picture;
    picture.width = picture.height = 256;
    picture.channels = 3;
    picture.pixels.assign(256 * 256 * 3, 0);
    for (size_t i = 0; i < picture.pixels.size(); ++i) picture.pixels[i] = static_cast<uint8_t>((i * 37) % 251);
    std::string record;
    for (int s = 0; s < kSets; ++s) {
      std::string xml = "<set name=\"" + SetName(s) + "\" art=\"WM1\"><puzzleArr>\n";
      for (int p = 0; p < kPuzzles; ++p) {
        const int n = p % 2 ? 15 : 10;
        xml += "<puzzle name=\"" + PuzzleName(p) + "\" difficulty=\"" + std::to_string(1 + p % 4) + "\"><grid>\n";
        for (int r = 0; r < n; ++r) {
          for (int c = 0; c < n; ++c) xml += (r * 7 + c * 3 + p) % 5 < 3 ? '1' : '0';
          xml += '\n';
        }
        xml += "</grid><art>\n";
        for (int k = 0; k < n * n; ++k) xml += k % n == n - 1 ? "AA\n" : "AA ";
        xml += "</art></puzzle>\n";
        store.SetInt(tess::ProgressKeys::IsComplete(SetName(s), PuzzleName(p)), 1);
        store.SetInt(tess::ProgressKeys::IsUnlocked(SetName(s), PuzzleName(p)), 1);
        eng::png::WriteFile(data + "/PuzzleImages/" + SetName(s) + "_" + PuzzleName(p) + ".png", picture);
      }
      eng::files::WriteFileAtomic(assets + "/Easy_Levels/" + (s < 10 ? "0" : "") + std::to_string(s) + ".xml",
                                  xml + "</puzzleArr></set>\n");
      store.SetInt(tess::ProgressKeys::IsSetSolved(SetName(s)), 1);
      record += "Easy_" + SetName(s) + "_" + PuzzleName(0) + "\n";
    }
    eng::files::WriteFileAtomic(data + "/completed_puzzle_names.txt", record);
    store.SetString(tess::ProgressKeys::path_of_difficulty, "Easy_Levels/");
  }
  ~Mode() {
    std::error_code ec;
    std::filesystem::remove_all(assets, ec);
    std::filesystem::remove_all(data, ec);
  }
};

struct Game {
  Mode& mode;
  eng::Resources resources{mode.assets};
  eng::Engine engine;
  eng::UiSystem& ui = eng::UiSystem::Install(engine);
  explicit Game(Mode& m) : mode(m) {
    engine.screen().width = 540;
    engine.screen().height = 960;
    engine.SetStore(&mode.store);
    engine.SetResources(&resources);
    engine.SetDataDirectory(mode.data);
    tess::RegisterGame(engine);
    engine.LoadSceneNow("Game");
    engine.Tick();
    tess::MainMenu_UI::instance->OnBackButtonPressed();
    engine.Tick();
  }
  // The tap's frame: the list is shown, starts and is laid out with its draw list.
  void OpenSetList() {
    tess::PuzzleSETSelection_UI::Show();
    engine.Tick();
    ui.Layout();
    ui.BuildDrawList();
  }
  void CloseSetList() {
    engine.Destroy(tess::PuzzleSETSelection_UI::instance->gameObject());
    engine.Tick();
  }
};

Mode& SharedMode() {
  static Mode mode;
  return mode;
}

void BM_OpenSetListOf50(benchmark::State& state) {
  Game game(SharedMode());
  if (!state.range(0)) tess::ListPictures::Forget();
  for (auto _ : state) {
    if (!state.range(0)) tess::ListPictures::Forget();  // every picture decoded again
    game.OpenSetList();
    state.PauseTiming();
    game.CloseSetList();
    state.ResumeTiming();
  }
  state.counters["sets"] = static_cast<double>(tess::GameManager::instance->puzzleSetsInFolder_Arr().size());
}
BENCHMARK(BM_OpenSetListOf50)->Arg(0)->Arg(1)->ArgName("picturesKept")->Unit(benchmark::kMillisecond);

void BM_OpenPuzzleListOf30(benchmark::State& state) {
  Game game(SharedMode());
  game.OpenSetList();
  tess::PuzzleSETSelection_UI::LoadPuzzlesInSet(7);
  game.CloseSetList();
  for (auto _ : state) {
    if (!state.range(0)) tess::ListPictures::Forget();
    tess::PuzzleSelection_UI::Show();
    game.engine.Tick();
    game.ui.Layout();
    game.ui.BuildDrawList();
    state.PauseTiming();
    game.engine.Destroy(tess::PuzzleSelection_UI::instance->gameObject());
    game.engine.Tick();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenPuzzleListOf30)->Arg(0)->Arg(1)->ArgName("picturesKept")->Unit(benchmark::kMillisecond);

// One frame of a finger dragging the set list: the move, the frame's updates, layout and
// the draw list.
void BM_ScrollSetListFrame(benchmark::State& state) {
  Game game(SharedMode());
  game.OpenSetList();
  game.engine.RunSeconds(21);  // the opening scroll is over
  const eng::Rect view = game.ui.ScreenRect(*game.engine.Find("Puzzle SET Selection Panel UI/scrollView"));
  float y = view.y + view.h * 0.8f, step = -6;
  game.ui.PointerDown({view.x + view.w / 2, y});
  game.engine.Tick();
  for (auto _ : state) {
    y += step;
    if (y < view.y + view.h * 0.2f || y > view.y + view.h * 0.8f) step = -step;
    game.ui.PointerMove({view.x + view.w / 2, y});
    game.engine.Tick();
  }
}
BENCHMARK(BM_ScrollSetListFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {
// What the set list's open costs in reading: the 50 set files alone.
void BM_LoadSetFilesOf50(benchmark::State& state) {
  Mode& mode = SharedMode();
  eng::Resources resources(mode.assets);
  for (auto _ : state)
    for (const std::string& name : resources.ListFolder("Easy_Levels/"))
      benchmark::DoNotOptimize(tess::PuzzleContainer::Load(resources, "Easy_Levels/" + name));
}
BENCHMARK(BM_LoadSetFilesOf50)->Unit(benchmark::kMillisecond);
}  // namespace

namespace {
// The frame after a cold open, while the list's remaining pictures decode one a frame, with a
// finger dragging it.
void BM_ScrollSetListFrameWhilePicturesLoad(benchmark::State& state) {
  Game game(SharedMode());
  for (auto _ : state) {
    state.PauseTiming();
    tess::ListPictures::Forget();
    game.OpenSetList();
    const eng::Rect view = game.ui.ScreenRect(*game.engine.Find("Puzzle SET Selection Panel UI/scrollView"));
    const float x = view.x + view.w / 2, y = view.y + view.h * 0.7f;
    game.ui.PointerDown({x, y});
    game.engine.Tick();
    state.ResumeTiming();
    game.ui.PointerMove({x, y - 30});
    game.engine.Tick();
    state.PauseTiming();
    game.ui.PointerUp({x, y - 30});
    game.engine.Tick();
    game.CloseSetList();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ScrollSetListFrameWhilePicturesLoad)->Unit(benchmark::kMicrosecond);
}  // namespace
