// One tile of the puzzle list: the name, and one of three looks: locked (the gem price),
// open (a question mark and the first reward) or solved (tick, picture, repeat reward).
#pragma once
#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/ui_components.h"

namespace tess {

class PuzzleTemplate : public eng::Behaviour {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/PuzzleTemplate";

  eng::Ref<eng::Text> puzzleNameText;
  eng::Ref<eng::Object> tickImage;
  eng::Ref<eng::Image> puzzleCompleteImage;
  eng::Ref<eng::Object> lockSystem;
  eng::Ref<eng::Object> puzzleReward, unlockCost;
  eng::Ref<eng::Text> unlockCost_text, rewardText;
  eng::Ref<eng::Object> coinImage, gemImage;
  eng::Ref<eng::Object> questionMarkImage;

  static constexpr float kWidth = 300, kHeight = 400;
  static void RegisterTemplate(eng::Engine& engine);
};

}  // namespace tess
