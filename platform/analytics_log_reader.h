// Reads back the analytics stand-in's log (analytics.jsonl in the data directory, one JSON
// object a line) so that scripts can check what was sent: `expect event NAME [KEY=VALUE ...]`.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/script.h"

namespace plat {

struct AnalyticsLine {
  std::string name;
  // Top-level fields and the fields of nested objects ("params") alike, in file order; each
  // value as a script writes it: numbers and true/false/null bare, texts quoted.
  struct Param {
    std::string key;
    std::string shown;
    std::optional<double> number;  // set for numbers, which compare by value
    std::optional<std::string> text;  // set for texts
  };
  std::vector<Param> params;
  std::string Describe() const;
};

class AnalyticsLogReader {
 public:
  static constexpr const char* kFileName = "analytics.jsonl";

  // One line of the log, or nullopt when it is not a JSON object with a text "event".
  static std::optional<AnalyticsLine> ReadLine(std::string_view line);
  // Whether some line of the log in dataDirectory has that event with every KEY=VALUE given;
  // failing, the last line of that name (or how many lines there were).
  static eng::ScriptCheck Expect(const std::string& dataDirectory, const std::string& name,
                                 const std::vector<std::string>& keyValues);
  // Adds `expect event` to the script language.
  static void RegisterScriptWords();
};

}  // namespace plat
