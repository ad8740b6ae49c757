// Keys the game can bind, independent of SDL's key codes, with names the script language uses.
#pragma once
#include <optional>
#include <string_view>

namespace eng {

enum class KeyCode {
  Unknown,
  Up, Down, Left, Right,
  Space, Return, Escape, Backspace, Tab,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Ctrl, Shift,  // either side's
  Plus, Minus,  // the zoom keys: = or + (main row or keypad), - (either)
};

// "up", "escape", "x", "5", "f1"; case-insensitive. Unknown names give nullopt.
std::optional<KeyCode> KeyCodeFromName(std::string_view name);
const char* KeyName(KeyCode key);

}  // namespace eng
