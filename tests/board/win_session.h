// A game scene with a data directory of its own and a recording analytics sink, and boards
// made from rows of 0 and 1 with a colour code per cell, solved by filling their picture cells.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/cell.h"
#include "board/game_manager.h"
#include "board/puzzle_start_popup_ui.h"
#include "engine/engine.h"
#include "engine/memory_store.h"
#include "platform/analytics_sink.h"
#include "app/game_registry.h"
#include "progress/main_menu_ui.h"
#include "tests/helpers/temp_dir.h"

namespace tess::testing {

struct WinPuzzle {
  std::string name;
  std::vector<std::string> rows;  // 0 and 1
  std::vector<std::string> art;   // one line of codes per row, "AA AE ..."; empty: "AA" everywhere
  std::string extra;              // more attributes of the puzzle element
};

inline std::string WinSetXml(const std::string& setName, const std::string& style, const std::vector<WinPuzzle>& puzzles) {
  std::string xml = "<set name=\"" + setName + "\" art=\"" + style + "\"><puzzleArr>";
  for (const WinPuzzle& p : puzzles) {
    std::string grid = "\n", art = "\n";
    for (size_t r = 0; r < p.rows.size(); ++r) {
      grid += p.rows[r] + "\n";
      if (r < p.art.size()) {
        art += p.art[r] + "\n";
      } else {
        for (size_t c = 0; c < p.rows[r].size(); ++c) art += "AA ";
        art += "\n";
      }
    }
    xml += "<puzzle name=\"" + p.name + "\" difficulty=\"1\" " + p.extra + "><grid>" + grid + "</grid><art>" + art +
           "</art></puzzle>";
  }
  return xml + "</puzzleArr></set>";
}

class WinSession : public ::testing::Test {
 protected:
  TempDir dir;
  eng::MemoryStore store;
  eng::Engine engine;
  plat::RecordingAnalyticsSink* events = nullptr;

  void SetUp() override {
    eng::Log::SetEchoLevel(eng::Log::Level::Error);
    engine.SetStore(&store);
    engine.SetDataDirectory(dir.path());
    events = &engine.AddService(std::make_unique<plat::RecordingAnalyticsSink>());
    RegisterGame(engine);
    engine.LoadSceneNow("Game");
    engine.Tick();
    if (MainMenu_UI* menu = MainMenu_UI::instance.Get()) menu->OnBackButtonPressed();
    engine.Tick();
  }
  GameManager& gm() { return *GameManager::instance.Get(); }

  void LoadSet(const std::string& setName, const std::string& style, const std::vector<WinPuzzle>& puzzles) {
    PuzzleContainer set = PuzzleContainer::FromText(WinSetXml(setName, style, puzzles), "test");
    set.ParsePuzzles();
    gm().puzzleContainer() = std::make_shared<PuzzleContainer>(std::move(set));
  }
  // Builds puzzle `index` of the loaded set through the start popup's Play.
  void Play(size_t index) {
    PuzzleStartPopup_UI::OpenFor(index)->OnClick_PLAY_Button();
    engine.RunFrames(2);
  }
  // Fills every picture cell of the open board; the last fill wins.
  void Solve() {
    const int n = gm().currPuzzleSize;
    for (int r = 0; r < n; ++r)
      for (int c = 0; c < n; ++c)
        if (gm().CellAt(r, c)->cellValue == 1) gm().CellAt(r, c)->SetDisplayImageForTest("blue");
  }
  // Runs the reveal and the capture to their end.
  void FinishReveal() { engine.RunSeconds(2.0); }
};

}  // namespace tess::testing
