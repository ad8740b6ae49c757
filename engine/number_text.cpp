#include "engine/number_text.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace eng {

std::optional<double> ParseNumber(std::string_view s) {
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty()) return std::nullopt;
  double v = 0;
#if defined(__EMSCRIPTEN__)
  // emscripten's C++ library has no floating-point from_chars; strtod reads the same decimal
  // numbers in the C locale, which the page never changes.
  // strtod also takes spaces, a second sign and hexadecimal; from_chars takes none of them.
  auto digitOrPoint = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) || c == '.'; };
  std::string_view body = s.front() == '-' ? s.substr(1) : s;
  if (body.empty() || !digitOrPoint(body.front()) || body.find_first_of("xX") != std::string_view::npos)
    return std::nullopt;
  std::string text(s);
  char* end = nullptr;
  v = std::strtod(text.c_str(), &end);
  if (end != text.c_str() + text.size() || !std::isfinite(v)) return std::nullopt;
#else
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
#endif
  return v;
}

}  // namespace eng
