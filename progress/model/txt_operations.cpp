/*
 * Holds the record file's lines in memory and appends new ones to the file. Awake publishes the
 * instance and loads the list; WriteToFile appends straight to the disk and then rereads the whole
 * file, so the list follows what the file holds. The searches look at the list alone, and an index
 * they return is good only until the next read.
 */
#include "progress/model/txt_operations.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/engine.h"
#include "engine/files.h"
#include "engine/log.h"

namespace tess {

void TXT_Operations::Awake() {
  instance = this;
  ReadTxt();
}

std::string TXT_Operations::FilePath() const { return eng::files::Join(engine().dataDirectory(), kFileName); }

// "A\r\nB\n" gives "A", "B" and "", and an empty text gives one empty entry, so the result is
// never empty.
std::vector<std::string> TXT_Operations::SplitRecord(const std::string& text) {
  std::vector<std::string> out;
  size_t start = 0;
  while (true) {
    size_t nl = text.find('\n', start);
    std::string piece = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
    // A file edited on Windows reads as the same records.
    if (nl != std::string::npos && !piece.empty() && piece.back() == '\r') piece.pop_back();
    out.push_back(std::move(piece));
    if (nl == std::string::npos) break;
    start = nl + 1;
  }
  return out;
}

void TXT_Operations::ReadTxt() {
  // Cleared before anything can fail, so a missing directory or an unreadable file leaves an empty
  // list, not stale entries.
  namesOfFirstCompleteddPuzzles.clear();
  if (engine().dataDirectory().empty()) return;
  const std::string path = FilePath();
  if (!eng::files::Exists(path)) {
    if (!eng::files::WriteFileAtomic(path, "")) eng::Log::Warning("cannot create " + path);
    return;
  }
  auto text = eng::files::ReadFile(path);
  if (!text) {
    eng::Log::Warning("cannot read " + path);
    return;
  }
  namesOfFirstCompleteddPuzzles = SplitRecord(*text);
}

bool TXT_Operations::WriteToFile(const std::string& new_completed_puzzle_Name) {
  const std::string path = FilePath();
  bool ok = false;
  if (!engine().dataDirectory().empty()) {
    eng::files::CreateDirectories(engine().dataDirectory());
    // O_APPEND puts the write at the file's end whatever the offset; read access is needed for the
    // pread of the last byte below.
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd >= 0) {
      std::string line = new_completed_puzzle_Name + "\n";
      // A file that does not end in a newline (cut short, or edited by hand) would glue this
      // record onto its last line.
      struct stat st {};
      if (::fstat(fd, &st) == 0 && st.st_size > 0) {
        char last = '\n';
        if (::pread(fd, &last, 1, st.st_size - 1) == 1 && last != '\n') line.insert(line.begin(), '\n');
      }
      // One write, then on disk before the completion's keys commit.
      ok = ::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size()) && ::fsync(fd) == 0;
      // close comes first in the test so that the descriptor is released even when the write
      // failed; the other way round, a false ok would skip it.
      ok = ::close(fd) == 0 && ok;
    }
  }
  if (!ok) eng::Log::Error("cannot append to " + path);
  // Read again after a failure too, since a short write may have changed the file.
  ReadTxt();
  return ok;
}

// Matches anywhere in a line, so "Cat" finds "Easy_Animals_Cat", and an empty checkString matches
// the first entry.
int TXT_Operations::GetIndexOfString(const std::string& checkString) const {
  for (size_t i = 0; i < namesOfFirstCompleteddPuzzles.size(); ++i)
    if (namesOfFirstCompleteddPuzzles[i].find(checkString) != std::string::npos) return static_cast<int>(i);
  return -1;
}

int TXT_Operations::GetImageForSetTemplateIndex(const std::string& checkString) const {
  for (size_t i = 0; i < namesOfFirstCompleteddPuzzles.size(); ++i) {
    const std::string& entry = namesOfFirstCompleteddPuzzles[i];
    size_t first = entry.find('_');
    if (first == std::string::npos) return -1;
    size_t second = entry.find('_', first + 1);
    // In "Easy_Animals_Cat" the underscores are at 4 and 12, so 7 characters from 5 give
    // "Animals". Without a second underscore the field runs to the end.
    std::string field = entry.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
    if (field == checkString) return static_cast<int>(i);
  }
  return -1;
}

// Compares whole lines, unlike GetIndexOfString; CompletionBooking::Book relies on it to avoid
// appending the same record twice.
bool TXT_Operations::Contains(const std::string& name) const {
  for (const auto& entry : namesOfFirstCompleteddPuzzles)
    if (entry == name) return true;
  return false;
}

}  // namespace tess
