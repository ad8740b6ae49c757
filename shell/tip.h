// One tip of the localization file.
#pragma once
#include <string>

namespace tess {

struct Tip {
  std::string description;
};

}  // namespace tess
