// The completion panel: opens over the revealed picture, pays the reward and books the win
// (the puzzle's and the set's marks, the tutorials, the record), offers one ad bonus, and
// leads on to the next screen.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "progress/model/completion_booking.h"
#include "shell/panel.h"

namespace tess {

class PuzzleComplete_UI : public Panel<PuzzleComplete_UI> {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/Puzzle Complete Panel";
  static inline const std::vector<std::string> kSpokenTitle{"heading", "puzzleNameText"};

  eng::Ref<eng::Text> puzzleNameText;
  eng::Ref<eng::Object> coinIcon, gemIcon;
  eng::Ref<eng::Text> coinText, gemText, starsText;
  eng::Ref<eng::Button> rewardAdButton;
  bool shouldPlayUnlockSetAnimation = false;
  bool isDoubleRewardGranted = false;
  eng::Ref<eng::Animator> anim;

  static eng::Object* PanelParent() { return GameManagerMainCanvas(); }
  void Start() override;
  void Update() override;
  void OnBackButtonPressed();
  void ShowRewardAd();
  void GrantRewardedAd(int multiplayer);
  void OnClick_CONTINUE_Btn();
  static void RegisterTemplate(eng::Engine& engine);
  // The booking of the puzzle just solved, as the session knows it (its set, the puzzle's name
  // and rewards, the tutorial); none without a current puzzle. The screen flow wires it.
  static inline std::function<std::optional<CompletionBooking>()> currentBooking;
  // The board under the panel: its banner and hint notes hide when the panel opens; Continue
  // leaves the board, and ends the tutorial's guide when a tutorial puzzle was solved.
  static inline std::function<void()> hideBoardNotes, leaveBoard, endTutorialGuide;

 private:
  // The whole booking of this completion in one store transaction; its events go out once
  // it has committed.
  void BookCompletion();
  void GiveReward(bool adReward);
  // The icon and the "x" amount of what was paid.
  void ShowPaid(const CompletionBooking::Reward& paid);

  std::optional<CompletionBooking> booking_;
};

}  // namespace tess
