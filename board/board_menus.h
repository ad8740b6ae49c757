// The menus as the board reaches them. The menus sit beside the board (neither includes the
// other), so the board opens them and asks about them through these hooks; the screen flow in
// app/ wires them when the scene is built.
#pragma once
#include <cstddef>
#include <functional>
#include <string>

namespace tess {

struct BoardMenus {
  static inline std::function<void()> showMainMenu;
  // Whether the main menu, the set list or the puzzle list is open.
  static inline std::function<bool()> anyOpen;
  // The puzzle list gives way to the board that was started from it.
  static inline std::function<void()> puzzleListGivesWay;
  // A puzzle opened without the menus: the main menu closes and the set list gives way.
  static inline std::function<void()> menusGiveWay;
  // Opens the start popup of puzzle `index` of the current set as the puzzle list opens it;
  // false when it does not open.
  static inline std::function<bool(size_t index)> openStartPopup;
  // The completion panel over the revealed picture, named for the puzzle.
  static inline std::function<void(const std::string& puzzleName)> showCompletion;

  static void ShowMainMenu() {
    if (showMainMenu) showMainMenu();
  }
};

}  // namespace tess
