// What the start popup of one puzzle shows, as the puzzle list works it out: the popup sits on
// the board's side, beside the lists, and is handed this instead of being reached into.
#pragma once
#include <string>

#include "engine/sprite.h"

namespace tess {

struct StartPopupContent {
  std::string puzzleName, difficultyText, sizeText, unlockText, rewardText;
  bool coinReward = false;  // the reward's icon: the coin, else the gem
  bool complete = false;    // solved before: the icon shows the stored picture, when there is one
  eng::SpritePtr picture;
  bool open = false;  // unlocked or free: no price line, no padlock
  int gemsToDeduct = 0;
  int puzzleSize = 5;
};

}  // namespace tess
