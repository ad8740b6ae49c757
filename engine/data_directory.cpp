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

bool DataDirectory::Prepare(const std::string& directory, bool fresh, std::string& error) {
  std::error_code ec;
  fs::path dir(directory);
  if (fresh && fs::exists(dir, ec)) {
    if (!fs::is_directory(dir, ec)) {
      error = directory + " is not a folder";
      return false;
    }
    bool empty = fs::is_empty(dir, ec);
    if (!empty && !fs::exists(dir / kMarker, ec)) {
      error = "refusing to empty " + directory + ": it is not a data directory of this game (no " +
              kMarker + " in it)";
      return false;
    }
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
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
  }
  if (!files::CreateDirectories(directory)) {
    error = "cannot create the data directory " + directory;
    return false;
  }
  std::string marker = files::Join(directory, kMarker);
  if (!files::Exists(marker) && !files::WriteFileAtomic(marker, "Tessellane keeps its progress in this folder.\n")) {
    error = "cannot write into the data directory " + directory;
    return false;
  }
  return true;
}

}  // namespace eng
