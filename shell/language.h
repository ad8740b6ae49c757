// A language's name; declared beside the localization records, not read from the file.
#pragma once
#include <string>

namespace tess {

struct Language {
  std::string language_name;
};

}  // namespace tess
