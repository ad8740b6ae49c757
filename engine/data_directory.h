// Where the game keeps its progress: choosing the folder, emptying it for a fresh run, and the
// marker that says a folder is the game's own.
#pragma once
#include <string>

#include "engine/engine.h"

namespace eng {

class DataDirectory {
 public:
  // Written into every data directory the game uses; --fresh-data empties only folders that
  // carry it (or are empty), so a mistyped --data-dir cannot wipe someone's files.
  static constexpr const char* kMarker = ".tessellane-data";

  // The given folder; else, in the editor, the application's own data folder; else the user's.
  static std::string Choose(const std::string& given, Platform platform);
  // data/ beside the executable.
  static std::string ApplicationDataDirectory();
  // Creates the folder and its marker; with fresh, first empties it (see kMarker). The marker
  // goes only into a folder the game creates or finds empty: a folder that already holds other
  // files is used but never claimed, so no later --fresh-data empties it. False with `error`
  // set when the folder cannot be used or may not be emptied. `usedBefore` (optional) tells
  // whether the folder carried the marker from an earlier run and still holds its files.
  static bool Prepare(const std::string& directory, bool fresh, std::string& error, bool* usedBefore = nullptr);
};

}  // namespace eng
