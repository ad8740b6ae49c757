/*
 * Reads a log of analytics events, one JSON object per line, and lets test scripts assert that an
 * event was written. RegisterScriptWords adds the "event" expectation, whose check calls Expect;
 * that reads the whole file anew and passes each line to ReadLine, which flattens it into a name
 * and parameters. Matches then compares those with the KEY=VALUE words of the script. No state is
 * kept between checks.
 */
#include "platform/analytics_log_reader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string_view>

#include "engine/number_text.h"
#include "engine/engine.h"
#include "engine/files.h"
#include "engine/script_words.h"

namespace plat {

namespace {

using Json = nlohmann::json;

// Sets text for strings and number for numbers, and Matches picks its comparison by which one is
// set. The shown form is for messages and for values that have neither, such as true or null.
void AddParam(std::vector<AnalyticsLine::Param>& out, const std::string& key, const Json& value) {
  AnalyticsLine::Param p;
  p.key = key;
  if (value.is_string()) {
    p.text = value.get<std::string>();
    p.shown = eng::QuoteScriptText(*p.text);
  } else if (value.is_number()) {
    p.number = value.get<double>();
    p.shown = value.dump();
  } else if (value.is_boolean() || value.is_null()) {
    p.shown = value.dump();
  } else {
    return;  // arrays are not parameters a script can name
  }
  out.push_back(std::move(p));
}

bool Matches(const AnalyticsLine::Param& p, const std::string& wanted) {
  if (p.number) {
    // Numbers compare by value, so a logged 1.5 matches a wanted 1.50. A wanted word that is no
    // number is compared with the JSON spelling instead.
    auto w = eng::ParseNumber(wanted);
    return w ? *p.number == *w : p.shown == wanted;
  }
  // Compared with the raw string, so the script's value must not carry the quotes that Describe
  // prints.
  if (p.text) return *p.text == wanted;
  return p.shown == wanted;
}

}  // namespace

std::string AnalyticsLine::Describe() const {
  std::string s = name;
  for (const Param& p : params) s += " " + p.key + "=" + p.shown;
  return s;
}

std::optional<AnalyticsLine> AnalyticsLogReader::ReadLine(std::string_view line) {
  // No exceptions: a torn or foreign line is skipped, not fatal.
  Json doc = Json::parse(line, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return std::nullopt;
  AnalyticsLine out;
  // Objects are flattened one level: {"event":"win","params":{"level":3}} becomes "win level=3".
  // Anything nested deeper is dropped by AddParam.
  for (const auto& [key, value] : doc.items()) {
    if (key == "event" && value.is_string()) {
      out.name = value.get<std::string>();
    } else if (value.is_object()) {
      for (const auto& [innerKey, innerValue] : value.items()) AddParam(out.params, innerKey, innerValue);
    } else {
      AddParam(out.params, key, value);
    }
  }
  // An object without a string "event" is no event, and Expect does not count it.
  if (out.name.empty()) return std::nullopt;
  return out;
}

// Holds as soon as one event anywhere in the log has the name and every wanted pair; extra
// parameters are ignored, and with no pairs the name is enough.
eng::ScriptCheck AnalyticsLogReader::Expect(const std::string& dataDirectory, const std::string& name,
                                            const std::vector<std::string>& keyValues) {
  std::string expected = "event " + name;
  for (auto& kv : keyValues) expected += " " + kv;
  auto content = eng::files::ReadFile(eng::files::Join(dataDirectory, kFileName));
  if (!content) return eng::ScriptCheck::Failed(expected, std::string("no ") + kFileName + " in the data directory");
  size_t count = 0;
  std::optional<AnalyticsLine> lastSameName;
  const std::string_view text = *content;
  for (size_t start = 0; start < text.size();) {
    // A last line without a newline ends at the text's size, and start then passes the size and
    // stops the loop.
    const size_t end = std::min(text.find('\n', start), text.size());
    const std::string_view line = text.substr(start, end - start);
    start = end + 1;
    auto e = ReadLine(line);
    if (!e) continue;
    ++count;
    if (e->name != name) continue;
    bool all = true;
    for (auto& want : keyValues) {
      size_t eq = want.find('=');
      // Splits at the first equals sign, so "url=a=b" has the key "url" and the value "a=b".
      std::string k = want.substr(0, eq), v = eq == std::string::npos ? std::string() : want.substr(eq + 1);
      bool found = false;
      // Flattening can leave two parameters with the same key; a match on either will do.
      for (auto& p : e->params)
        if (p.key == k && Matches(p, v)) found = true;
      all = all && found;
    }
    if (all) return eng::ScriptCheck::Held();
    // Kept for the failure message, which shows the latest event of that name so the differing
    // parameter can be seen.
    lastSameName = std::move(e);
  }
  if (lastSameName) return eng::ScriptCheck::Failed(expected, lastSameName->Describe());
  return eng::ScriptCheck::Failed(expected, "no " + name + " event among " + std::to_string(count));
}

void AnalyticsLogReader::RegisterScriptWords() {
  eng::ScriptWords::Expectation event;
  event.validate = [](const eng::ScriptArgs& args) -> std::string {
    if (args.empty()) return "usage: expect event NAME [KEY=VALUE ...]";
    // Starts at 1 because the first word is the event's name. "=5" is refused for its missing key,
    // while "level=" passes.
    for (size_t i = 1; i < args.size(); ++i) {
      size_t eq = args[i].find('=');
      if (eq == std::string::npos || eq == 0) return "event parameters are KEY=VALUE, not \"" + args[i] + "\"";
    }
    return "";
  };
  event.check = [](eng::Engine& engine, const eng::ScriptArgs& args) {
    // at(0) would throw on an empty list, the case that validate turns down with the usage text.
    return Expect(engine.dataDirectory(), args.at(0), std::vector<std::string>(args.begin() + 1, args.end()));
  };
  eng::ScriptWords::RegisterExpectation("event", std::move(event));
}

}  // namespace plat
