// Reads a script whole, refusing it on any syntax error, into the commands the driver runs.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/script.h"

namespace eng {

class ScriptParser {
 public:
  // On syntax errors returns nullopt and fills `errors` with one
  // "script FILE:LINE: <line>: syntax error: ..." message per bad line.
  static std::optional<Script> Parse(std::string_view text, const std::string& fileName,
                                     std::vector<std::string>& errors);
};

}  // namespace eng
