// Tells the screen reader a panel's title when the panel opens, once its own Start has filled
// the title in: the shown texts of the objects with the given names, in the order of the names,
// each the shallowest one of its name in the panel.
#pragma once
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/object.h"

namespace tess {

class SpokenTitle : public eng::Behaviour {
 public:
  std::vector<std::string> names{"title"};

  void Start() override;
  std::string ClassName() const override { return "SpokenTitle"; }

  // The title as it reads now, the texts joined with ", "; "" when none is shown.
  static std::string TitleOf(const eng::Object& root, const std::vector<std::string>& names);
};

}  // namespace tess
