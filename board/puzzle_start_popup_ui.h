// The start popup of one puzzle: its price and reward, and Play, which builds the board.
#pragma once
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/routine.h"
#include "engine/ui_components.h"
#include "progress/model/start_popup_content.h"
#include "shell/panel.h"

namespace tess {

class GridSystem;

class PuzzleStartPopup_UI : public Panel<PuzzleStartPopup_UI> {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/Puzzle Start Popup UI";
  static inline const std::vector<std::string> kSpokenTitle{"puzzleName_text"};

  int puzzleSize = 5;
  eng::Ref<eng::Text> puzzleName_text, difficulty_text, puzzleSize_text, unlock_text, reward_text;
  eng::Ref<eng::Button> playButton;
  int gemsToDeduct = 0;
  eng::Ref<eng::Object> heartImage_reward, coinImage_reward, lockImage, puzzleIcon;
  eng::Ref<eng::Button> play_Goto_STORE_Btn;
  eng::Ref<eng::Object> notEnoughGemsText;
  // An unfinished board of this puzzle is kept: Play resumes it, Start over begins afresh.
  eng::Ref<eng::Object> inProgressText;
  eng::Ref<eng::Button> startOverButton;
  std::vector<std::string> hint_HorizontalText_PF;  // row label templates, element n/5 - 1
  std::vector<std::string> hint_VerticalText_PF;    // column label templates

  void Start() override;
  void Update() override;
  void OnBackButtonPressed();
  void OnClick_PLAY_Button();
  eng::Routine waitAndOnClick_PLAY_Button();
  void SetGridSize();
  // Gives the built board of side n its clue type and margins for the stored clue size (see
  // BoardTemplate::FitToClues); large clues its whole view cannot hold open it zoomed in.
  static void FitClues(eng::Engine& engine, GridSystem& grid, int n);
  void OnClick_Goto_Shop_Store();
  void OnClick_StartOver_Button();

  static void RegisterTemplate(eng::Engine& engine);

  // Opens the popup for puzzle `index` of the current set, filled as the puzzle list fills
  // it. Null when there is no such puzzle.
  static PuzzleStartPopup_UI* OpenFor(size_t index);
  // Opens the popup showing `content`; as built when there is none.
  static PuzzleStartPopup_UI* ShowWith(const StartPopupContent* content);
  // Development start (--open-puzzle FOLDER/SET PUZZLE): loads the set resource, makes it the
  // current set and opens the popup of the named puzzle. False, with a log line, on failure.
  static bool OpenPuzzle(const std::string& setResource, const std::string& puzzleName);

 private:
  std::string PuzzleNameText() const;
  bool boardReady_ = false;  // the Play routine built the board and closes the popup
};

}  // namespace tess
