// The engine's own `expect` words: a target's state, a stored pref, a file in the data
// directory, a log line. Game rooms add theirs through ScriptWords.
#pragma once
#include <string>

#include "engine/script.h"

namespace eng {

class KeyValueStore;
class Object;

class ScriptExpectations {
 public:
  // `expect TARGET active|inactive|interactable|not-interactable|text "TEXT"`. `found` is the
  // resolved target or null, with `why` saying what was missing.
  static ScriptCheck OnTarget(const ScriptCommand& command, Object* found, const std::string& why);
  // `expect pref KEY = VALUE` or `expect pref KEY absent`; value and type both count.
  static ScriptCheck Pref(const ScriptCommand& command, KeyValueStore& store);
  // `expect file RELPATH exists|absent`, relative to the data directory.
  static ScriptCheck File(const ScriptCommand& command, const std::string& dataDirectory);
  // `expect log "TEXT"`: some recent log line contains the text.
  static ScriptCheck Log(const ScriptCommand& command);
};

}  // namespace eng
