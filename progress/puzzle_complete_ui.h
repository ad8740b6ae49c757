// The completion panel: opens over the revealed picture, pays the reward and books the win
// (the puzzle's and the set's marks, the tutorials, the record), offers one ad bonus, and
// leads on to the next screen.
#pragma once
#include <string>
#include <vector>

#include "engine/engine.h"
#include "services/analytics_events.h"
#include "shell/panel.h"

namespace tess {

class Puzzle;

class PuzzleComplete_UI : public Panel<PuzzleComplete_UI> {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/Puzzle Complete Panel";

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

 private:
  // The whole booking of this completion in one store transaction; its events go out once
  // it has committed.
  void BookCompletion();
  void GiveReward(bool adReward);
  void CheckSetSolved();
  const Puzzle* CurrentPuzzle() const;
  std::string PuzzleName() const;
  void Pay(const std::string& kind, int32_t amount);
  // The wallet as the store holds it (after a booking that did not commit).
  void ReloadWallet();

  std::vector<AnalyticsEvents::Event> pendingEvents_;
};

}  // namespace tess
