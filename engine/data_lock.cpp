#include "engine/data_lock.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/files.h"

#if !defined(__EMSCRIPTEN__)
#include <sys/file.h>
#endif

namespace eng {

std::unique_ptr<DataLock> DataLock::Acquire(const std::string& directory, Outcome& outcome, std::string& error) {
  std::unique_ptr<DataLock> lock(new DataLock());
#if defined(__EMSCRIPTEN__)
  // The page refuses a second tab itself; the browser's file system has no process locks.
  (void)directory;
  (void)error;
  outcome = Outcome::Held;
  return lock;
#else
  const std::string path = files::Join(directory, kFile);
  // An existing lock file is opened without being changed, so a refused instance writes nothing.
  int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0 && errno == ENOENT) fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0 && (errno == EACCES || errno == EROFS)) fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) {
    // A folder nobody can write to has no second writer to fear; the store reports it.
    if (errno == EACCES || errno == EROFS) {
      outcome = Outcome::Held;
      return lock;
    }
    outcome = Outcome::Failed;
    error = "cannot open the lock file " + path + " (" + std::strerror(errno) + ")";
    return nullptr;
  }
  int rc;
  do rc = ::flock(fd, LOCK_EX | LOCK_NB);
  while (rc != 0 && errno == EINTR);
  if (rc != 0) {
    const int why = errno;
    ::close(fd);
    if (why == EWOULDBLOCK) {
      outcome = Outcome::Busy;
      return nullptr;
    }
    outcome = Outcome::Failed;
    error = "cannot lock " + path + " (" + std::strerror(why) + ")";
    return nullptr;
  }
  lock->fd_ = fd;
  outcome = Outcome::Held;
  return lock;
#endif
}

DataLock::~DataLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace eng
