/*
 * Prefixes each message with its level, then echoes and stores it under one mutex, which also
 * guards searching, clearing and the echo level. Lines from several threads therefore stay whole
 * and in the same order in both places.
 */
#include "engine/log.h"

#include <cstdio>
#include <deque>
#include <mutex>

namespace eng {
namespace {
constexpr size_t kKeep = 4000;
std::mutex gMutex;
std::deque<std::string> gLines;
Log::Level gEcho = Log::Level::Info;

const char* Prefix(Log::Level level) {
  switch (level) {
    case Log::Level::Info: return "";
    case Log::Level::Warning: return "warning: ";
    case Log::Level::Error: return "error: ";
  }
  return "";
}
}  // namespace

void Log::Write(Level level, std::string_view message) {
  std::string line = std::string(Prefix(level)) + std::string(message);
  std::lock_guard lock(gMutex);
  // The threshold limits stderr only; quieter lines are still stored and can be found by Contains.
  if (level >= gEcho) std::fprintf(stderr, "%s\n", line.c_str());
  gLines.push_back(std::move(line));
  if (gLines.size() > kKeep) gLines.pop_front();
}

std::vector<std::string> Log::Recent() {
  std::lock_guard lock(gMutex);
  return {gLines.begin(), gLines.end()};
}

bool Log::Contains(std::string_view text) {
  std::lock_guard lock(gMutex);
  for (auto& line : gLines)
    if (line.find(text) != std::string::npos) return true;
  return false;
}

void Log::Clear() {
  std::lock_guard lock(gMutex);
  gLines.clear();
}

void Log::SetEchoLevel(Level level) {
  std::lock_guard lock(gMutex);
  gEcho = level;
}

}  // namespace eng
