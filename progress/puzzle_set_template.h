// One tile of the set list: the set's icon, name and count, the tick and the solved marker
// (the tile's fourth child), and a locked look the set list never shows.
#pragma once
#include <string>

#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/ui_components.h"

namespace tess {

class PuzzleSetTemplate : public eng::Behaviour {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/PuzzleSetTemplate";

  eng::Ref<eng::Image> puzzleSetIcon;
  eng::Ref<eng::Object> tickImage;
  eng::Ref<eng::Object> unlockedState, lockedState;
  eng::Ref<eng::Text> titleText2, unlockStats, titleText1, unlockDescription;

  // Child index of the solved marker.
  static constexpr size_t kSolvedMarkerChild = 3;
  eng::Object* SolvedMarker() const;

  void SetUnlockedStats(const std::string& title, const std::string& unlock_Stats);
  void SetLockedStats(const std::string& title, const std::string& unlock_desc);

  static void RegisterTemplate(eng::Engine& engine);
};

}  // namespace tess
