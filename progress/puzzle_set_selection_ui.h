// The set list of the chosen mode: every set file of the mode's folder as a tile with its name,
// count of solved puzzles, tick and icon, scrolled to the first unsolved set, with the one-time
// mode-complete message. In tutorial mode it opens the first set at once.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine.h"
#include "engine/routine.h"
#include "engine/ui_components.h"
#include "progress/list_pictures.h"
#include "shell/panel.h"

namespace tess {

class PuzzleSETSelection_UI : public Panel<PuzzleSETSelection_UI> {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/Puzzle SET Selection Panel UI";
  static inline const std::vector<std::string> kSpokenTitle{"puzzleTypeText"};
  static constexpr const char* kUnlockAnimPath = "Prefabs/SetUnlockAnim";

  std::string path;
  std::string puzzleSetTemplate;
  eng::Ref<eng::Text> puzzleTypeText, setSolvedCount;
  eng::Ref<eng::Object> gridView;
  std::string unlockAnimation_PF = kUnlockAnimPath;
  eng::Ref<eng::Object> setCompletePanel;
  eng::Ref<eng::Text> headingTxt, dataTxt;
  std::vector<eng::Ref<eng::Object>> setsList;
  eng::Ref<eng::Object> positionForUnlockAnim;
  std::vector<std::string> res;
  eng::Ref<eng::ScrollRect> scrollRect;
  eng::Ref<eng::Object> contentPanel;

  void Start() override;
  void Update() override;
  void OnBackButtonPressed();
  void OnNextPanel();
  void ShowPuzzlesPanel(bool isTutorial);
  void LoadAllPuzzleSetsInSelectedMode();
  int GetCompletedPuzzlesCount(int indexOfpuzzleSet) const;
  // The digits of `s` before its first "_" ("10_Set2" -> 10), or -10000 when there are none.
  static int ExtractNumber(std::string_view s);
  void SnapTo(eng::Object& target, bool goToEND, float duration);
  eng::Routine waitAndMoveScrollRect(eng::Vec2 finalPos, bool goToEND, float duration);
  eng::Routine waitAndUnlockSET(float durationToWait);
  // Makes set `indexOfPuzzle` of the loaded sets current and parses its puzzles. Throws
  // std::out_of_range, before anything changes, for an index outside the list.
  static void LoadPuzzlesInSet(int indexOfPuzzle);
  // Hides the mode-complete message (its OK button).
  void OnClick_CloseSetCompletePanel();

  // Vertical place of tile i in the content, in canvas units.
  static constexpr float kTileHeight = 220, kTileGap = 24, kContentPad = 24;
  static void RegisterTemplate(eng::Engine& engine);

 private:
  // The tile nearest the middle of the view.
  size_t TileInView() const;
  ListPictures::Queue pictures_;
};

}  // namespace tess
