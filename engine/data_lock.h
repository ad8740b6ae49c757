// One writer per data directory: an exclusive lock on a file in the folder, held for as long as
// the object lives (the process's life in the game), so a second instance can tell the folder
// is in use before it writes anything.
#pragma once
#include <memory>
#include <string>

namespace eng {

class DataLock {
 public:
  static constexpr const char* kFile = ".tessellane-lock";

  enum class Outcome { Held, Busy, Failed };

  // Takes the lock of an existing folder. Busy: another process holds it (nothing was
  // written). Failed: the lock file cannot be made or locked, with `error` set.
  static std::unique_ptr<DataLock> Acquire(const std::string& directory, Outcome& outcome, std::string& error);
  ~DataLock();
  DataLock(const DataLock&) = delete;
  DataLock& operator=(const DataLock&) = delete;

 private:
  DataLock() = default;
  int fd_ = -1;
};

}  // namespace eng
