/*
 * Turns script text into a Script of ScriptCommands, one for each line that holds more than blanks
 * and a comment. SplitLine cuts a line into words, the first word picks the branch that fills the
 * command, and a shared lambda reads targets while moving an index along the words. A bad line
 * throws, is caught inside the line loop and becomes one error message, so a single pass reports
 * every bad line, yet no partial script is returned. The words of game rooms are looked up in the
 * process-wide ScriptWords during parsing, so they must be registered before Parse runs.
 */
#include "engine/script_parser.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

#include "engine/number_text.h"
#include "engine/script_words.h"

namespace eng {

namespace {

// Limits that keep a typo ("frames 6000000") from running for hours.
constexpr double kMaxFrames = 216000;     // one virtual hour
// The error text of `wait` spells this limit out as 3600, so the two must change together.
constexpr double kMaxWaitSeconds = 3600;
constexpr double kMaxClockSeconds = 3e9;  // about 95 years; the wall clock's range holds it

// `quoted` is set as soon as any part of the word stood in quotes: a"b c"d is the single word `ab
// cd` with quoted true. Parse uses the flag to tell text from keywords and numbers.
struct Word {
  std::string text;
  bool quoted = false;
};

// Not derived from std::exception, so Parse needs its own catch for it beside the one for
// exceptions out of extension code.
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
    // This also ends a line in the middle of a word: `tap a#b` leaves the words `tap` and `a`. A
    // '#' inside quotes is consumed by the inner loop below and never gets here.
    if (c == '#') {
      commentAt = i;
      break;
    }
    if (c == ' ' || c == '\t') {
      inWord = false;
      ++i;
      continue;
    }
    // The word is created before its first character is looked at, so "" still yields a word,
    // empty but quoted. That is what lets `expect pref KEY = ""` have five words.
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
        // A backslash before any other character stays as it is, so "a\n" keeps both the backslash
        // and the n.
        if (q == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) q = line[i++];
        w.text += q;
      }
      if (!closed) throw SyntaxError{"unterminated quote"};
      // inWord stays true here, so characters right after the closing quote join the same word
      // instead of starting a new one.
      continue;
    }
    // The cast keeps UTF-8 bytes from 0x80 up out of this test where char is signed; they would be
    // negative and look like control characters.
    if (static_cast<unsigned char>(c) < 0x20) throw SyntaxError{"control character in the line"};
    w.text += c;
    ++i;
  }
  // `source` is assigned only once the whole line has split. When a throw comes earlier it stays
  // empty, which Parse takes as the sign to quote the raw line instead.
  std::string_view kept = line.substr(0, commentAt);
  size_t b = kept.find_first_not_of(" \t"), e = kept.find_last_not_of(" \t");
  source = b == std::string_view::npos ? std::string() : std::string(kept.substr(b, e - b + 1));
  return words;
}

// from_chars accepts a leading minus but no plus, so one plus is dropped first. The whole text
// must be used up: `12x`, a lone `+` and 2147483648, which is out of range, all give nullopt.
std::optional<int32_t> ParseInt32(std::string_view s) {
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  int32_t v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return v;
}

// Compares whole components between slashes with "..", so `a/../b` is refused while `a..b/c`
// passes. This is a test of the text alone; the file system is not consulted.
bool SafeRelativePath(std::string_view p) {
  if (p.empty() || p.front() == '/') return false;
  size_t start = 0;
  while (start <= p.size()) {
    size_t end = p.find('/', start);
    if (end == std::string_view::npos) end = p.size();
    if (p.substr(start, end - start) == "..") return false;
    start = end + 1;
  }
  // With backslashes refused, '/' is the only separator the component loop above has to know.
  for (char c : p)
    if (static_cast<unsigned char>(c) < 0x20 || c == '\\') return false;
  return true;
}

// Parse uses this twice: to decide whether an `expect` line speaks about an extension target, and
// to check the word after a target. A new predicate must also be added to the error text there.
bool IsTargetPredicate(std::string_view w) {
  return w == "active" || w == "inactive" || w == "interactable" || w == "not-interactable" || w == "text";
}

