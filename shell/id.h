// One keyed text of the localization file: its tag and its value.
#pragma once
#include <string>

namespace tess {

struct ID {
  std::string key;  // the `tag` attribute
  std::string value;
};

}  // namespace tess
