/*
 * Maps a resource name to a file under one folder, chosen at construction, and reads or lists the
 * files there. Names go through the same check before they are joined to that folder, and a
 * refused name gives the same empty result as a missing file. Nothing is cached, so each load
 * looks at the disk again.
 */
#include "engine/resources.h"

#include <unistd.h>

#include <filesystem>

#include "engine/files.h"

namespace eng {
namespace {
constexpr const char* kExtensions[] = {".xml", ".txt"};

// Compares whole parts between slashes, so "a/../b" is refused at its second part while "a..b"
// passes.
bool SafeResourceName(std::string_view name) {
  if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos) return false;
  size_t start = 0;
  // For "a/b" (size 3) start goes 0, 2, 4 and the loop ends; an npos end must become size() first,
  // or start would wrap to 0.
  while (start <= name.size()) {
    size_t end = name.find('/', start);
    if (end == std::string_view::npos) end = name.size();
    if (name.substr(start, end - start) == "..") return false;
    start = end + 1;
  }
  // Without the cast, UTF-8 bytes would be negative where char is signed and be refused as control
  // characters.
  for (char c : name)
    if (static_cast<unsigned char>(c) < 0x20) return false;
  return true;
}
}  // namespace

bool Resources::IsSafeName(std::string_view name) { return SafeResourceName(name); }

Resources::Resources(std::string assetsDirectory)
    : directory_(assetsDirectory.empty() ? DefaultDirectory() : std::move(assetsDirectory)) {}

std::string Resources::DefaultDirectory() {
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    for (auto candidate : {exe.parent_path() / "assets", exe.parent_path() / "../share/tessellane/assets"})
      if (std::filesystem::is_directory(candidate, ec)) return candidate.lexically_normal().string();
  }
  return TESS_SOURCE_ASSETS;
}

std::optional<std::string> Resources::FileFor(std::string_view name) const {
  if (!SafeResourceName(name)) return std::nullopt;
  // Order matters: with both files present, the .xml one wins.
  for (const char* ext : kExtensions) {
    std::string path = files::Join(directory_, std::string(name) + ext);
    if (files::Exists(path) && !files::IsDirectory(path)) return path;
  }
  return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view name) const {
  auto path = FileFor(name);
  if (!path) return std::nullopt;
  return files::ReadFile(*path);
}

std::vector<std::string> Resources::ListFolder(std::string_view folder) const {
  std::vector<std::string> names;
  std::string dir(folder);
  while (!dir.empty() && dir.back() == '/') dir.pop_back();
  // An empty folder means the assets folder itself, which the name check alone would refuse.
  if (!dir.empty() && !SafeResourceName(dir)) return names;
  for (auto& file : files::ListFiles(files::Join(directory_, dir))) {
    for (const char* ext : kExtensions) {
      std::string_view e(ext);
      // The strict size test skips a file called just ".xml"; "01_Animals.xml" (14 characters) is
      // listed as its first 10.
      if (file.size() > e.size() && file.compare(file.size() - e.size(), e.size(), e) == 0) {
        names.push_back(file.substr(0, file.size() - e.size()));
        break;
      }
    }
  }
  return names;
}

}  // namespace eng
