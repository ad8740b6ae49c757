// One line of the credits in the localization file.
#pragma once
#include <string>

namespace tess {

struct Credits {
  std::string title;
  std::string name;
};

}  // namespace tess
