#include "engine/data_directory.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <filesystem>

#include "engine/files.h"
#include "engine/log.h"

namespace fs = std::filesystem;

namespace eng {

namespace {

// A pid written by one of our writers that no longer runs. Our own pid never counts.
bool WriterGone(std::string_view digits) {
  if (digits.empty()) return false;
  long pid = 0;
  auto [end, err] = std::from_chars(digits.data(), digits.data() + digits.size(), pid);
  if (err != std::errc() || end != digits.data() + digits.size() || pid <= 0 || pid == ::getpid()) return false;
  return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

bool IsLeftover(const std::string& name) {
  // tess-judge-XXXXXX: a copy of the store made to judge it; its start was killed.
  if (name.rfind("tess-judge-", 0) == 0) return name.size() == 17;
  for (std::string_view stem : {".tmp", ".new-"}) {
    size_t at = name.rfind(stem);
    if (at == std::string::npos) continue;
    std::string_view rest = std::string_view(name).substr(at + stem.size());
    if (stem == ".new-") {
      if (name.rfind("prefs.sqlite.new-", 0) != 0) continue;
      for (std::string_view side : {"-wal", "-shm", "-journal"})
        if (rest.size() > side.size() && rest.substr(rest.size() - side.size()) == side) {
          rest.remove_suffix(side.size());
          break;
        }
    }
    if (WriterGone(rest)) return true;
  }
  return false;
}

// Entries that say nothing about whether a folder was empty.
bool Ours(const fs::path& name) { return name == DataLock::kFile; }

bool EmptyButOurs(const fs::path& dir) {
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
    if (!Ours(it->path().filename())) return false;
  return !ec;
}

}  // namespace

std::string DataDirectory::ApplicationDataDirectory() {
  std::error_code ec;
  auto exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return "data";
  return (exe.parent_path() / "data").string();
}

std::optional<std::string> DataDirectory::Choose(const std::string& given, Platform platform) {
  if (!given.empty()) return given;
  if (platform == Platform::Editor) return ApplicationDataDirectory();
  return files::DefaultDataDirectory();
}

int DataDirectory::RemoveLeftovers(const std::string& directory) {
  int removed = 0;
  for (const std::string& dir : {directory, files::Join(directory, "PuzzleImages")}) {
    std::error_code ec;
    std::vector<fs::path> doomed;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
      const std::string name = it->path().filename().string();
      if (IsLeftover(name)) doomed.push_back(it->path());
    }
    for (const fs::path& p : doomed) {
      std::error_code rm;
      // remove_all removes a link, never what it points to.
      if (fs::remove_all(p, rm) > 0 && !rm) {
        ++removed;
        Log::Info("data: removed " + p.string() + ", left by a run that was stopped mid-write");
      }
    }
  }
  return removed;
}

DataDirectory::Prepared DataDirectory::Prepare(const std::string& directory, bool fresh, bool lock) {
  Prepared out;
  std::error_code ec;
  fs::path dir(directory);
  if (directory.empty()) {
    out.error = "the data directory may not be empty";
    return out;
  }
  const bool existed = fs::exists(dir, ec);
  if (existed && !fs::is_directory(dir, ec)) {
    out.error = directory + " is not a folder";
    return out;
  }
  const bool marked = existed && fs::exists(dir / kMarker, ec);
  const bool wasEmpty = existed && EmptyButOurs(dir);
  if (fresh && existed && !wasEmpty && !marked) {
    out.error = "refusing to empty " + directory + ": it is not a data directory of this game (no " + kMarker +
                " in it)";
    return out;
  }
  if (!files::CreateDirectories(directory)) {
    out.error = "cannot create the data directory " + directory;
    return out;
  }
  // Nothing is emptied, claimed or cleared before the folder is ours alone.
  if (lock) {
    DataLock::Outcome outcome = DataLock::Outcome::Failed;
    out.lock = DataLock::Acquire(directory, outcome, out.error);
    if (outcome == DataLock::Outcome::Busy) {
      out.busy = true;
      out.error = "the game is already running with the progress in " + directory;
      return out;
    }
    if (!out.lock) return out;
  }
  if (fresh && existed) {
    // The marker stays to the end, so a run killed halfway leaves a folder the next
    // --fresh-data still knows as the game's own.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
      if (it->path().filename() == kMarker || Ours(it->path().filename())) continue;
      std::error_code rm;
      fs::remove_all(it->path(), rm);  // a link is removed, not followed
      if (rm) {
        out.error = "cannot empty " + directory + ": " + rm.message();
        return out;
      }
    }
    if (ec) {
      out.error = "cannot list " + directory + ": " + ec.message();
      return out;
    }
  } else {
    out.usedBefore = marked;
  }
  // Claim only what is ours: a folder we made, or one that was empty.
  std::string marker = files::Join(directory, kMarker);
  if (!files::Exists(marker) && (!existed || wasEmpty) &&
      !files::WriteFileAtomic(marker, "Tessellane keeps its progress in this folder.\n")) {
    out.error = "cannot write into the data directory " + directory;
    return out;
  }
  if (marked || !existed || wasEmpty) RemoveLeftovers(directory);
  out.ok = true;
  return out;
}

bool DataDirectory::Prepare(const std::string& directory, bool fresh, std::string& error, bool* usedBefore) {
  Prepared prepared = Prepare(directory, fresh, false);
  error = prepared.error;
  if (usedBefore) *usedBefore = prepared.usedBefore;
  return prepared.ok;
}

}  // namespace eng
