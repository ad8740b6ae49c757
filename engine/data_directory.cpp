#include "engine/data_directory.h"

#include <filesystem>

#include "engine/files.h"

namespace fs = std::filesystem;

namespace eng {

std::string DataDirectory::ApplicationDataDirectory() {
  std::error_code ec;
  auto exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return "data";
  return (exe.parent_path() / "data").string();
}

std::string DataDirectory::Choose(const std::string& given, Platform platform) {
  if (!given.empty()) return given;
  if (platform == Platform::Editor) return ApplicationDataDirectory();
  return files::DefaultDataDirectory();
}

bool DataDirectory::Prepare(const std::string& directory, bool fresh, std::string& error, bool* usedBefore) {
  std::error_code ec;
  fs::path dir(directory);
  if (usedBefore) *usedBefore = false;
  if (directory.empty()) {
    error = "the data directory may not be empty";
    return false;
  }
  const bool existed = fs::exists(dir, ec);
  if (existed && !fs::is_directory(dir, ec)) {
    error = directory + " is not a folder";
    return false;
  }
  const bool marked = existed && fs::exists(dir / kMarker, ec);
  const bool wasEmpty = existed && fs::is_empty(dir, ec);
  if (fresh && existed) {
    if (!wasEmpty && !marked) {
      error = "refusing to empty " + directory + ": it is not a data directory of this game (no " +
              kMarker + " in it)";
      return false;
    }
    // The marker stays to the end, so a run killed halfway leaves a folder the next
    // --fresh-data still knows as the game's own.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
      if (it->path().filename() == kMarker) continue;
      std::error_code rm;
      fs::remove_all(it->path(), rm);  // a link is removed, not followed
      if (rm) {
        error = "cannot empty " + directory + ": " + rm.message();
        return false;
      }
    }
    if (ec) {
      error = "cannot list " + directory + ": " + ec.message();
      return false;
    }
  } else if (usedBefore) {
    *usedBefore = marked;
  }
  if (!files::CreateDirectories(directory)) {
    error = "cannot create the data directory " + directory;
    return false;
  }
  // Claim only what is ours: a folder we made, or one that was empty.
  std::string marker = files::Join(directory, kMarker);
  if (!files::Exists(marker) && (!existed || wasEmpty) &&
      !files::WriteFileAtomic(marker, "Tessellane keeps its progress in this folder.\n")) {
    error = "cannot write into the data directory " + directory;
    return false;
  }
  return true;
}

}  // namespace eng
