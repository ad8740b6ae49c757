// Where the game keeps its progress: choosing the folder, taking it for this process, emptying
// it for a fresh run, clearing what killed runs left, and the marker that says a folder is the
// game's own.
#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/data_lock.h"
#include "engine/engine.h"

namespace eng {

class DataDirectory {
 public:
  // Written into every data directory the game uses; --fresh-data empties only folders that
  // carry it (or are empty), so a mistyped --data-dir cannot wipe someone's files.
  static constexpr const char* kMarker = ".tessellane-data";

  // The given folder; else, in the editor, the application's own data folder; else the user's.
  // Nullopt when none can be found (no HOME and no usable XDG_DATA_HOME).
  static std::optional<std::string> Choose(const std::string& given, Platform platform);
  // data/ beside the executable.
  static std::string ApplicationDataDirectory();

  struct Prepared {
    bool ok = false;
    bool busy = false;        // another process holds the folder; nothing was written
    bool usedBefore = false;  // the folder carried the marker and still holds its files
    std::unique_ptr<DataLock> lock;
    std::string error;
  };
  // Creates the folder, takes its lock (when `lock`), then, with fresh, empties it (see kMarker),
  // writes the marker and removes what writers killed mid-write left behind. The marker goes
  // only into a folder the game creates or finds empty: a folder that already holds other files
  // is used but never claimed, so no later --fresh-data empties it.
  static Prepared Prepare(const std::string& directory, bool fresh, bool lock);
  // Without the lock, for tests: false with `error` set when the folder cannot be used or may
  // not be emptied.
  static bool Prepare(const std::string& directory, bool fresh, std::string& error, bool* usedBefore = nullptr);

  // Removes temporary files of writers that are gone: "<name>.tmp<pid>", "prefs.sqlite.new-<pid>"
  // (and its -wal, -shm, -journal) and the store's judging folders, in the folder and its
  // PuzzleImages/. Returns how many it removed.
  static int RemoveLeftovers(const std::string& directory);
};

}  // namespace eng
