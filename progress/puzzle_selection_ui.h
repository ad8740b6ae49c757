// The puzzle list of the current set: locked, open and solved tiles with their prices and
// rewards from the constants, scrolled to the first unsolved puzzle; a tile opens the start
// popup filled with the puzzle's name, difficulty, size, price, reward and picture.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/routine.h"
#include "engine/ui_components.h"
#include "progress/list_pictures.h"
#include "progress/model/start_popup_content.h"
#include "shell/panel.h"

namespace tess {

class Puzzle;
class PuzzleRewards;

class PuzzleSelection_UI : public Panel<PuzzleSelection_UI> {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/Puzzle Selection Panel";
  static inline const std::vector<std::string> kSpokenTitle{"setName", "setName2"};  // the set, or the tutorial's heading

  std::string puzzleTemplate;
  eng::Ref<eng::Text> setName, setName2, puzzleCompletionCountText;
  eng::Ref<eng::Object> gridView;
  std::vector<eng::Ref<eng::Object>> puzzlesRectTransforrmLIST;
  eng::Ref<eng::ScrollRect> scrollRect;
  eng::Ref<eng::Object> contentPanel;

  void Start() override;
  void Update() override;
  void OnBackButtonPressed();
  // Leaves the list for the board: destroyed, nothing opened.
  void OnNextPanel();
  void OnClick_Puzzle();
  static std::string ReturnDifficulty(int diff);
  void SnapTo(eng::Object& target, bool goToEND, float duration);
  eng::Routine waitAndMoveScrollRect(eng::Vec2 finalPos, bool goToEND, float duration);

  // Completes a puzzle record from its constants row: the stars always, the price, reward
  // kinds and amounts where the file leaves them out. Kinds are kept in lower case, so a file's
  // "Coin" pays coins everywhere. False, changing nothing, when no row has the puzzle's size
  // and difficulty.
  static bool FillFromConstants(Puzzle& puzzle, const PuzzleRewards& rewards);
  // Opens the start popup of puzzle `index` of the current set, filled as a tile press
  // fills it. False, opening nothing, when there is no such puzzle or it has no constants row.
  static bool OpenStartPopup(size_t index);
  // Opens the start popup (on the board's side), filled with this, or as it is built when
  // there is nothing to show; the screen flow wires it.
  static inline std::function<void(const StartPopupContent*)> showStartPopup;

  static constexpr int kColumns = 3;
  static constexpr float kGap = 24, kContentPad = 24;
  static void RegisterTemplate(eng::Engine& engine);

 private:
  void FillPuzzlesInGridView();
  // The tile nearest the middle of the view.
  size_t TileInView() const;
  ListPictures::Queue pictures_;
};

}  // namespace tess
