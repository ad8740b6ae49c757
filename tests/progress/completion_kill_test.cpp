// One completion, one booking: a booker process is killed at random moments while it books
// completions, and after every kill the store and the record hold whole bookings only, and the
// analytics log at most the line the kill cut short.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <set>

#include "engine/files.h"
#include "engine/log.h"
#include "engine/sqlite_store.h"
#include "platform/analytics_log_reader.h"
#include "progress/keys/progress_keys.h"
#include "progress/model/txt_operations.h"
#include "tests/helpers/killable_process.h"
#include "tests/helpers/temp_dir.h"

namespace tess::testing {
namespace {

// The booker's sets: "Set K", puzzles P0..P2, puzzle P paying 1 + 3K + P coins first, 3 stars.
constexpr int kPuzzlesPerSet = 3;
std::string SetName(int k) { return "Set " + std::to_string(k); }
std::string PuzzleName(int p) { return "P" + std::to_string(p); }

TEST(CompletionKill, EveryKillLeavesWholeBookingsOnly) {
  eng::Log::SetEchoLevel(eng::Log::Level::Error);
  TempDir dir;
  const std::string storePath = dir.File("prefs.sqlite");
  {
    // A started wallet at zero, so every coin and star in the store comes from a booking.
    auto store = eng::SqliteStore::Open(storePath);
    ASSERT_NE(store, nullptr);
    store->SetInt(ProgressKeys::isGameStartedFirstTime, 0);
    for (const char* key : {ProgressKeys::stars_InGame, ProgressKeys::coins_InGame, ProgressKeys::gems_InGame})
      store->SetInt(key, 0);
  }
  std::mt19937 rng(20261224);
  int printed = 0, highestSet = 0;
  std::string logBefore;
  std::set<size_t> cutAt;  // where the lines that kills cut short begin
  const std::string kLineStart = "{\"event\":\"";
  for (int round = 0; round < 200; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const int killAfter = std::uniform_int_distribution<int>(0, 12)(rng);
    const int delayMicros = std::uniform_int_distribution<int>(0, 2500)(rng);
    KillableProcess booker({TESS_COMPLETION_BOOKER, storePath, dir.path()});
    ASSERT_TRUE(booker.started());
    // Some kills land in the start-up.
    const bool killed = booker.KillAfterLines(killAfter, std::chrono::microseconds(killAfter == 0 ? delayMicros * 20 : delayMicros),
                                              [&](const std::string& line) {
                                                highestSet = std::max(highestSet, std::stoi(line));
                                                ++printed;
                                              });
    ASSERT_TRUE(killed) << "the booker ended by itself";

    auto store = eng::SqliteStore::Open(storePath);
    ASSERT_NE(store, nullptr);
    const auto record = eng::files::ReadFile(eng::files::Join(dir.path(), TXT_Operations::kFileName));
    std::map<std::string, int> lines;
    if (record)
      for (const std::string& line : TXT_Operations::SplitRecord(*record))
        if (!line.empty()) ++lines[line];
    // The analytics log only grows. A kill may cut short the line being written (one write is
    // not whole against SIGKILL once it crosses a page of the file): such a line ends the file,
    // is the start of an event, and the next event begins on a fresh line after it. Every other
    // line is whole, and a level event comes only for a puzzle whose completion committed, at
    // most once.
    std::map<std::string, int> levelEvents;
    const std::string log =
        eng::files::ReadFile(eng::files::Join(dir.path(), plat::AnalyticsLogReader::kFileName)).value_or("");
    ASSERT_EQ(log.compare(0, logBefore.size(), logBefore), 0) << "the analytics log lost or changed what it held";
    if (!logBefore.empty() && logBefore.back() != '\n' && log.size() > logBefore.size()) {
      ASSERT_EQ(log[logBefore.size()], '\n') << "an event was glued onto a cut line";
    }
    for (size_t start = 0; start < log.size();) {
      const size_t nl = log.find('\n', start);
      const std::string line = log.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
      const bool whole = nlohmann::json::accept(line);
      if (!whole && nl == std::string::npos) {
        const size_t n = std::min(line.size(), kLineStart.size());
        ASSERT_EQ(line.substr(0, n), kLineStart.substr(0, n)) << "not the start of an event: " << line;
        cutAt.insert(start);
      } else if (!whole && !line.empty()) {
        ASSERT_TRUE(cutAt.count(start)) << "torn analytics line that no kill cut: " << line;
      } else if (whole) {
        const std::string name = nlohmann::json::parse(line).value("event", "");
        if (name.ends_with("_achieved")) ++levelEvents[name];
      }
      start = nl == std::string::npos ? log.size() : nl + 1;
    }
    logBefore = log;
    int64_t coins = 0, stars = 0;
    int completions = 0;
    for (int k = 0; k <= highestSet + 1; ++k) {
      bool all = true;
      for (int p = 0; p < kPuzzlesPerSet; ++p) {
        if (store->GetInt(ProgressKeys::IsComplete(SetName(k), PuzzleName(p)), 0) == 0) {
          all = false;
          continue;
        }
        ++completions;
        EXPECT_LE(levelEvents["af_level_" + SetName(k) + "_" + PuzzleName(p) + "_achieved"], 1);
        levelEvents.erase("af_level_" + SetName(k) + "_" + PuzzleName(p) + "_achieved");
        coins += 1 + 3 * k + p;
        stars += 3;
      }
      ASSERT_EQ(store->GetInt(ProgressKeys::IsSetSolved(SetName(k)), 0), all ? 1 : 0) << SetName(k);
      const std::string recordName = "Hard_" + SetName(k) + "_P0";
      const bool firstComplete = store->GetInt(ProgressKeys::IsComplete(SetName(k), "P0"), 0) == 1;
      const bool saved = store->GetInt(ProgressKeys::IsSavedInFile("Hard", SetName(k), "P0"), 0) == 1;
      ASSERT_EQ(saved, firstComplete) << recordName;
      // The line is on disk before its key; a booking cut off in between may leave the line
      // alone, and the next booking of that puzzle does not write it again.
      if (saved) {
        ASSERT_EQ(lines[recordName], 1) << recordName;
      }
      ASSERT_LE(lines[recordName], 1) << recordName;
    }
    for (const auto& [name, count] : levelEvents) ADD_FAILURE() << name << " reported for a puzzle not marked complete";
    // Every coin and star paid belongs to a puzzle marked complete, and every mark was paid.
    ASSERT_EQ(store->GetInt(ProgressKeys::coins_InGame, -1), coins);
    ASSERT_EQ(store->GetInt(ProgressKeys::stars_InGame, -1), stars);
    ASSERT_GE(completions, printed) << "a booking that returned was lost";
    ASSERT_LE(completions, printed + 1);
    printed = completions;
  }
}

}  // namespace
}  // namespace tess::testing
