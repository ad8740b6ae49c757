// The tips of the localization file under their title.
#pragma once
#include <string>
#include <vector>

#include "shell/tip.h"

namespace tess {

struct Tips_Container {
  std::string tips_title;
  std::vector<Tip> tips;
};

}  // namespace tess
