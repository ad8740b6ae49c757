// File helpers: whole reads, atomic whole writes, safe names for content, the data directory.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng::files {

std::optional<std::string> ReadFile(const std::string& path);
// Writes to a temporary file beside `path`, syncs it and renames it over `path`, so readers see
// the old or the new content, never a half. Creates missing directories. False on failure
// (logged).
bool WriteFileAtomic(const std::string& path, std::string_view data);
// Copies the bytes of `from` over `to` (created or truncated), without syncing: for scratch
// copies. False when either side fails.
bool CopyFile(const std::string& from, const std::string& to);
bool Exists(const std::string& path);
bool IsDirectory(const std::string& path);
bool CreateDirectories(const std::string& path);
bool Remove(const std::string& path);
// Names of regular files in a directory (not recursive), sorted.
std::vector<std::string> ListFiles(const std::string& directory);
std::string Join(std::string_view a, std::string_view b);

// Maps a content name to a file name that stays inside its folder: ordinary names map to
// themselves; '/', '\\', control characters, a leading '.', reserved characters and ".." are
// replaced by "%XX" escapes, so different names stay different.
std::string SafeFileName(std::string_view name);

// $XDG_DATA_HOME/tessellane when it is an absolute path, else $HOME/.local/share/tessellane;
// nullopt without a HOME.
std::optional<std::string> DefaultDataDirectory();

}  // namespace eng::files
