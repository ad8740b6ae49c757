// The headless script language: reads a script whole (refusing it on any syntax error), then
// carries it out line by line against the engine on the virtual clock. Game rooms add their
// own targets ("cell R C") and expectations ("expect wallet ...") through the registries here.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math_types.h"

namespace eng {

class Engine;
class Object;

// What an expectation found: held, or what was expected and what was seen instead.
struct ScriptCheck {
  bool held = true;
  std::string expected;
  std::string saw;
  static ScriptCheck Held() { return {}; }
  static ScriptCheck Failed(std::string expectedText, std::string sawText) {
    return {false, std::move(expectedText), std::move(sawText)};
  }
};

class ScriptDriver {
 public:
  // Words after the command word, quotes removed ("Row (3)" is one word).
  using Args = std::vector<std::string>;

  // ---- extensions (process-wide; registering a name again replaces it) ----

  // A target word followed by argCount words: `cell 2 3`. The resolver returns the object, or
  // null with `why` saying what was missing ("no board is open").
  using TargetResolver = std::function<Object*(Engine&, const Args& args, std::string& why)>;
  static void RegisterTarget(std::string word, int argCount, TargetResolver resolver);

  // `expect WORD ARGS...`. validate runs when the script is read and returns an error text for
  // malformed arguments, or "" (it may be empty: no check). check runs when the line is reached.
  struct Expectation {
    std::function<std::string(const Args& args)> validate;
    std::function<ScriptCheck(Engine&, const Args& args)> check;
  };
  static void RegisterExpectation(std::string word, Expectation expectation);
  // A command word of its own (`open-puzzle Easy_Levels/01_First_Steps Heart`), in the same
  // shape: validate when read, check carries it out and says whether it could.
  static void RegisterCommand(std::string word, Expectation command);

  // ---- reading and running ----

  struct Command;
  struct Script {
    std::string fileName;
    std::vector<Command> commands;
    Script();
    ~Script();
    Script(Script&&) noexcept;
    Script& operator=(Script&&) noexcept;
  };

  // Reads the whole script. On syntax errors returns nullopt and fills `errors` with one
  // "script FILE:LINE: <line>: syntax error: ..." message per bad line.
  static std::optional<Script> Parse(std::string_view text, const std::string& fileName,
                                     std::vector<std::string>& errors);

  explicit ScriptDriver(Engine& engine);
  // Carries out the script; stops at the first failed line. True when every line held, else
  // `failure` is "script FILE:LINE: <line>: expected ..., saw ...".
  bool Run(const Script& script, std::string& failure);

  // Reads, checks and runs a script file, reporting on stderr. Returns the process exit code:
  // 0 all held, 1 a line failed, 2 the script was unreadable or refused.
  static int RunFile(Engine& engine, const std::string& path);

 private:
  struct Target;
  Object* Resolve(const Target& target, std::string& why);
  std::optional<Vec2> PointAt(const Target& target, std::string& why);
  ScriptCheck Execute(const Command& command);
  ScriptCheck ExpectOnTarget(const Command& command);
  ScriptCheck ExpectPref(const Command& command);
  ScriptCheck ExpectEvent(const Command& command);

  Engine& engine_;
  Vec2 pointer_{0, 0};
};

}  // namespace eng
