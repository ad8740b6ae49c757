// The record of completed first puzzles: completed_puzzle_names.txt in the data directory, one
// "Mode_Set_Puzzle" line per set whose first puzzle was solved; the menus find their icons in it.
#pragma once
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/ref.h"

namespace tess {

class TXT_Operations : public eng::Behaviour {
 public:
  static constexpr const char* kFileName = "completed_puzzle_names.txt";
  static inline eng::Ref<TXT_Operations> instance;

  // The file's lines in file order as last read; a final newline gives a final empty entry.
  std::vector<std::string> namesOfFirstCompleteddPuzzles;

  void Awake() override;

  // Appends the name and a newline, on disk before it returns, then reads the file again.
  // False when the line could not be written (logged).
  bool WriteToFile(const std::string& new_completed_puzzle_Name);
  // First entry containing checkString (ordinal, case-sensitive), or -1.
  int GetIndexOfString(const std::string& checkString) const;
  // First entry whose second "_" field equals checkString; an entry without "_" ends the
  // search. -1 when none.
  int GetImageForSetTemplateIndex(const std::string& checkString) const;
  // True when an entry is exactly this name.
  bool Contains(const std::string& name) const;

  std::string FilePath() const;
  // The entries of a record file's text: split at "\n", a "\r" before it dropped.
  static std::vector<std::string> SplitRecord(const std::string& text);

 private:
  void ReadTxt();
};

}  // namespace tess
