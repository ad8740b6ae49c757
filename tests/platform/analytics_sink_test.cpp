// The analytics stand-in: one JSON object per event and line, parameters in order.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/files.h"
#include "platform/analytics_sink.h"
#include "tests/helpers/temp_dir.h"

namespace tess::testing {
namespace {

// Sends events to a JsonLinesAnalyticsSink, reads its file back through Lines and compares the raw
// text or the parsed JSON. Lines splits with getline, so a newline at the end of the file adds no
// empty entry, while an unescaped newline inside a value would raise the line count.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

TEST(AnalyticsSink, OneObjectPerLineWithParametersInSendOrder) {
  TempDir dir;
  plat::JsonLinesAnalyticsSink sink(dir.path());
  sink.SendEvent("af_level_Animals_Cat_achieved", {{"af_level", "Animals_Cat"}, {"af_score", "Coins-20"}});
  sink.SendEvent("af_set_Sea \"side\"\n_completed", {{"z", "1"}, {"a", "line\nbreak"}});
  sink.SendEvent("no_params", {});
  const auto lines = Lines(*eng::files::ReadFile(sink.path()));
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0],
            R"({"event":"af_level_Animals_Cat_achieved","params":{"af_level":"Animals_Cat","af_score":"Coins-20"}})");
  // ordered_json keeps keys as written; plain json would sort them and put "a" before "z" whatever
  // the sink did.
  auto second = nlohmann::ordered_json::parse(lines[1]);
  EXPECT_EQ(second["event"], "af_set_Sea \"side\"\n_completed");
  EXPECT_EQ(second["params"].begin().key(), "z");  // the order the game added them
  EXPECT_EQ(second["params"]["a"], "line\nbreak");
  EXPECT_EQ(lines[2], R"({"event":"no_params","params":{}})");
}

TEST(AnalyticsSink, TextThatIsNotUtf8IsReplacedNotThrown) {
  // The byte FF never occurs in UTF-8, and C3 opens a two-byte sequence that is never finished
  // here.
  const std::string line = plat::AnalyticsSink::EncodeLine("bad\xFF", {{"k\xC3", "v"}});
  EXPECT_TRUE(nlohmann::json::accept(line));
}

TEST(AnalyticsSink, ALineCutShortByACrashDoesNotSwallowTheNextEvent) {
  TempDir dir;
  plat::JsonLinesAnalyticsSink sink(dir.path());
  // The second event breaks off with no newline after it. Three lines afterwards mean the sink
  // ended that fragment first and put the new event on a line of its own.
  ASSERT_TRUE(eng::files::WriteFileAtomic(sink.path(), R"({"event":"a","params":{}})" "\n" R"({"event":"b","par)"));
  sink.SendEvent("c", {{"k", "v"}});
  const auto lines = Lines(*eng::files::ReadFile(sink.path()));
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[2], R"({"event":"c","params":{"k":"v"}})");
}

TEST(AnalyticsSink, NoDataDirectoryKeepsNothing) {
  plat::JsonLinesAnalyticsSink sink("");
  EXPECT_NO_THROW(sink.SendEvent("e", {}));
}

}  // namespace
}  // namespace tess::testing
