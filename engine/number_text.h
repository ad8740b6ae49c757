// Numbers read from text that a person wrote (scripts, logs): the whole text or nothing.
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace eng {

// A finite decimal number, with an optional leading '+'; no spaces, nothing after it.
std::optional<double> ParseNumber(std::string_view s);

}  // namespace eng
