// Every key the game keeps in the key-value store, in one place: the fixed names, and the
// builders of the keys composed from content names (set S, puzzle P, mode word M). Nothing
// else in the game spells a key out.
#pragma once
#include <string>

namespace tess {

struct ProgressKeys {
  // Wallet.
  static constexpr const char* isGameStartedFirstTime = "isGameStartedFirstTime";
  static constexpr const char* stars_InGame = "stars_InGame";
  static constexpr const char* coins_InGame = "coins_InGame";
  static constexpr const char* gems_InGame = "gems_InGame";
  // Gem refill.
  static constexpr const char* LastTimeCollected = "LastTimeCollected";  // seconds, 64-bit as text (int before)
  // The latest wall-clock time seen, milliseconds since 1970 as text.
  static constexpr const char* WallClockSeen = "WallClockSeen";
  static constexpr const char* gemTimer_NotificationId = "gemTimer_NotificationId";
  // Daily rewards.
  static constexpr const char* last_btn_index = "last_btn_index";
  static constexpr const char* LastPlayClick = "LastPlayClick";
  static constexpr const char* notification_id = "notification_id";
  // Come-back reminder, ads, controls and sound.
  static constexpr const char* Notification_Daily_Local = "Notification_Daily_Local";
  static constexpr const char* IsAdsRemoved = "IsAdsRemoved";
  static constexpr const char* controls = "controls";
  static constexpr const char* lineLockedDrags = "lineLockedDrags";  // 1 = a drag keeps to its first line
  static constexpr const char* dragCounter = "dragCounter";  // 1 = a stroke's length shows by the finger
  static constexpr const char* autoCrossLines = "autoCrossLines";  // 1 = a finished line's empty cells are crossed
  static constexpr const char* strikeSettledNumbers = "strikeSettledNumbers";  // 1 = each finished number is struck
  static constexpr const char* music_status = "music_status";
  // Comfort: 1 = on / left / large; absent or 0 = the first look.
  static constexpr const char* reduceMotion = "reduceMotion";
  static constexpr const char* controlsOnLeft = "controlsOnLeft";
  static constexpr const char* showMistakes = "showMistakes";  // a wrong fill is marked
  static constexpr const char* colourBlindPalette = "colourBlindPalette";  // strikes blue, danger orange
  static constexpr const char* largeClues = "largeClues";
  static constexpr const char* theme = "theme";  // 0 or absent = Light, 1 = Dark, 2 = as the system
  static constexpr const char* sfx_status = "sfx_status";
  // Tutorials and modes.
  static constexpr const char* tutorial_1_solved = "tutorial_1_solved";
  static constexpr const char* tutorial_2_solved = "tutorial_2_solved";
  static constexpr const char* hasPlayed_modes_unlock_anims = "hasPlayed_modes_unlock_anims";
  static constexpr const char* is_easy_mode_unlocked = "is_easy_mode_unlocked";
  static constexpr const char* is_medium_mode_unlocked = "is_medium_mode_unlocked";
  static constexpr const char* is_hard_mode_unlocked = "is_hard_mode_unlocked";
  static constexpr const char* path_of_difficulty = "path_of_difficulty";
  static constexpr const char* Tutorial_isContainerSolved_Displayed = "Tutorial_isContainerSolved_Displayed";
  static constexpr const char* Easy_isContainerSolved_Displayed = "Easy_isContainerSolved_Displayed";
  static constexpr const char* Medium_isContainerSolved_Displayed = "Medium_isContainerSolved_Displayed";
  static constexpr const char* Hard_isContainerSolved_Displayed = "Hard_isContainerSolved_Displayed";

  // Composed keys. Names go in exactly as the set files write them: no escaping, so
  // distinct (set, puzzle) pairs can meet in one key ("A_B" + "C" and "A" + "B_C").
  static std::string IsComplete(const std::string& set, const std::string& puzzle);
  static std::string IsUnlocked(const std::string& set, const std::string& puzzle);
  // The marks of an unfinished board of the puzzle, kept as the player makes them; "" = none.
  static std::string KeptBoard(const std::string& set, const std::string& puzzle);
  // Its undo and redo history.
  static std::string KeptBoardHistory(const std::string& set, const std::string& puzzle);
  static std::string IsSetSolved(const std::string& set);
  static std::string HasPlayedUnlockAnim(const std::string& set);
  static std::string IsSavedInFile(const std::string& mode, const std::string& set,
                                   const std::string& puzzle);
  // The mode word M of a stored "path_of_difficulty": "Tutorial" when the folder contains
  // "Tutorial", else "Easy", else "Medium" when it contains those, else "Hard".
  static std::string ModeWord(const std::string& pathOfDifficulty);
  // The mode-complete message flag of a mode word ("Easy" -> "Easy_isContainerSolved_Displayed").
  static std::string ContainerSolvedDisplayed(const std::string& mode);
};

}  // namespace tess
