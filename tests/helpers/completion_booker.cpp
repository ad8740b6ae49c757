// Books puzzle completions through the completion panel, one after another, and prints "SET
// PUZZLE" once each booking has returned; the kill test stops it at random moments and checks
// that the store and the record hold whole bookings only.
// Sets are generated: set K is "Set K" with three 5 x 5 puzzles; puzzle P of set K pays
// 1 + 3K + P coins on its first completion and 3 stars on every one. Each start books, in
// order, the puzzles not yet complete.
// usage: completion_booker STORE DATA_DIR
#include <cstdio>
#include <memory>
#include <string>

#include "app/game_registry.h"
#include "board/game_manager.h"
#include "engine/audio.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/sqlite_store.h"
#include "progress/main_menu_ui.h"
#include "progress/keys/progress_keys.h"
#include "progress/puzzle_complete_ui.h"

namespace {

constexpr int kSets = 2000, kPuzzlesPerSet = 3;

std::string SetXml(int k) {
  std::string xml = "<set name=\"Set " + std::to_string(k) + "\" art=\"WM1\"><puzzleArr>";
  for (int p = 0; p < kPuzzlesPerSet; ++p)
    xml += "<puzzle name=\"P" + std::to_string(p) + "\" difficulty=\"1\" first_reward=\"coin\" first_amount=\"" +
           std::to_string(1 + 3 * k + p) +
           "\" second_reward=\"gem\" second_amount=\"1\"><grid>\n10000\n00000\n00000\n00000\n00000\n</grid><art>\n"
           "AA AA AA AA AA\nAA AA AA AA AA\nAA AA AA AA AA\nAA AA AA AA AA\nAA AA AA AA AA\n</art></puzzle>";
  return xml + "</puzzleArr></set>";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: completion_booker STORE DATA_DIR\n");
    return 2;
  }
  eng::Log::SetEchoLevel(eng::Log::Level::Error);
  auto store = eng::SqliteStore::Open(argv[1]);
  if (!store) return 3;
  eng::Engine engine;
  engine.SetStore(store.get());
  eng::Audio::Install(engine, eng::Audio::Backend::Silent);  // no sound device to open at each start
  engine.SetDataDirectory(argv[2]);
  tess::RegisterGame(engine);
  engine.LoadSceneNow("Game");
  engine.Tick();
  if (tess::MainMenu_UI* menu = tess::MainMenu_UI::instance.Get()) menu->OnBackButtonPressed();
  engine.Tick();
  tess::GameManager* gm = tess::GameManager::instance.Get();
  if (!gm) return 4;
  for (int k = 0; k < kSets; ++k) {
    auto set = std::make_shared<tess::PuzzleContainer>(tess::PuzzleContainer::FromText(SetXml(k), "booker"));
    set->ParsePuzzles();
    for (auto& puzzle : set->puzzleArr) puzzle.stars_to_be_rewarded_on_completion = 3;
    gm->puzzleContainer() = set;
    for (int p = 0; p < kPuzzlesPerSet; ++p) {
      const std::string name = set->puzzleArr[static_cast<size_t>(p)].name;
      if (store->GetInt(tess::ProgressKeys::IsComplete(set->name, name), 0) != 0) continue;
      gm->currentPuzzleIndex() = p;
      gm->puzzleName = name;
      tess::PuzzleComplete_UI* panel = tess::PuzzleComplete_UI::Show();
      panel->puzzleNameText->text = name;
      engine.Tick();  // the panel starts: the booking
      std::printf("%d %d\n", k, p);
      std::fflush(stdout);
      engine.Destroy(panel->gameObject());
      engine.Tick();
    }
  }
  return 0;
}