// Takes the half-open range [from, to), cut off at the end of the line. The quoted flags are lost,
// so an extension cannot tell 5 from "5" in its arguments.
ScriptArgs WordTexts(const std::vector<Word>& words, size_t from, size_t to) {
  ScriptArgs out;
  for (size_t i = from; i < to && i < words.size(); ++i) out.push_back(words[i].text);
  return out;
}

ScriptArgs ArgsOf(const std::vector<Word>& w, size_t from) { return WordTexts(w, from, w.size()); }

}  // namespace

std::optional<Script> ScriptParser::Parse(std::string_view text, const std::string& fileName,
                                                        std::vector<std::string>& errors) {
  Script script;
  script.fileName = fileName;
  // The caller's list may already hold messages; only growth beyond this count makes the parse
  // fail.
  size_t errorsBefore = errors.size();
  int lineNo = 0;
  size_t pos = 0;
  while (pos <= text.size()) {
    size_t nl = text.find('\n', pos);
    if (nl == std::string_view::npos) nl = text.size();
    std::string_view raw = text.substr(pos, nl - pos);
    pos = nl + 1;
    ++lineNo;
    // Files with CRLF line ends are accepted this way; SplitLine would refuse the '\r' as a
    // control character.
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
    // Declared outside the try so that the catch blocks can still show it.
    std::string source;
    try {
      std::vector<Word> w = SplitLine(raw, source);
      if (w.empty()) {
        if (nl == text.size()) break;
        continue;
      }
      ScriptCommand c;
      c.line = lineNo;
      c.source = source;
      const std::string& cmd = w[0].text;
      if (w[0].quoted) throw SyntaxError{"a line starts with a command word"};

      // Reads a target at w[i]; advances i.
      auto readTarget = [&](size_t& i) -> ScriptTarget {
        if (i >= w.size()) throw SyntaxError{cmd + " needs a target"};
        ScriptTarget t;
        const Word& first = w[i];
        // Quotes switch off both special forms: "@x" in quotes, or a quoted extension word, is
        // read as a plain path. A lone @ fails the length test and is refused further down.
        if (!first.quoted && first.text.size() > 1 && first.text[0] == '@') {
          t.kind = ScriptTarget::Kind::Handler;
          t.text = first.text.substr(1);
          ++i;
          return t;
        }
        if (!first.quoted) {
          if (const ScriptWords::TargetWord* word = ScriptWords::FindTarget(first.text)) {
            t.kind = ScriptTarget::Kind::Extension;
            t.text = first.text;
            // For `tap cell 2 3` with a two-argument `cell`, i is 1 and need is 2, so 1 + 1 + 2 =
            // 4 words are required and i ends at 4, just past the target.
            size_t need = static_cast<size_t>(word->argCount);
            if (i + 1 + need > w.size())
              throw SyntaxError{first.text + " needs " + std::to_string(need) + " argument" + (need == 1 ? "" : "s")};
            t.args = WordTexts(w, i + 1, i + 1 + need);
            i += 1 + need;
            return t;
          }
        }
        if (first.text.empty()) throw SyntaxError{"empty target"};
        if (first.text == "@") throw SyntaxError{"@ needs a handler name, like @Class.Handler"};
        t.kind = ScriptTarget::Kind::Path;
        t.text = first.text;
        ++i;
        return t;
      };
      // The count includes the command word itself, so `release` alone is 1.
      auto needCount = [&](size_t n, const char* usage) {
        if (w.size() != n) throw SyntaxError{std::string("usage: ") + usage};
      };

      if (cmd == "frames") {
        needCount(2, "frames N");
        auto n = ParseInt32(w[1].text);
        if (!n || *n < 0 || *n > kMaxFrames)
          throw SyntaxError{"frames needs a whole number from 0 to " + std::to_string(static_cast<int>(kMaxFrames))};
        c.op = ScriptCommand::Op::Frames;
        c.number = *n;
      } else if (cmd == "wait") {
        needCount(2, "wait SECONDS");
        auto s = ParseNumber(w[1].text);
        if (!s || *s < 0 || *s > kMaxWaitSeconds) throw SyntaxError{"wait needs seconds from 0 to 3600"};
        c.op = ScriptCommand::Op::Wait;
        c.number = *s;
      } else if (cmd == "clock") {
        needCount(2, "clock +SECONDS");
        auto s = ParseNumber(w[1].text);
        // The limit applies to the absolute value, so negative seconds are accepted as well.
        if (!s || std::fabs(*s) > kMaxClockSeconds) throw SyntaxError{"clock needs a number of seconds, like +3600"};
        c.op = ScriptCommand::Op::Clock;
        c.number = *s;
      } else if (cmd == "tap" || cmd == "press") {
        size_t i = 1;
        c.targets.push_back(readTarget(i));
        if (i != w.size()) throw SyntaxError{"unexpected \"" + w[i].text + "\" after the target"};
        c.op = cmd == "tap" ? ScriptCommand::Op::Tap : ScriptCommand::Op::Press;
      } else if (cmd == "release") {
        needCount(1, "release");
        c.op = ScriptCommand::Op::Release;
      } else if (cmd == "drag") {
        // Targets differ in length, so the loop runs until the words are used up and counts
        // targets, not words: `drag cell 0 0 cell 0 1` has seven words but two targets.
        size_t i = 1;
        while (i < w.size()) c.targets.push_back(readTarget(i));
        if (c.targets.size() < 2) throw SyntaxError{"drag needs at least two targets"};
        c.op = ScriptCommand::Op::Drag;
      } else if (cmd == "right-drag" || cmd == "middle-drag") {
        size_t i = 1;
        while (i < w.size()) c.targets.push_back(readTarget(i));
        if (c.targets.size() < 2) throw SyntaxError{cmd + " needs at least two targets"};
        c.op = ScriptCommand::Op::ButtonDrag;
      } else if (cmd == "key") {
        needCount(3, "key NAME down|up|tap");
        // The name is resolved while reading, so a misspelt key refuses the script before it
        // starts.
        auto key = KeyCodeFromName(w[1].text);
        if (!key) throw SyntaxError{"unknown key \"" + w[1].text + "\""};
        if (w[2].text != "down" && w[2].text != "up" && w[2].text != "tap")
          throw SyntaxError{"key needs down, up or tap"};
        c.op = ScriptCommand::Op::Key;
        c.key = *key;
        c.word = w[2].text;
      } else if (cmd == "screenshot") {
        needCount(2, "screenshot FILE.png");
        const std::string& f = w[1].text;
        // The length test comes first because size() - 4 would wrap around for shorter names; it
        // also demands at least one character before the extension. Mixed case such as `.Png` is
        // refused.
        if (f.size() < 5 || (f.compare(f.size() - 4, 4, ".png") != 0 && f.compare(f.size() - 4, 4, ".PNG") != 0))
          throw SyntaxError{"screenshot needs a .png file name"};
        c.op = ScriptCommand::Op::Screenshot;
        c.value = f;
      } else if (cmd == "expect") {
        if (w.size() < 2) throw SyntaxError{"expect needs something to expect"};
        const Word& what = w[1];
        // A word can be registered both as a target and as an expectation. The word after the
        // target's arguments settles it: in `expect cell 2 3 active`, with two arguments, `after`
        // is 4 and w[4] is a predicate, so the line is read as a target check.
        bool extensionTargetWithPredicate = false;
        if (!what.quoted) {
          if (const ScriptWords::TargetWord* t = ScriptWords::FindTarget(what.text)) {
            size_t after = 2 + static_cast<size_t>(t->argCount);
            extensionTargetWithPredicate = after < w.size() && IsTargetPredicate(w[after].text);
          }
        }
        // The built-in words are tested before the registered ones, so an extension expectation
        // named pref, file or log is not reached. Quoting the word makes it a target path instead.
        if (!what.quoted && what.text == "pref") {
          c.op = ScriptCommand::Op::ExpectPref;
          if (w.size() == 4 && w[3].text == "absent" && !w[3].quoted) {
            c.value = w[2].text;
            c.word = "absent";
          } else {
            if (w.size() != 5 || w[3].text != "=") throw SyntaxError{"usage: expect pref KEY = VALUE (or KEY absent)"};
            c.value = w[2].text;
            c.args = {w[4].text};
            // Quoting decides the type expected of the pref: 5 is an integer, "5" is a text. The
            // written form is kept in args either way, and number is filled for integers only.
            c.valueIsText = w[4].quoted;
            if (!c.valueIsText) {
              auto n = ParseInt32(w[4].text);
              if (!n) throw SyntaxError{"a pref value is a 32-bit integer or a quoted text"};
              c.number = *n;
            }
          }
        } else if (!what.quoted && what.text == "file") {
          needCount(4, "expect file RELPATH exists|absent");
          if (!SafeRelativePath(w[2].text)) throw SyntaxError{"the file must be a path inside the data directory"};
          if (w[3].text != "exists" && w[3].text != "absent") throw SyntaxError{"expect file needs exists or absent"};
          c.op = ScriptCommand::Op::ExpectFile;
          c.value = w[2].text;
          c.word = w[3].text;
        } else if (!what.quoted && what.text == "log") {
          needCount(3, "expect log \"TEXT\"");
          // Every line contains the empty text, so such a check would prove nothing.
          if (w[2].text.empty()) throw SyntaxError{"expect log needs a text"};
          c.op = ScriptCommand::Op::ExpectLog;
          c.value = w[2].text;
        } else if (const ScriptWords::Expectation* handler = what.quoted || extensionTargetWithPredicate
                                                                 ? nullptr
                                                                 : ScriptWords::FindExpectation(what.text)) {
          c.op = ScriptCommand::Op::ExpectExtension;
          c.word = what.text;
          c.args = ArgsOf(w, 2);
          // validate is optional, and calling an empty std::function would throw. Only the shape
          // of the arguments is judged here; `check` is not called while parsing.
          if (handler->validate) {
            std::string problem = handler->validate(c.args);
            if (!problem.empty()) throw SyntaxError{problem};
          }
        } else {
          size_t i = 1;
          c.targets.push_back(readTarget(i));
          if (i >= w.size())
            throw SyntaxError{"expect TARGET needs active, inactive, interactable, not-interactable or text \"TEXT\""};
          c.op = ScriptCommand::Op::ExpectTarget;
          c.word = w[i].text;
          // The predicate must be unquoted, so `expect X "active"` is refused.
          if (!IsTargetPredicate(c.word) || w[i].quoted)
            throw SyntaxError{"unknown expectation \"" + w[i].text + "\""};
          if (c.word == "text") {
            // The text may be empty, which allows a check against "".
            if (i + 2 != w.size()) throw SyntaxError{"usage: expect TARGET text \"TEXT\""};
            c.value = w[i + 1].text;
          } else if (i + 1 != w.size()) {
            throw SyntaxError{"unexpected \"" + w[i + 1].text + "\" at the end"};
          }
        }
      } else if (const ScriptWords::Expectation* ext = ScriptWords::FindCommand(cmd)) {
        // Extension commands are looked up last, so one registered under a built-in command's name
        // does not replace the built-in.
        c.op = ScriptCommand::Op::CommandExtension;
        c.word = cmd;
        c.args = ArgsOf(w, 1);
        if (ext->validate) {
          std::string problem = ext->validate(c.args);
          if (!problem.empty()) throw SyntaxError{problem};
        }
      } else {
        throw SyntaxError{"unknown command \"" + cmd + "\""};
      }
      // Reached only when every check on the line has passed, so a half-filled command is never
      // stored.
      script.commands.push_back(std::move(c));
    } catch (const SyntaxError& e) {
      std::string shown = ScriptExcerpt(source.empty() ? std::string_view(raw) : std::string_view(source));
      errors.push_back("script " + fileName + ":" + std::to_string(lineNo) + ": " + shown +
                       ": syntax error: " + ScriptExcerpt(e.message, 200));
    } catch (const std::exception& e) {
      // An extension's validate that throws refuses its line, like any other bad line.
      std::string shown = ScriptExcerpt(source.empty() ? std::string_view(raw) : std::string_view(source));
      errors.push_back("script " + fileName + ":" + std::to_string(lineNo) + ": " + shown +
                       ": syntax error: " + ScriptExcerpt(e.what(), 200));
    }
    if (nl == text.size()) break;
  }
  if (errors.size() != errorsBefore) return std::nullopt;
  return script;
}

}  // namespace eng
