// A script as read: its commands with their targets and words, and what a checked line found.
// The parser makes it, the driver carries it out; neither the game nor the engine keeps it.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/key_code.h"

namespace eng {

// Words after the command word, quotes removed ("Row (3)" is one word).
using ScriptArgs = std::vector<std::string>;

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

struct ScriptTarget {
  enum class Kind { Path, Handler, Extension } kind = Kind::Path;
  std::string text;  // path, "Class.Handler", or the extension word
  ScriptArgs args;   // extension arguments
  std::string Describe() const {
    switch (kind) {
      case Kind::Path: return text;
      case Kind::Handler: return "@" + text;
      case Kind::Extension: {
        std::string s = text;
        for (auto& a : args) s += " " + a;
        return s;
      }
    }
    return text;
  }
};

struct ScriptCommand {
  enum class Op {
    Frames, Wait, Clock, Tap, Press, Release, Drag, ButtonDrag, Key, Screenshot,
    ExpectTarget, ExpectPref, ExpectFile, ExpectLog, ExpectExtension, CommandExtension,
  } op = Op::Frames;
  int line = 0;
  std::string source;  // the line without its comment, trimmed
  std::vector<ScriptTarget> targets;
  std::string word;    // predicate, key mode, extension word, file state ...
  std::string value;   // text to compare, key name, path, pref key ...
  ScriptArgs args;     // extension args
  double number = 0;
  bool valueIsText = false;
  KeyCode key = KeyCode::Unknown;
};

struct Script {
  std::string fileName;
  std::vector<ScriptCommand> commands;
};

// A text as a script writes it: in double quotes, with \" and \\ escaped.
// Bad input as a message can show it: bytes that are not printable ASCII (a BOM, a NUL, a
// control character) as \xHH, and no more than `maxBytes` of it, with the length of the rest.
inline std::string ScriptExcerpt(std::string_view s, size_t maxBytes = 80) {
  static const char* kHex = "0123456789ABCDEF";
  std::string out;
  size_t i = 0;
  for (; i < s.size() && out.size() < maxBytes; ++i) {
    auto c = static_cast<unsigned char>(s[i]);
    if (c >= 0x20 && c < 0x7F) {
      out += static_cast<char>(c);
    } else {
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  if (i < s.size()) out += "... (" + std::to_string(s.size() - i) + " more bytes)";
  return out;
}

inline std::string QuoteScriptText(std::string_view s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

}  // namespace eng
