#include "engine/script_driver.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>

#include "engine/engine.h"
#include "engine/files.h"
#include "engine/key_code.h"
#include "engine/key_value_store.h"
#include "engine/log.h"
#include "engine/ui_components.h"
#include "engine/ui_system.h"

namespace eng {

// ---- parsed form ----

struct ScriptDriver::Target {
  enum class Kind { Path, Handler, Extension } kind = Kind::Path;
  std::string text;  // path, "Class.Handler", or the extension word
  Args args;         // extension arguments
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

struct ScriptDriver::Command {
  enum class Op {
    Frames, Wait, Clock, Tap, Press, Release, Drag, Key, Screenshot,
    ExpectTarget, ExpectPref, ExpectEvent, ExpectFile, ExpectLog, ExpectExtension, CommandExtension,
  } op = Op::Frames;
  int line = 0;
  std::string source;  // the line without its comment, trimmed
  std::vector<Target> targets;
  std::string word;    // predicate, key mode, extension word, file state ...
  std::string value;   // text to compare, key name, path, pref key ...
  Args args;           // extension args, event params
  double number = 0;
  bool valueIsText = false;
  KeyCode key = KeyCode::Unknown;
};

ScriptDriver::Script::Script() = default;
ScriptDriver::Script::~Script() = default;
ScriptDriver::Script::Script(Script&&) noexcept = default;
ScriptDriver::Script& ScriptDriver::Script::operator=(Script&&) noexcept = default;

namespace {

// Limits that keep a typo ("frames 6000000") from running for hours.
constexpr double kMaxFrames = 216000;     // one virtual hour
constexpr double kMaxWaitSeconds = 3600;
constexpr double kMaxClockSeconds = 3e9;  // about 95 years; the wall clock's range holds it

struct TargetEntry {
  int argCount;
  ScriptDriver::TargetResolver resolver;
};

std::map<std::string, TargetEntry>& TargetRegistry() {
  static std::map<std::string, TargetEntry> registry;
  return registry;
}

std::map<std::string, ScriptDriver::Expectation>& ExpectationRegistry() {
  static std::map<std::string, ScriptDriver::Expectation> registry;
  return registry;
}

std::map<std::string, ScriptDriver::Expectation>& CommandRegistry() {
  static std::map<std::string, ScriptDriver::Expectation> registry;
  return registry;
}

struct Word {
  std::string text;
  bool quoted = false;
};

struct SyntaxError {
  std::string message;
};

// Splits a line into words. Quoted parts keep spaces; \" and \\ escape inside quotes; '#'
// outside quotes ends the line. Also returns the line without its comment, trimmed.
std::vector<Word> SplitLine(std::string_view line, std::string& source) {
  std::vector<Word> words;
  size_t i = 0, commentAt = line.size();
  bool inWord = false;
  while (i < line.size()) {
    char c = line[i];
    if (c == '#') {
      commentAt = i;
      break;
    }
    if (c == ' ' || c == '\t') {
      inWord = false;
      ++i;
      continue;
    }
    if (!inWord) {
      words.push_back({});
      inWord = true;
    }
    Word& w = words.back();
    if (c == '"') {
      w.quoted = true;
      ++i;
      bool closed = false;
      while (i < line.size()) {
        char q = line[i++];
        if (q == '"') {
          closed = true;
          break;
        }
        if (q == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) q = line[i++];
        w.text += q;
      }
      if (!closed) throw SyntaxError{"unterminated quote"};
      continue;
    }
    if (static_cast<unsigned char>(c) < 0x20) throw SyntaxError{"control character in the line"};
    w.text += c;
    ++i;
  }
  std::string_view kept = line.substr(0, commentAt);
  size_t b = kept.find_first_not_of(" \t"), e = kept.find_last_not_of(" \t");
  source = b == std::string_view::npos ? std::string() : std::string(kept.substr(b, e - b + 1));
  return words;
}

std::optional<double> ParseNumber(std::string_view s) {
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty()) return std::nullopt;
  double v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::optional<int32_t> ParseInt32(std::string_view s) {
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  int32_t v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return v;
}

std::string Quote(std::string_view s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

bool SafeRelativePath(std::string_view p) {
  if (p.empty() || p.front() == '/') return false;
  size_t start = 0;
  while (start <= p.size()) {
    size_t end = p.find('/', start);
    if (end == std::string_view::npos) end = p.size();
    if (p.substr(start, end - start) == "..") return false;
    start = end + 1;
  }
  for (char c : p)
    if (static_cast<unsigned char>(c) < 0x20 || c == '\\') return false;
  return true;
}

bool IsTargetPredicate(std::string_view w) {
  return w == "active" || w == "inactive" || w == "interactable" || w == "not-interactable" || w == "text";
}

// Reads one target starting at words[pos]; advances pos past it.
ScriptDriver::Args WordTexts(const std::vector<Word>& words, size_t from, size_t to) {
  ScriptDriver::Args out;
  for (size_t i = from; i < to && i < words.size(); ++i) out.push_back(words[i].text);
  return out;
}

// ---- a small JSON reader for the analytics lines ----

struct JsonMember;

struct JsonValue {
  enum class Kind { Null, Bool, Number, String, Object, Array } kind = Kind::Null;
  std::string text;  // scalars: the value as text (numbers as written)
  // Not std::pair: a pair may not hold the type being defined (libc++ and clang refuse it).
  std::vector<JsonMember> members;
};

struct JsonMember {
  std::string key;  // empty in an array
  JsonValue value;
};

class JsonReader {
 public:
  explicit JsonReader(std::string_view s) : s_(s) {}
  std::optional<JsonValue> ReadDocument() {
    JsonValue v;
    if (!Value(v, 0)) return std::nullopt;
    Skip();
    if (i_ != s_.size()) return std::nullopt;
    return v;
  }

 private:
  void Skip() {
    while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\t' || s_[i_] == '\r' || s_[i_] == '\n')) ++i_;
  }
  bool Literal(std::string_view word) {
    if (s_.substr(i_, word.size()) != word) return false;
    i_ += word.size();
    return true;
  }
  static void AppendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (cp < 0x800) {
      out += static_cast<char>(0xC0 | (cp >> 6));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      out += static_cast<char>(0xE0 | (cp >> 12));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (cp >> 18));
      out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }
  bool Hex4(uint32_t& out) {
    if (i_ + 4 > s_.size()) return false;
    out = 0;
    for (int k = 0; k < 4; ++k) {
      char c = s_[i_++];
      out <<= 4;
      if (c >= '0' && c <= '9') out |= static_cast<uint32_t>(c - '0');
      else if (c >= 'a' && c <= 'f') out |= static_cast<uint32_t>(c - 'a' + 10);
      else if (c >= 'A' && c <= 'F') out |= static_cast<uint32_t>(c - 'A' + 10);
      else return false;
    }
    return true;
  }
  bool String(std::string& out) {
    if (i_ >= s_.size() || s_[i_] != '"') return false;
    ++i_;
    while (i_ < s_.size()) {
      char c = s_[i_++];
      if (c == '"') return true;
      if (c != '\\') {
        out += c;
        continue;
      }
      if (i_ >= s_.size()) return false;
      char e = s_[i_++];
      switch (e) {
        case '"': case '\\': case '/': out += e; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'u': {
          uint32_t cp = 0;
          if (!Hex4(cp)) return false;
          if (cp >= 0xD800 && cp < 0xDC00 && Literal("\\u")) {
            uint32_t lo = 0;
            if (!Hex4(lo) || lo < 0xDC00 || lo > 0xDFFF) return false;
            cp = 0x10000 + ((cp - 0xD800) << 10) + (lo - 0xDC00);
          }
          AppendUtf8(out, cp);
          break;
        }
        default: return false;
      }
    }
    return false;
  }
  bool Value(JsonValue& v, int depth) {
    if (depth > 32) return false;
    Skip();
    if (i_ >= s_.size()) return false;
    char c = s_[i_];
    if (c == '{' || c == '[') {
      bool object = c == '{';
      v.kind = object ? JsonValue::Kind::Object : JsonValue::Kind::Array;
      ++i_;
      Skip();
      char close = object ? '}' : ']';
      if (i_ < s_.size() && s_[i_] == close) {
        ++i_;
        return true;
      }
      while (true) {
        std::string key;
        if (object) {
          Skip();
          if (!String(key)) return false;
          Skip();
          if (i_ >= s_.size() || s_[i_++] != ':') return false;
        }
        JsonValue member;
        if (!Value(member, depth + 1)) return false;
        v.members.push_back({std::move(key), std::move(member)});
        Skip();
        if (i_ >= s_.size()) return false;
        if (s_[i_] == ',') {
          ++i_;
          continue;
        }
        if (s_[i_] == close) {
          ++i_;
          return true;
        }
        return false;
      }
    }
    if (c == '"') {
      v.kind = JsonValue::Kind::String;
      return String(v.text);
    }
    if (Literal("true")) { v.kind = JsonValue::Kind::Bool; v.text = "true"; return true; }
    if (Literal("false")) { v.kind = JsonValue::Kind::Bool; v.text = "false"; return true; }
    if (Literal("null")) { v.kind = JsonValue::Kind::Null; v.text = "null"; return true; }
    size_t start = i_;
    while (i_ < s_.size() && (std::isdigit(static_cast<unsigned char>(s_[i_])) || s_[i_] == '-' ||
                              s_[i_] == '+' || s_[i_] == '.' || s_[i_] == 'e' || s_[i_] == 'E'))
      ++i_;
    v.kind = JsonValue::Kind::Number;
    v.text = std::string(s_.substr(start, i_ - start));
    return !v.text.empty() && ParseNumber(v.text).has_value();
  }

  std::string_view s_;
  size_t i_ = 0;
};

// An analytics line as its event name and its parameters; parameters under a nested object
// ("params") count as the event's own.
struct EventLine {
  std::string name;
  std::vector<JsonMember> params;
};

std::optional<EventLine> ReadEventLine(std::string_view line) {
  auto doc = JsonReader(line).ReadDocument();
  if (!doc || doc->kind != JsonValue::Kind::Object) return std::nullopt;
  EventLine out;
  for (auto& [key, value] : doc->members) {
    if (key == "event" && value.kind == JsonValue::Kind::String)
      out.name = value.text;
    else if (value.kind == JsonValue::Kind::Object)
      for (auto& member : value.members) out.params.push_back(member);
    else
      out.params.push_back({key, value});
  }
  if (out.name.empty()) return std::nullopt;
  return out;
}

bool ParamMatches(const JsonValue& v, const std::string& wanted) {
  if (v.kind == JsonValue::Kind::Number) {
    auto a = ParseNumber(v.text), b = ParseNumber(wanted);
    return a && b ? *a == *b : v.text == wanted;
  }
  if (v.kind == JsonValue::Kind::Object || v.kind == JsonValue::Kind::Array) return false;
  return v.text == wanted;
}

std::string DescribeEvent(const EventLine& e) {
  std::string s = e.name;
  for (auto& [k, v] : e.params) s += " " + k + "=" + (v.kind == JsonValue::Kind::String ? Quote(v.text) : v.text);
  return s;
}

}  // namespace

// ---- registries ----

void ScriptDriver::RegisterTarget(std::string word, int argCount, TargetResolver resolver) {
  TargetRegistry()[std::move(word)] = {argCount < 0 ? 0 : argCount, std::move(resolver)};
}

void ScriptDriver::RegisterExpectation(std::string word, Expectation expectation) {
  ExpectationRegistry()[std::move(word)] = std::move(expectation);
}

void ScriptDriver::RegisterCommand(std::string word, Expectation command) {
  CommandRegistry()[std::move(word)] = std::move(command);
}

// ---- parsing ----

namespace {

ScriptDriver::Args ArgsOf(const std::vector<Word>& w, size_t from) { return WordTexts(w, from, w.size()); }

}  // namespace

std::optional<ScriptDriver::Script> ScriptDriver::Parse(std::string_view text, const std::string& fileName,
                                                        std::vector<std::string>& errors) {
  Script script;
  script.fileName = fileName;
  size_t errorsBefore = errors.size();
  int lineNo = 0;
  size_t pos = 0;
  while (pos <= text.size()) {
    size_t nl = text.find('\n', pos);
    if (nl == std::string_view::npos) nl = text.size();
    std::string_view raw = text.substr(pos, nl - pos);
    pos = nl + 1;
    ++lineNo;
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
    std::string source;
    try {
      std::vector<Word> w = SplitLine(raw, source);
      if (w.empty()) {
        if (nl == text.size()) break;
        continue;
      }
      Command c;
      c.line = lineNo;
      c.source = source;
      const std::string& cmd = w[0].text;
      if (w[0].quoted) throw SyntaxError{"a line starts with a command word"};

      // Reads a target at w[i]; advances i.
      auto readTarget = [&](size_t& i) -> Target {
        if (i >= w.size()) throw SyntaxError{cmd + " needs a target"};
        Target t;
        const Word& first = w[i];
        if (!first.quoted && first.text.size() > 1 && first.text[0] == '@') {
          t.kind = Target::Kind::Handler;
          t.text = first.text.substr(1);
          ++i;
          return t;
        }
        if (!first.quoted) {
          auto& reg = TargetRegistry();
          if (auto it = reg.find(first.text); it != reg.end()) {
            t.kind = Target::Kind::Extension;
            t.text = first.text;
            size_t need = static_cast<size_t>(it->second.argCount);
            if (i + 1 + need > w.size())
              throw SyntaxError{first.text + " needs " + std::to_string(need) + " argument" + (need == 1 ? "" : "s")};
            t.args = WordTexts(w, i + 1, i + 1 + need);
            i += 1 + need;
            return t;
          }
        }
        if (first.text.empty()) throw SyntaxError{"empty target"};
        if (first.text == "@") throw SyntaxError{"@ needs a handler name, like @Class.Handler"};
        t.kind = Target::Kind::Path;
        t.text = first.text;
        ++i;
        return t;
      };
      auto needCount = [&](size_t n, const char* usage) {
        if (w.size() != n) throw SyntaxError{std::string("usage: ") + usage};
      };

      if (cmd == "frames") {
        needCount(2, "frames N");
        auto n = ParseInt32(w[1].text);
        if (!n || *n < 0 || *n > kMaxFrames)
          throw SyntaxError{"frames needs a whole number from 0 to " + std::to_string(static_cast<int>(kMaxFrames))};
        c.op = Command::Op::Frames;
        c.number = *n;
      } else if (cmd == "wait") {
        needCount(2, "wait SECONDS");
        auto s = ParseNumber(w[1].text);
        if (!s || *s < 0 || *s > kMaxWaitSeconds) throw SyntaxError{"wait needs seconds from 0 to 3600"};
        c.op = Command::Op::Wait;
        c.number = *s;
      } else if (cmd == "clock") {
        needCount(2, "clock +SECONDS");
        auto s = ParseNumber(w[1].text);
        if (!s || std::fabs(*s) > kMaxClockSeconds) throw SyntaxError{"clock needs a number of seconds, like +3600"};
        c.op = Command::Op::Clock;
        c.number = *s;
      } else if (cmd == "tap" || cmd == "press") {
        size_t i = 1;
        c.targets.push_back(readTarget(i));
        if (i != w.size()) throw SyntaxError{"unexpected \"" + w[i].text + "\" after the target"};
        c.op = cmd == "tap" ? Command::Op::Tap : Command::Op::Press;
      } else if (cmd == "release") {
        needCount(1, "release");
        c.op = Command::Op::Release;
      } else if (cmd == "drag") {
        size_t i = 1;
        while (i < w.size()) c.targets.push_back(readTarget(i));
        if (c.targets.size() < 2) throw SyntaxError{"drag needs at least two targets"};
        c.op = Command::Op::Drag;
      } else if (cmd == "key") {
        needCount(3, "key NAME down|up|tap");
        auto key = KeyCodeFromName(w[1].text);
        if (!key) throw SyntaxError{"unknown key \"" + w[1].text + "\""};
        if (w[2].text != "down" && w[2].text != "up" && w[2].text != "tap")
          throw SyntaxError{"key needs down, up or tap"};
        c.op = Command::Op::Key;
        c.key = *key;
        c.word = w[2].text;
      } else if (cmd == "screenshot") {
        needCount(2, "screenshot FILE.png");
        const std::string& f = w[1].text;
        if (f.size() < 5 || (f.compare(f.size() - 4, 4, ".png") != 0 && f.compare(f.size() - 4, 4, ".PNG") != 0))
          throw SyntaxError{"screenshot needs a .png file name"};
        c.op = Command::Op::Screenshot;
        c.value = f;
      } else if (cmd == "expect") {
        if (w.size() < 2) throw SyntaxError{"expect needs something to expect"};
        const Word& what = w[1];
        auto& expectations = ExpectationRegistry();
        auto& targets = TargetRegistry();
        bool extensionTargetWithPredicate = false;
        if (!what.quoted) {
          if (auto t = targets.find(what.text); t != targets.end()) {
            size_t after = 2 + static_cast<size_t>(t->second.argCount);
            extensionTargetWithPredicate = after < w.size() && IsTargetPredicate(w[after].text);
          }
        }
        if (!what.quoted && what.text == "pref") {
          c.op = Command::Op::ExpectPref;
          if (w.size() == 4 && w[3].text == "absent" && !w[3].quoted) {
            c.value = w[2].text;
            c.word = "absent";
          } else {
            if (w.size() != 5 || w[3].text != "=") throw SyntaxError{"usage: expect pref KEY = VALUE (or KEY absent)"};
            c.value = w[2].text;
            c.args = {w[4].text};
            c.valueIsText = w[4].quoted;
            if (!c.valueIsText && !ParseInt32(w[4].text))
              throw SyntaxError{"a pref value is a 32-bit integer or a quoted text"};
          }
        } else if (!what.quoted && what.text == "event") {
          if (w.size() < 3) throw SyntaxError{"usage: expect event NAME [KEY=VALUE ...]"};
          c.op = Command::Op::ExpectEvent;
          c.value = w[2].text;
          for (size_t i = 3; i < w.size(); ++i) {
            size_t eq = w[i].text.find('=');
            if (eq == std::string::npos || eq == 0) throw SyntaxError{"event parameters are KEY=VALUE, not \"" + w[i].text + "\""};
            c.args.push_back(w[i].text);
          }
        } else if (!what.quoted && what.text == "file") {
          needCount(4, "expect file RELPATH exists|absent");
          if (!SafeRelativePath(w[2].text)) throw SyntaxError{"the file must be a path inside the data directory"};
          if (w[3].text != "exists" && w[3].text != "absent") throw SyntaxError{"expect file needs exists or absent"};
          c.op = Command::Op::ExpectFile;
          c.value = w[2].text;
          c.word = w[3].text;
        } else if (!what.quoted && what.text == "log") {
          needCount(3, "expect log \"TEXT\"");
          if (w[2].text.empty()) throw SyntaxError{"expect log needs a text"};
          c.op = Command::Op::ExpectLog;
          c.value = w[2].text;
        } else if (!what.quoted && !extensionTargetWithPredicate && expectations.count(what.text)) {
          c.op = Command::Op::ExpectExtension;
          c.word = what.text;
          c.args = ArgsOf(w, 2);
          auto& handler = expectations.at(what.text);
          if (handler.validate) {
            std::string problem = handler.validate(c.args);
            if (!problem.empty()) throw SyntaxError{problem};
          }
        } else {
          size_t i = 1;
          c.targets.push_back(readTarget(i));
          if (i >= w.size())
            throw SyntaxError{"expect TARGET needs active, inactive, interactable, not-interactable or text \"TEXT\""};
          c.op = Command::Op::ExpectTarget;
          c.word = w[i].text;
          if (!IsTargetPredicate(c.word) || w[i].quoted)
            throw SyntaxError{"unknown expectation \"" + w[i].text + "\""};
          if (c.word == "text") {
            if (i + 2 != w.size()) throw SyntaxError{"usage: expect TARGET text \"TEXT\""};
            c.value = w[i + 1].text;
          } else if (i + 1 != w.size()) {
            throw SyntaxError{"unexpected \"" + w[i + 1].text + "\" at the end"};
          }
        }
      } else if (auto ext = CommandRegistry().find(cmd); ext != CommandRegistry().end()) {
        c.op = Command::Op::CommandExtension;
        c.word = cmd;
        c.args = ArgsOf(w, 1);
        if (ext->second.validate) {
          std::string problem = ext->second.validate(c.args);
          if (!problem.empty()) throw SyntaxError{problem};
        }
      } else {
        throw SyntaxError{"unknown command \"" + cmd + "\""};
      }
      script.commands.push_back(std::move(c));
    } catch (const SyntaxError& e) {
      std::string shown = source.empty() ? std::string(raw) : source;
      errors.push_back("script " + fileName + ":" + std::to_string(lineNo) + ": " + shown +
                       ": syntax error: " + e.message);
    } catch (const std::exception& e) {
      // An extension's validate that throws refuses its line, like any other bad line.
      std::string shown = source.empty() ? std::string(raw) : source;
      errors.push_back("script " + fileName + ":" + std::to_string(lineNo) + ": " + shown +
                       ": syntax error: " + e.what());
    }
    if (nl == text.size()) break;
  }
  if (errors.size() != errorsBefore) return std::nullopt;
  return script;
}

// ---- running ----

ScriptDriver::ScriptDriver(Engine& engine) : engine_(engine) { UiSystem::Install(engine_); }

Object* ScriptDriver::Resolve(const Target& target, std::string& why) {
  switch (target.kind) {
    case Target::Kind::Path: {
      Object* o = engine_.Find(target.text);
      if (!o) why = "no object at " + Quote(target.text);
      return o;
    }
    case Target::Kind::Handler: {
      // The button a player could see: active in the hierarchy, bound to that handler.
      for (Button* b : engine_.FindComponents<Button>(false))
        if (b->onClick.Has(target.text) && b->gameObject()->activeInHierarchy()) return b->gameObject();
      why = "no visible button bound to " + target.text;
      return nullptr;
    }
    case Target::Kind::Extension: {
      auto& reg = TargetRegistry();
      auto it = reg.find(target.text);
      if (it == reg.end()) {
        why = "no target kind " + Quote(target.text);
        return nullptr;
      }
      Object* o = it->second.resolver(engine_, target.args, why);
      if (!o && why.empty()) why = "no " + target.Describe();
      return o;
    }
  }
  return nullptr;
}

std::optional<Vec2> ScriptDriver::PointAt(const Target& target, std::string& why) {
  Object* o = Resolve(target, why);
  if (!o) return std::nullopt;
  if (!o->activeInHierarchy()) {
    why = target.Describe() + " inactive";
    return std::nullopt;
  }
  UiSystem& ui = UiSystem::Install(engine_);
  ui.Layout();
  Rect r = ui.ScreenRect(*o);
  if (r == Rect{}) {
    why = target.Describe() + " not placed on the screen";
    return std::nullopt;
  }
  return r.Center();
}

namespace {

bool ButtonInteractable(const Button& b) {
  if (!b.interactable || !b.enabled) return false;
  for (const Object* o = b.gameObject(); o; o = o->Parent())
    if (auto* g = o->GetComponent<CanvasGroup>(); g && !g->interactable) return false;
  return true;
}

}  // namespace

ScriptCheck ScriptDriver::ExpectOnTarget(const Command& c) {
  const Target& t = c.targets.front();
  std::string expected = t.Describe() + " " + c.word + (c.word == "text" ? " " + Quote(c.value) : "");
  std::string why;
  Object* o = Resolve(t, why);
  if (c.word == "inactive") {
    // A handler target means a visible button; none visible is what "inactive" asks for.
    if (!o) return t.kind == Target::Kind::Handler ? ScriptCheck::Held() : ScriptCheck::Failed(expected, why);
    if (!o->activeInHierarchy()) return ScriptCheck::Held();
    return ScriptCheck::Failed(expected, t.kind == Target::Kind::Handler ? "a visible button " + o->Path() : "active");
  }
  if (!o) return ScriptCheck::Failed(expected, why);
  if (c.word == "active") {
    if (o->activeInHierarchy()) return ScriptCheck::Held();
    return ScriptCheck::Failed(expected, o->activeSelf() ? "inactive (a parent is inactive)" : "inactive");
  }
  if (c.word == "interactable" || c.word == "not-interactable") {
    auto* b = o->GetComponent<Button>();
    if (!b) return ScriptCheck::Failed(expected, "no Button on " + o->Path());
    bool is = ButtonInteractable(*b);
    if (is == (c.word == "interactable")) return ScriptCheck::Held();
    return ScriptCheck::Failed(expected, is ? "interactable" : "not-interactable");
  }
  // text
  Text* text = o->GetComponent<Text>();
  if (!text) text = o->GetComponentInChildren<Text>(true);
  if (!text) return ScriptCheck::Failed(expected, "no Text on " + o->Path());
  if (text->text == c.value) return ScriptCheck::Held();
  return ScriptCheck::Failed(expected, "text " + Quote(text->text));
}

ScriptCheck ScriptDriver::ExpectPref(const Command& c) {
  KeyValueStore& store = engine_.store();
  const std::string& key = c.value;
  std::string expected = "pref " + key + (c.word == "absent" ? " absent" : " = " + (c.valueIsText ? Quote(c.args[0]) : c.args[0]));
  bool has = store.HasKey(key);
  // The store keeps the type: an integer reads back whatever default is passed.
  bool isInt = has && store.GetInt(key, 0) == store.GetInt(key, 1);
  std::string seen = !has ? "absent" : isInt ? std::to_string(store.GetInt(key, 0)) : Quote(store.GetString(key));
  if (c.word == "absent") return has ? ScriptCheck::Failed(expected, seen) : ScriptCheck::Held();
  if (!has) return ScriptCheck::Failed(expected, "absent");
  if (c.valueIsText) {
    if (!isInt && store.GetString(key) == c.args[0]) return ScriptCheck::Held();
    return ScriptCheck::Failed(expected, isInt ? "the integer " + seen : seen);
  }
  if (isInt && store.GetInt(key, 0) == *ParseInt32(c.args[0])) return ScriptCheck::Held();
  return ScriptCheck::Failed(expected, isInt ? seen : "the text " + seen);
}

ScriptCheck ScriptDriver::ExpectEvent(const Command& c) {
  std::string expected = "event " + c.value;
  for (auto& p : c.args) expected += " " + p;
  std::string path = files::Join(engine_.dataDirectory(), "analytics.jsonl");
  auto content = files::ReadFile(path);
  if (!content) return ScriptCheck::Failed(expected, "no analytics.jsonl in the data directory");
  std::istringstream lines(*content);
  std::string line;
  size_t count = 0;
  std::optional<EventLine> lastSameName;
  while (std::getline(lines, line)) {
    auto e = ReadEventLine(line);
    if (!e) continue;
    ++count;
    if (e->name != c.value) continue;
    bool all = true;
    for (auto& want : c.args) {
      size_t eq = want.find('=');
      std::string k = want.substr(0, eq), v = want.substr(eq + 1);
      bool found = false;
      for (auto& [pk, pv] : e->params)
        if (pk == k && ParamMatches(pv, v)) found = true;
      all = all && found;
    }
    if (all) return ScriptCheck::Held();
    lastSameName = std::move(e);
  }
  if (lastSameName) return ScriptCheck::Failed(expected, DescribeEvent(*lastSameName));
  return ScriptCheck::Failed(expected, "no " + c.value + " event among " + std::to_string(count));
}

ScriptCheck ScriptDriver::Execute(const Command& c) {
  using Op = Command::Op;
  UiSystem& ui = UiSystem::Install(engine_);
  std::string why;
  switch (c.op) {
    case Op::Frames: engine_.RunFrames(static_cast<int>(c.number)); return ScriptCheck::Held();
    case Op::Wait: engine_.RunSeconds(c.number); return ScriptCheck::Held();
    case Op::Clock: engine_.wallClock().Advance(c.number); return ScriptCheck::Held();
    case Op::Tap:
    case Op::Press: {
      auto at = PointAt(c.targets.front(), why);
      if (!at) return ScriptCheck::Failed(c.targets.front().Describe() + " on screen", why);
      pointer_ = *at;
      ui.PointerDown(*at);
      engine_.Tick();
      if (c.op == Op::Tap) {
        ui.PointerUp(*at);
        engine_.Tick();
      }
      return ScriptCheck::Held();
    }
    case Op::Release:
      ui.PointerUp(pointer_);
      engine_.Tick();
      return ScriptCheck::Held();
    case Op::Drag: {
      for (size_t i = 0; i < c.targets.size(); ++i) {
        auto at = PointAt(c.targets[i], why);
        if (!at) {
          if (i > 0) {  // let go where the pointer is, so a failed drag leaves nothing held
            ui.PointerUp(pointer_);
            engine_.Tick();
          }
          return ScriptCheck::Failed(c.targets[i].Describe() + " on screen", why);
        }
        pointer_ = *at;
        if (i == 0) ui.PointerDown(*at);
        else ui.PointerMove(*at);
        engine_.Tick();
      }
      ui.PointerUp(pointer_);
      engine_.Tick();
      return ScriptCheck::Held();
    }
    case Op::Key:
      if (c.word == "down" || c.word == "tap") {
        ui.Key(c.key, true);
        engine_.Tick();
      }
      if (c.word == "up" || c.word == "tap") {
        ui.Key(c.key, false);
        engine_.Tick();
      }
      return ScriptCheck::Held();
    case Op::Screenshot:
      if (ui.Screenshot(c.value)) return ScriptCheck::Held();
      return ScriptCheck::Failed("a screenshot written to " + c.value, "it could not be written");
    case Op::ExpectTarget: return ExpectOnTarget(c);
    case Op::ExpectPref: return ExpectPref(c);
    case Op::ExpectEvent: return ExpectEvent(c);
    case Op::ExpectFile: {
      bool exists = files::Exists(files::Join(engine_.dataDirectory(), c.value));
      if (exists == (c.word == "exists")) return ScriptCheck::Held();
      return ScriptCheck::Failed("file " + c.value + " " + c.word, exists ? "it exists" : "it is absent");
    }
    case Op::ExpectLog:
      if (Log::Contains(c.value)) return ScriptCheck::Held();
      return ScriptCheck::Failed("a log line containing " + Quote(c.value),
                                 "none among " + std::to_string(Log::Recent().size()) + " lines");
    case Op::ExpectExtension: {
      auto& reg = ExpectationRegistry();
      auto it = reg.find(c.word);
      if (it == reg.end() || !it->second.check)
        return ScriptCheck::Failed(c.source.substr(7), "no handler for expect " + c.word);
      ScriptCheck result = it->second.check(engine_, c.args);
      if (!result.held && result.expected.empty()) result.expected = c.source.substr(7);
      return result;
    }
    case Op::CommandExtension: {
      auto& reg = CommandRegistry();
      auto it = reg.find(c.word);
      if (it == reg.end() || !it->second.check) return ScriptCheck::Failed(c.source, "no handler for " + c.word);
      ScriptCheck result = it->second.check(engine_, c.args);
      if (!result.held && result.expected.empty()) result.expected = c.source;
      return result;
    }
  }
  return ScriptCheck::Held();
}

bool ScriptDriver::Run(const Script& script, std::string& failure) {
  for (const Command& c : script.commands) {
    ScriptCheck result;
    // A throwing extension fails its line instead of ending the run unexplained.
    try {
      result = Execute(c);
    } catch (const std::exception& e) {
      result = ScriptCheck::Failed("the line to run", std::string("an exception: ") + e.what());
    } catch (...) {
      result = ScriptCheck::Failed("the line to run", "an exception");
    }
    if (!result.held) {
      failure = "script " + script.fileName + ":" + std::to_string(c.line) + ": " + c.source + ": expected " +
                result.expected + ", saw " + result.saw;
      return false;
    }
  }
  return true;
}

int ScriptDriver::RunFile(Engine& engine, const std::string& path) {
  auto text = files::ReadFile(path);
  if (!text) {
    std::fprintf(stderr, "script %s: cannot read the file\n", path.c_str());
    return 2;
  }
  std::vector<std::string> errors;
  auto script = Parse(*text, path, errors);
  if (!script) {
    for (auto& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
    std::fprintf(stderr, "script %s: refused, nothing was run\n", path.c_str());
    return 2;
  }
  ScriptDriver driver(engine);
  std::string failure;
  if (!driver.Run(*script, failure)) {
    std::fprintf(stderr, "%s\n", failure.c_str());
    return 1;
  }
  std::printf("script %s: %zu lines carried out, every expectation held\n", path.c_str(), script->commands.size());
  return 0;
}

}  // namespace eng
