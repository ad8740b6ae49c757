// Reading the analytics log back: which lines count, how parameters compare, and the
// `expect event` script word with its refusals and failure messages.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/memory_store.h"
#include "engine/script_driver.h"
#include "platform/analytics_log_reader.h"
#include "tests/helpers/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using eng::ScriptDriver;
using plat::AnalyticsLogReader;

// A plain test hands single lines to ReadLine; the ExpectEvent fixture instead writes a whole log
// into a temporary data directory and runs script text against it. Run folds parsing and running
// into one string, so a test takes an empty result as success and searches any other for the
// expected message. SetUp registers the script words before a test body can parse them.
TEST(AnalyticsLogReader, OnlyObjectsWithAnEventNameAreLines) {
  // Each entry breaks one requirement, among them an array or bare string in place of an object, a
  // numeric name, a missing closing brace, text after the object, and a high surrogate with no low
  // one after it.
  const char* notLines[] = {
      "not json at all", "", "[1,2]", "\"event\"", "{\"event\":3}", "{\"name\":\"app_open\"}",
      "{\"event\":\"app_open\"", "{\"event\":\"a\"} trailing", "{\"event\":\"\\ud800x\"}",
  };
  for (const char* line : notLines) EXPECT_FALSE(AnalyticsLogReader::ReadLine(line)) << line;

  auto e = AnalyticsLogReader::ReadLine(
      "{\"event\":\"level_complete\",\"params\":{\"level\":3,\"name\":\"Big \\\"Cat\\\"\"},\"ok\":true,\"list\":[1]}");
  ASSERT_TRUE(e);
  EXPECT_EQ(e->name, "level_complete");
  // Nested fields count as the event's own; arrays are left out.
  EXPECT_EQ(e->Describe(), "level_complete ok=true level=3 name=\"Big \\\"Cat\\\"\"");
}

class ExpectEvent : public ::testing::Test {
 protected:
  eng::Engine engine;
  eng::MemoryStore store;
  std::string dataDir;

  tess::testing::TempDir temp_;  // removed after TearDown


  void SetUp() override {
    eng::Log::SetEchoLevel(eng::Log::Level::Error);
    // A fatal failure in SetUp makes gtest skip the test body, so no log is written under an empty
    // directory name.
    ASSERT_FALSE(temp_.path().empty());
    dataDir = temp_.path();
    engine.SetDataDirectory(dataDir);
    engine.SetStore(&store);
    engine.RegisterScene("Game", [](eng::Engine& e) { e.CreateRoot("Canvas"); });
    engine.LoadSceneNow("Game");
    AnalyticsLogReader::RegisterScriptWords();
  }
  void WriteLog(const std::string& text) {
    ASSERT_TRUE(eng::files::WriteFileAtomic(eng::files::Join(dataDir, AnalyticsLogReader::kFileName), text));
  }
  // Gives "refused: " and the first parse error when the text does not parse, otherwise the
  // driver's failure text, or an empty string when every step held.
  std::string Run(const std::string& text) {
    std::vector<std::string> errors;
    auto script = ScriptDriver::Parse(text, "t.script", errors);
    if (!script) return "refused: " + (errors.empty() ? std::string() : errors[0]);
    ScriptDriver driver(engine);
    std::string failure;
    return driver.Run(*script, failure) ? std::string() : failure;
  }
};

TEST_F(ExpectEvent, BadLinesAreRefused) {
  for (const char* line : {"expect event", "expect event E novalue", "expect event E =3"}) {
    std::string failure = Run(line);
    // Searching backwards from position 0 can match only at the start, so this is a prefix check.
    EXPECT_EQ(failure.rfind(std::string("refused: script t.script:1: ") + line + ": syntax error", 0), 0u) << failure;
  }
}

TEST_F(ExpectEvent, ParametersCompareByValueAndEveryOneMustHold) {
  // Must run before WriteLog: a missing log has its own message, distinct from a log without the
  // event.
  EXPECT_NE(Run("expect event app_open").find("saw no analytics.jsonl in the data directory"), std::string::npos);
  WriteLog(
      "{\"event\":\"app_open\"}\n"
      "not json at all\n"
      "{\"event\":\"level_complete\",\"params\":{\"level\":3,\"name\":\"Big \\\"Cat\\\"\",\"mode\":\"Easy\"}}\n"
      "{\"event\":\"coins_spent\",\"amount\":1.0e1,\"ok\":true,\"note\":null}\n");
  // Numbers compare by value, so 3.0 matches 3 and 10 matches 1.0e1. Parameters the script leaves
  // out, such as name in the second line, do not prevent a match.
  EXPECT_EQ(Run(R"S(expect event app_open
expect event level_complete level=3 mode=Easy
expect event level_complete level=3.0
expect event level_complete name="Big \"Cat\""
expect event coins_spent amount=10 ok=true note=null
)S"),
            "");
  EXPECT_NE(Run("expect event level_complete level=4").find("saw level_complete level=3"), std::string::npos);
  EXPECT_NE(Run("expect event level_complete level=3 mode=Hard").find("saw level_complete"), std::string::npos);
  EXPECT_NE(Run("expect event coins_spent ok=1"), "");  // a boolean is not the number 1
  EXPECT_NE(Run("expect event level_complete mode=\"Easy \""), "");
  // Four lines were written, but the one that is not JSON is no event, which leaves 3.
  EXPECT_NE(Run("expect event shop_open").find("saw no shop_open event among 3"), std::string::npos);
}

// A kill can cut the line being appended: it stays on its own line, or ends the file, and is
// no event; the lines around it still count.
TEST_F(ExpectEvent, LinesCutShortByAKillAreSkipped) {
  WriteLog(
      "{\"event\":\"app_open\"}\n"
      "{\"event\":\"level_complete\",\"params\":{\"lev\n"
      "{\"event\":\"shop_open\",\"params\":{}}\n"
      "{\"event\":\"coins_spent\",\"par");
  EXPECT_EQ(Run("expect event app_open\nexpect event shop_open\n"), "");
  // Only app_open and shop_open are whole, hence 2; a cut line is not counted even where its event
  // name can still be read.
  EXPECT_NE(Run("expect event level_complete").find("saw no level_complete event among 2"), std::string::npos);
  EXPECT_NE(Run("expect event coins_spent").find("saw no coins_spent event among 2"), std::string::npos);
}

}  // namespace
