// An open 25 x 25 board on a 540 x 960 screen, power-up panel closed and laid out: the
// fixture of the benchmarks that measure a frame on the board.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/ui_system.h"
#include "tests/board/board_session.h"

namespace tess::bench {

// Makes a 25 x 25 puzzle the session's current set: a cell is filled where (row + column) is a
// multiple of `period`, so every line has clues.
inline void LoadPatternPuzzle(int period) {
  std::vector<std::string> rows(25);
  for (int r = 0; r < 25; ++r)
    for (int c = 0; c < 25; ++c) rows[static_cast<size_t>(r)] += ((r + c) % period == 0) ? '1' : '0';
  PuzzleContainer set = PuzzleContainer::FromText(tess::testing::SetXml(rows), "bench");
  set.ParsePuzzles();
  GameManager::instance->puzzleContainer() = std::make_shared<PuzzleContainer>(std::move(set));
}

struct OpenBoard {
  eng::MemoryStore store;
  eng::Engine engine;
  eng::UiSystem& ui;
  OpenBoard() : ui(eng::UiSystem::Install(engine)) {
    eng::Log::SetEchoLevel(eng::Log::Level::Error);
    engine.SetStore(&store);
    engine.screen().width = 540;
    engine.screen().height = 960;
    RegisterGame(engine);
    engine.LoadSceneNow("Game");
    engine.Tick();
    LoadPatternPuzzle(3);
    PuzzleStartPopup_UI::OpenFor(0)->OnClick_PLAY_Button();
    engine.RunFrames(10);
    if (PowerUps_UI* p = PowerUps_UI::instance.Get()) p->OnBackButtonPressed();
    engine.RunFrames(30);
    ui.Layout();
  }
  eng::Vec2 Centre(int r, int c) { return ui.ScreenRect(*GameManager::instance->CellAt(r, c)->gameObject()).Center(); }
};

}  // namespace tess::bench
