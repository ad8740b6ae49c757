// The localization file: its language, tips, keyed texts and credits.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "shell/credits.h"
#include "shell/id.h"
#include "shell/tips_container.h"

namespace tess {

struct LocalizationData {
  std::string language;
  Tips_Container tips_container;
  std::vector<ID> ids;
  std::vector<Credits> credits;

  // Throws ContentError naming the file, the line and the field when the text is not a
  // well-formed LocalizationData document.
  static LocalizationData FromText(std::string_view text, const std::string& resource);
};

}  // namespace tess
