/*
 * Keeps three separate process-wide maps, for targets, expectations and commands, so the same word
 * can stand in more than one. The Register calls insert or overwrite an entry, and the Find calls
 * hand back a pointer into the map. Nothing here locks.
 */
#include "engine/script_words.h"

#include <map>

namespace eng {

namespace {

std::map<std::string, ScriptWords::TargetWord>& Targets() {
  // Built on first use, so words can be registered during static initialisation whatever the
  // order.
  static std::map<std::string, ScriptWords::TargetWord> registry;
  return registry;
}

std::map<std::string, ScriptWords::Expectation>& Expectations() {
  static std::map<std::string, ScriptWords::Expectation> registry;
  return registry;
}

std::map<std::string, ScriptWords::Expectation>& Commands() {
  static std::map<std::string, ScriptWords::Expectation> registry;
  return registry;
}

template <typename Map>
const typename Map::mapped_type* FindIn(const Map& map, const std::string& word) {
  auto it = map.find(word);
  // The pointer stays valid as other words are added; registering the same word again changes what
  // it points to.
  return it == map.end() ? nullptr : &it->second;
}

}  // namespace

void ScriptWords::RegisterTarget(std::string word, int argCount, TargetResolver resolver) {
  // The parser casts the count to size_t, where a negative one would become huge.
  Targets()[std::move(word)] = {argCount < 0 ? 0 : argCount, std::move(resolver)};
}

void ScriptWords::RegisterExpectation(std::string word, Expectation expectation) {
  Expectations()[std::move(word)] = std::move(expectation);
}

void ScriptWords::RegisterCommand(std::string word, Expectation command) {
  Commands()[std::move(word)] = std::move(command);
}

const ScriptWords::TargetWord* ScriptWords::FindTarget(const std::string& word) { return FindIn(Targets(), word); }

const ScriptWords::Expectation* ScriptWords::FindExpectation(const std::string& word) {
  return FindIn(Expectations(), word);
}

const ScriptWords::Expectation* ScriptWords::FindCommand(const std::string& word) { return FindIn(Commands(), word); }

}  // namespace eng
