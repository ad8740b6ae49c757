/*
 * Joins content names and fixed suffixes with underscores into store keys. Values are found again
 * only under the identical string, so changing a suffix, even its case ("_IsComplete" but
 * "_isUnlocked"), loses sight of what was stored before.
 */
#include "progress/keys/progress_keys.h"

namespace tess {

std::string ProgressKeys::IsComplete(const std::string& set, const std::string& puzzle) {
  return set + "_" + puzzle + "_IsComplete";
}
std::string ProgressKeys::KeptBoard(const std::string& set, const std::string& puzzle) {
  return set + "_" + puzzle + "_KeptBoard";
}
// Extends the board's own key: "Animals" and "Cat" give "Animals_Cat_KeptBoard_History".
std::string ProgressKeys::KeptBoardHistory(const std::string& set, const std::string& puzzle) {
  return KeptBoard(set, puzzle) + "_History";
}

std::string ProgressKeys::IsUnlocked(const std::string& set, const std::string& puzzle) {
  return set + "_" + puzzle + "_isUnlocked";
}
std::string ProgressKeys::IsSetSolved(const std::string& set) { return set + "_isSetSolved"; }
std::string ProgressKeys::HasPlayedUnlockAnim(const std::string& set) {
  return set + "_hasPlayedUnlockAnim";
}
std::string ProgressKeys::IsSavedInFile(const std::string& mode, const std::string& set,
                                        const std::string& puzzle) {
  return mode + "_" + set + "_" + puzzle + "_isSavedInFile";
}
// The search is case-sensitive, and an empty or unknown path falls through to "Hard".
std::string ProgressKeys::ModeWord(const std::string& path) {
  for (const char* word : {"Tutorial", "Easy", "Medium"})
    if (path.find(word) != std::string::npos) return word;
  return "Hard";
}
std::string ProgressKeys::ContainerSolvedDisplayed(const std::string& mode) {
  return mode + "_isContainerSolved_Displayed";
}

}  // namespace tess
