/*
 * Translates between key codes and their script names through one table indexed by the enum's
 * value.
 */
#include "engine/key_code.h"

#include <array>
#include <cctype>
#include <string>

namespace eng {

namespace {
// The order must match KeyCode entry for entry: Tab is 9 and "tab" stands at index 9. A key
// inserted in one place only would shift the names after it.
constexpr std::array<const char*, 63> kNames = {
    "unknown", "up", "down", "left", "right", "space", "return", "escape", "backspace", "tab",
    "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m", "n", "o", "p", "q", "r", "s",
    "t", "u", "v", "w", "x", "y", "z", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
    "f1", "f2", "f3", "f4", "f5", "f6", "f7", "f8", "f9", "f10", "f11", "f12", "ctrl", "shift", "plus", "minus"};
// Bounds both lookups, so a key added after Minus must take its place here.
constexpr int kKeyCount = static_cast<int>(KeyCode::Minus) + 1;
}  // namespace

std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
  std::string lower;
  for (char c : name) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (lower == "enter") lower = "return";
  if (lower == "esc") lower = "escape";
  // Starts at 1 so that the text "unknown" gives nullopt, not KeyCode::Unknown.
  for (int i = 1; i < kKeyCount; ++i)
    if (lower == kNames[static_cast<size_t>(i)]) return static_cast<KeyCode>(i);
  return std::nullopt;
}

const char* KeyName(KeyCode key) {
  int i = static_cast<int>(key);
  return i >= 0 && i < kKeyCount ? kNames[static_cast<size_t>(i)] : "unknown";
}

}  // namespace eng
