// The headless script language: reads a script whole (refusing it on any syntax error), then
// carries it out line by line against the engine on the virtual clock. Game rooms add their
// own targets ("cell R C") and expectations ("expect wallet ...") through ScriptWords, also
// reachable here.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math_types.h"
#include "engine/script.h"
#include "engine/script_words.h"

namespace eng {

class Engine;
class Object;

class ScriptDriver {
 public:
  using Args = ScriptArgs;
  using Script = eng::Script;
  using TargetResolver = ScriptWords::TargetResolver;
  using Expectation = ScriptWords::Expectation;

  static void RegisterTarget(std::string word, int argCount, TargetResolver resolver) {
    ScriptWords::RegisterTarget(std::move(word), argCount, std::move(resolver));
  }
  static void RegisterExpectation(std::string word, Expectation expectation) {
    ScriptWords::RegisterExpectation(std::move(word), std::move(expectation));
  }
  static void RegisterCommand(std::string word, Expectation command) {
    ScriptWords::RegisterCommand(std::move(word), std::move(command));
  }

  // See ScriptParser::Parse.
  static std::optional<Script> Parse(std::string_view text, const std::string& fileName,
                                     std::vector<std::string>& errors);

  explicit ScriptDriver(Engine& engine);
  // Carries out the script; stops at the first failed line. True when every line held, else
  // `failure` is "script FILE:LINE: <line>: expected ..., saw ...".
  bool Run(const Script& script, std::string& failure);

  // For a host on the real clock (a browser page's tests): where a target is on the screen, and
  // whether an `expect` line holds now. Neither runs a frame.
  std::optional<Vec2> Locate(std::string_view target, std::string& why);
  bool Holds(std::string_view expectLine, std::string& failure);

  // Reads, checks and runs a script file, reporting on stderr. Returns the process exit code:
  // 0 all held, 1 a line failed, 2 the script was unreadable or refused (not a regular file,
  // or larger than kMaxScriptBytes).
  static int RunFile(Engine& engine, const std::string& path);
  // RunFile in two steps, so a caller can refuse a script before it changes anything: Load
  // reads and checks (0, or 2 with the reasons on stderr), Run carries out (0 or 1).
  static int LoadFile(const std::string& path, std::optional<Script>& script);
  static int RunLoaded(Engine& engine, const Script& script, const std::string& path);
  static constexpr size_t kMaxScriptBytes = 4u << 20;
  // A word that is a whole number from 0 up (a row, a column, a count), or nothing.
  static std::optional<int> Index(std::string_view word);

 private:
  Object* Resolve(const ScriptTarget& target, std::string& why);
  std::optional<Vec2> PointAt(const ScriptTarget& target, std::string& why);
  // Scrolls every scroll view that holds `o` until `o` is inside it, as a player would before
  // touching it.
  void ScrollIntoView(Object& o);
  ScriptCheck Execute(const ScriptCommand& command);

  Engine& engine_;
  Vec2 pointer_{0, 0};
};

}  // namespace eng
