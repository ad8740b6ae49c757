// The main menu. Until the mode buttons and the set and puzzle lists exist, it lists every
// shipped puzzle as a tile that opens the puzzle's start popup, so the game can be played.
#pragma once
#include <string>
#include <vector>

#include "engine/engine.h"
#include "shell/panel.h"

namespace tess {

class MainMenu_UI : public Panel<MainMenu_UI> {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/MainMenu_UI";
  void OnBackButtonPressed();
  // Closes the menu and opens the start popup of tile `index`.
  void OnClick_Puzzle(size_t index);
  static void RegisterTemplate(eng::Engine& engine);

  struct Entry {
    std::string setResource;  // "Easy_Levels/01_First_Steps"
    std::string puzzle;
    std::string caption;      // "Easy · 5 × 5"
  };
  // The puzzles of every mode folder, in folder and file order; sets that fail to load and
  // puzzles that fail to parse are logged and left out.
  static std::vector<Entry> ListPuzzles(const eng::Resources& resources);

 private:
  std::vector<Entry> entries_;
};

}  // namespace tess
