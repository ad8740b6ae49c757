// Developer log: to stderr and to a memory of recent lines the script driver can search.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Log {
 public:
  enum class Level { Info, Warning, Error };
  static void Info(std::string_view message) { Write(Level::Info, message); }
  static void Warning(std::string_view message) { Write(Level::Warning, message); }
  static void Error(std::string_view message) { Write(Level::Error, message); }
  static void Write(Level level, std::string_view message);
  // Lines written so far (the most recent few thousand).
  static std::vector<std::string> Recent();
  static bool Contains(std::string_view text);
  static void Clear();
  // Stop echoing to stderr below the given level (tests keep their output readable).
  static void SetEchoLevel(Level level);
};

}  // namespace eng
