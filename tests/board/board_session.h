// A game scene with one puzzle set made from rows of 0 and 1, and a sound controller that
// counts the clips it is asked to play.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/cell.h"
#include "board/game_manager.h"
#include "board/grid_system.h"
#include "board/power_ups_ui.h"
#include "board/puzzle_start_popup_ui.h"
#include "engine/engine.h"
#include "engine/memory_store.h"
#include "app/game_registry.h"
#include "progress/main_menu_ui.h"
#include "shell/sound_manager.h"

namespace tess::testing {

class CountingSound : public SoundManager {
 public:
  int fill = 0, cross = 0, complete = 0, hint = 0;
  void Play_hint_Clip() override { ++hint; }
  void Play_Place_BOX_Clip() override { ++fill; }
  void Play_Place_X_Clip() override { ++cross; }
  void Play_RowColumnComplete_Clip() override { ++complete; }
};

inline std::string SetXml(const std::vector<std::string>& rows, int unlockCost = 0) {
  std::string grid = "\n", art = "\n";
  for (auto& r : rows) {
    grid += r + "\n";
    for (size_t i = 0; i < r.size(); ++i) art += "AA ";
    art += "\n";
  }
  return "<set name=\"Test Set\" art=\"WM1\"><puzzleArr><puzzle name=\"Pic\" difficulty=\"1\" unlock_cost=\"" +
         std::to_string(unlockCost) + "\"><grid>" + grid + "</grid><art>" + art + "</art></puzzle></puzzleArr></set>";
}

class BoardSession : public ::testing::Test {
 protected:
  eng::MemoryStore store;
  eng::Engine engine;
  CountingSound* sound = nullptr;

  void SetUp() override {
    engine.SetStore(&store);
    RegisterGame(engine);
    engine.LoadSceneNow("Game");
    sound = engine.CreateRoot("TestSound")->AddComponent<CountingSound>();
    engine.Tick();
    // The scene starts on the main menu; the player leaves it for a puzzle.
    if (MainMenu_UI* menu = MainMenu_UI::instance.Get()) menu->OnBackButtonPressed();
    engine.Tick();
  }
  GameManager& gm() { return *GameManager::instance.Get(); }

  void LoadSet(const std::vector<std::string>& rows, int unlockCost = 0) {
    PuzzleContainer set = PuzzleContainer::FromText(SetXml(rows, unlockCost), "test");
    set.ParsePuzzles();
    gm().puzzleContainer() = std::make_shared<PuzzleContainer>(std::move(set));
  }
  // Builds the board of `rows` through the start popup's Play.
  void Open(const std::vector<std::string>& rows) {
    LoadSet(rows);
    PuzzleStartPopup_UI::OpenFor(0)->OnClick_PLAY_Button();
    engine.RunFrames(2);
  }
  // Boards larger than 5 x 5 open under the power-up panel; the player closes it to play.
  void ClosePowerUps() {
    if (PowerUps_UI* panel = PowerUps_UI::instance.Get()) panel->OnBackButtonPressed();
    engine.RunSeconds(0.4);
  }
  Cell& At(int r, int c) { return *gm().CellAt(r, c); }
  eng::Object& RowStrip(int r) { return *GridSystem::instance->leftHints_Holder.at(r).Get(); }
  eng::Object& ColumnStrip(int c) { return *GridSystem::instance->topHints_Holder.at(c).Get(); }
  static std::string Clues(eng::Object& strip) {
    std::string out;
    for (auto& label : strip.GetChild(1)->Children())
      out += (out.empty() ? "" : " ") + label->GetComponent<eng::Text>()->text;
    return out;
  }
  static bool Struck(eng::Object& strip) {
    for (auto& label : strip.GetChild(1)->Children())
      if (!label->GetChild(0)->activeSelf()) return false;
    return true;
  }
  static bool Greyed(eng::Object& strip) { return strip.GetChild(0)->activeSelf(); }
  void Fill(int r, int c) { At(r, c).SetDisplayImageForTest("blue"); }
  void Mark(int r, int c, char how) {
    At(r, c).SetDisplayImageForTest(how == 'B' ? "blue" : how == 'X' ? "cross" : how == 'R' ? "red" : "white");
  }
};

}  // namespace tess::testing
