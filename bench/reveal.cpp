// The win on a 25 x 25 board: the reveal's work in one frame (painting its longest diagonal,
// 25 cells on the board and in the picture grid), and the picture store's capture, PNG encode
// and atomic write of one 256 x 256 picture.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/game_registry.h"
#include "board/game_manager.h"
#include "board/puzzle_screenshot.h"
#include "board/puzzle_start_popup_ui.h"
#include "content/art_codes.h"
#include "engine/engine.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/memory_store.h"
#include "progress/main_menu_ui.h"

namespace {

namespace fs = std::filesystem;

// A 25 x 25 puzzle of one filled cell whose art uses every colour code in turn.
std::string BigSet() {
  std::string grid = "\n", art = "\n";
  for (int r = 0; r < 25; ++r) {
    for (int c = 0; c < 25; ++c) {
      grid += (r == 0 && c == 0) ? '1' : '0';
      // The index r * 25 + c runs from 0 to 624 and wraps at kArtCodeCount. Codes are separated by
      // spaces, while the grid's digits run together.
      art += tess::ArtCodes::CodeOf((r * 25 + c) % tess::kArtCodeCount) + " ";
    }
    grid += "\n";
    art += "\n";
  }
  return "<set name=\"Bench\" art=\"WM6\"><puzzleArr><puzzle name=\"Big\" difficulty=\"1\"><grid>" + grid +
         "</grid><art>" + art + "</art></puzzle></puzzleArr></set>";
}

// A game scene with the 25 x 25 board built, in a data directory of its own.
struct WonBoard {
  // Empty when no folder could be made; the destructor then removes nothing.
  std::string dir;
  eng::MemoryStore store;
  // Declared after store, so it is destroyed first: the engine is given a pointer to the store,
  // which has to outlive it.
  eng::Engine engine;
  WonBoard() {
    std::string tmpl = (fs::temp_directory_path() / "tess-bench-XXXXXX").string();
    // mkdtemp replaces the X's in tmpl itself, so on success tmpl is the new folder's name.
    dir = ::mkdtemp(tmpl.data()) ? tmpl : std::string();
    eng::Log::SetEchoLevel(eng::Log::Level::Error);
    engine.SetStore(&store);
    engine.SetDataDirectory(dir);
    tess::RegisterGame(engine);
    engine.LoadSceneNow("Game");
    engine.Tick();
    if (auto* menu = tess::MainMenu_UI::instance.Get()) menu->OnBackButtonPressed();
    engine.Tick();
    tess::GameManager& gm = *tess::GameManager::instance.Get();
    auto set = std::make_shared<tess::PuzzleContainer>(tess::PuzzleContainer::FromText(BigSet(), "bench"));
    set->ParsePuzzles();
    // The set has to be current before the popup opens, since OpenFor takes just an index: 0 is
    // the one puzzle of BigSet.
    gm.puzzleContainer() = set;
    if (auto* popup = tess::PuzzleStartPopup_UI::OpenFor(0)) popup->OnClick_PLAY_Button();
    engine.RunFrames(3);
  }
  ~WonBoard() {
    // With an error_code a failed delete is reported instead of thrown, which in a destructor
    // would end the process.
    std::error_code ec;
    if (!dir.empty()) fs::remove_all(dir, ec);
  }
};

void BM_RevealLongestDiagonal25(benchmark::State& state) {
  WonBoard board;
  tess::GameManager& gm = *tess::GameManager::instance.Get();
  const auto order = tess::GameManager::RevealOrder(25);
  // A 25 x 25 board has 49 diagonals, so index 24 is the middle one, with 25 cells. The reference
  // points into order, which therefore has to stay a named local.
  const std::vector<int>& longest = order.at(24);
  // An error set before the loop makes it run no passes, so nothing is painted on a board of
  // another size.
  if (gm.currPuzzleSize != 25) state.SkipWithError("the board was not built");
  // One pass is 25 calls, so the reported time is for the diagonal, not for a cell. Later passes
  // repaint the same cells.
  for (auto _ : state)
    for (int i : longest) gm.ChangeImageAtIndex(i);
  state.SetLabel("25 cells, board and picture grid");
}
BENCHMARK(BM_RevealLongestDiagonal25)->Unit(benchmark::kMicrosecond);

void BM_CaptureEncodeWrite25(benchmark::State& state) {
  WonBoard board;
  tess::GameManager& gm = *tess::GameManager::instance.Get();
  // Painted before timing starts, so the loop captures the revealed picture without paying for the
  // reveal.
  for (auto& diagonal : tess::GameManager::RevealOrder(25))
    for (int i : diagonal) gm.ChangeImageAtIndex(i);
  tess::PuzzleScreenshot& pictures = *tess::PuzzleScreenshot::instance.Get();
  const std::string path = tess::PuzzleScreenshot::PicturePath("Bench_Big");
  eng::files::CreateDirectories(tess::PuzzleScreenshot::PictureDirectory());
  for (auto _ : state) {
    auto bytes = pictures.GetTextureFromRenderTextureAndSaveAsPng();
    if (!bytes || !eng::files::WriteFileAtomic(path, *bytes)) state.SkipWithError("no picture written");
  }
  state.SetLabel("256 x 256 RGB, fsync and rename");
}
BENCHMARK(BM_CaptureEncodeWrite25)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// The capture step alone, to tell its share of BM_CaptureEncodeWrite25 from the encoding and the
// write.
void BM_CaptureOnly25(benchmark::State& state) {
  WonBoard board;
  tess::GameManager& gm = *tess::GameManager::instance.Get();
  for (auto& diagonal : tess::GameManager::RevealOrder(25))
    for (int i : diagonal) gm.ChangeImageAtIndex(i);
  tess::PuzzleScreenshot& pictures = *tess::PuzzleScreenshot::instance.Get();
  auto* camera = pictures.cam->GetComponent<eng::Camera>();
  for (auto _ : state) benchmark::DoNotOptimize(pictures.toTexture2D(*camera));
}
BENCHMARK(BM_CaptureOnly25)->Unit(benchmark::kMillisecond);

void BM_EncodeOnly(benchmark::State& state) {
  eng::png::Image image{256, 256, 3, std::vector<uint8_t>(256 * 256 * 3)};
  // The low byte of i * 7 repeats every 256 bytes; i >> 9 changes the pattern every 512. For i =
  // 1000 it is 7000 ^ 1 = 7001, stored as 89.
  for (size_t i = 0; i < image.pixels.size(); ++i) image.pixels[i] = static_cast<uint8_t>((i * 7) ^ (i >> 9));
  for (auto _ : state) benchmark::DoNotOptimize(eng::png::Encode(image));
}
BENCHMARK(BM_EncodeOnly)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

void BM_AtomicWriteOnly(benchmark::State& state) {
  std::string tmpl = (fs::temp_directory_path() / "tess-bench-XXXXXX").string();
  const std::string dir = ::mkdtemp(tmpl.data()) ? tmpl : std::string();
  const std::string bytes(30000, 'x');
  for (auto _ : state) eng::files::WriteFileAtomic(dir + "/p.png", bytes);
  std::error_code ec;
  fs::remove_all(dir, ec);
}
BENCHMARK(BM_AtomicWriteOnly)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// Encodes a real board picture, captured once before timing, where BM_EncodeOnly uses a computed
// pattern of 256 x 256.
void BM_EncodeCaptured25(benchmark::State& state) {
  WonBoard board;
  tess::GameManager& gm = *tess::GameManager::instance.Get();
  for (auto& diagonal : tess::GameManager::RevealOrder(25))
    for (int i : diagonal) gm.ChangeImageAtIndex(i);
  tess::PuzzleScreenshot& pictures = *tess::PuzzleScreenshot::instance.Get();
  const eng::png::Image picture = pictures.toTexture2D(*pictures.cam->GetComponent<eng::Camera>());
  for (auto _ : state) benchmark::DoNotOptimize(eng::png::Encode(picture));
}
BENCHMARK(BM_EncodeCaptured25)->Unit(benchmark::kMillisecond);

}  // namespace
