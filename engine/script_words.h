// The words game rooms add to the script language: targets ("cell R C"), expectations
// ("expect wallet ...") and commands ("open-puzzle ..."). Process-wide; registering a name
// again replaces it.
#pragma once
#include <functional>
#include <string>

#include "engine/script.h"

namespace eng {

class Engine;
class Object;

class ScriptWords {
 public:
  // A target word followed by argCount words: `cell 2 3`. The resolver returns the object, or
  // null with `why` saying what was missing ("no board is open").
  using TargetResolver = std::function<Object*(Engine&, const ScriptArgs& args, std::string& why)>;
  struct TargetWord {
    int argCount = 0;
    TargetResolver resolver;
  };

  // `expect WORD ARGS...` or a command word of its own. validate runs when the script is read
  // and returns an error text for malformed arguments, or "" (it may be empty: no check).
  // check runs when the line is reached and says whether it held (or could be carried out).
  struct Expectation {
    std::function<std::string(const ScriptArgs& args)> validate;
    std::function<ScriptCheck(Engine&, const ScriptArgs& args)> check;
  };

  static void RegisterTarget(std::string word, int argCount, TargetResolver resolver);
  static void RegisterExpectation(std::string word, Expectation expectation);
  static void RegisterCommand(std::string word, Expectation command);

  // The registered word, or null.
  static const TargetWord* FindTarget(const std::string& word);
  static const Expectation* FindExpectation(const std::string& word);
  static const Expectation* FindCommand(const std::string& word);
};

}  // namespace eng
