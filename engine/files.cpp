/*
 * Wraps POSIX calls and std::filesystem so that file system failures come back as false, nullopt
 * or an empty list instead of exceptions. The functions share no state and can be called in any
 * order. WriteFileAtomic is the careful path, through a temporary file, syncs and a rename, and it
 * logs its failures; CopyFile builds on ReadFile and skips all of that. Join and SafeFileName only
 * work on text, and DefaultDataDirectory only builds a path without creating it.
 */
#include "engine/files.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "engine/log.h"

namespace fs = std::filesystem;

namespace eng::files {

// Plain reads: the streams' locales would be the web page's largest part of the C++ library.
std::optional<std::string> ReadFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::string out;
  char buffer[16384];
  for (;;) {
    // A read may return fewer bytes than asked, so only 0 means the end of the file.
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      ::close(fd);
      return std::nullopt;  // a folder, or a read that failed part way
    }
    out.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  return out;
}

bool WriteFileAtomic(const std::string& path, std::string_view data) {
  std::error_code ec;
  fs::path target(path);
  // The error code is not looked at: if the folder could not be made, the open below fails and
  // reports it.
  if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
  // Beside the target, so the rename stays within one file system; the process id keeps two
  // processes from sharing a temporary file.
  std::string tmp = path + ".tmp" + std::to_string(::getpid());
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    Log::Error("cannot write " + path);
    return false;
  }
  const char* p = data.data();
  size_t left = data.size();
  bool ok = true;
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      ok = false;
      break;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  // Synced before the rename, or a crash could leave the new name on data that never reached the
  // disk.
  if (ok && ::fsync(fd) != 0) ok = false;
  if (::close(fd) != 0) ok = false;
  if (ok && std::rename(tmp.c_str(), path.c_str()) != 0) ok = false;
  if (!ok) {
    ::unlink(tmp.c_str());
    Log::Error("cannot write " + path);
    return false;
  }
  // Make the rename itself durable.
  if (target.has_parent_path()) {
    int dfd = ::open(target.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
      ::fsync(dfd);
      ::close(dfd);
    }
  }
  return true;
}

// Not std::filesystem::copy_file: in the web page that copies through file streams, which bring
// the whole of the streams' locale code with them.
bool CopyFile(const std::string& from, const std::string& to) {
  // The source is read whole before the target is truncated, so a missing source leaves the target
  // untouched.
  const std::optional<std::string> data = ReadFile(from);
  if (!data) return false;
  const int fd = ::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  const char* p = data->data();
  size_t left = data->size();
  bool ok = true;
  while (left > 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      ok = false;
      break;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  // close comes first so that it runs even after a failed write.
  return ::close(fd) == 0 && ok;
}

bool Exists(const std::string& path) {
  std::error_code ec;
  return fs::exists(path, ec);
}

bool IsDirectory(const std::string& path) {
  std::error_code ec;
  return fs::is_directory(path, ec);
}

bool CreateDirectories(const std::string& path) {
  std::error_code ec;
  fs::create_directories(path, ec);
  // create_directories returns false for a folder that already exists, so the answer comes from
  // looking at the path afterwards.
  return fs::is_directory(path, ec);
}

bool Remove(const std::string& path) {
  std::error_code ec;
  // False also when there was nothing to remove.
  return fs::remove(path, ec);
}

std::vector<std::string> ListFiles(const std::string& directory) {
  std::vector<std::string> names;
  std::error_code ec;
  // A directory that cannot be opened sets ec at once and gives an empty list.
  for (fs::directory_iterator it(directory, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file(ec)) names.push_back(it->path().filename().string());
  // Directory order is unspecified; sorting makes the result repeatable.
  std::sort(names.begin(), names.end());
  return names;
}

std::string Join(std::string_view a, std::string_view b) {
  if (a.empty()) return std::string(b);
  std::string out(a);
  // Leaves one slash at the seam: "a" and "b", "a/" and "b", "a" and "/b", "a/" and "/b" all give
  // "a/b". An empty b leaves a trailing slash, "a/".
  if (out.back() != '/' && (b.empty() || b.front() != '/')) out += '/';
  if (!b.empty() && b.front() == '/' && out.back() == '/') b.remove_prefix(1);
  out += b;
  return out;
}

std::string SafeFileName(std::string_view name) {
  static const char* kHex = "0123456789ABCDEF";
  auto escape = [](std::string& out, unsigned char c) {
    out += '%';
    out += kHex[c >> 4];
    out += kHex[c & 15];
  };
  std::string out;
  out.reserve(name.size());
  for (size_t i = 0; i < name.size(); ++i) {
    auto c = static_cast<unsigned char>(name[i]);
    // '%' is escaped too, so a literal "%2F" becomes "%252F" and stays apart from an escaped '/'.
    // Only a leading '.' is replaced: ".." becomes "%2E.", while "a.b" is unchanged.
    bool bad = c < 0x20 || c == 0x7F || c == '/' || c == '\\' || c == '%' || c == ':' ||
               c == '*' || c == '?' || c == '"' || c == '<' || c == '>' || c == '|' ||
               (i == 0 && c == '.');
    if (bad)
      escape(out, c);
    else
      out += static_cast<char>(c);
  }
  if (out.empty()) out = "%00";
  return out;
}

std::optional<std::string> DefaultDataDirectory() {
  // Relative paths in XDG variables are to be ignored: they would follow the working folder.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') return Join(xdg, "tessellane");
  const char* home = std::getenv("HOME");
  if (!home || !*home) return std::nullopt;
  return Join(Join(home, ".local/share"), "tessellane");
}

}  // namespace eng::files
