// The game itself killed at random instants while a scripted session buys, plays and wins
// puzzles: after every kill the store passes SQLite's integrity check, no purchase or booking is
// half-done (gems match the unlocks, coins and stars the completions), nothing is moved aside,
// and the next start works. TESS_GAME_KILL_ROUNDS sets the number of rounds (default 40, so
// that the test suite stays quick; the full check is 300).
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "tests/helpers/killable_process.h"
#include "tests/helpers/temp_dir.h"

namespace {

namespace fs = std::filesystem;

const std::string kFixture = std::string(TESS_TEST_DIR) + "/engine/fixtures/kill_session";

// Runs the game headless on `dataDir` with `script`, killing it first when `killAfter` comes
// before its end. The exit code, or -1 when it was killed.
int RunGame(const std::string& dataDir, const std::string& script, std::chrono::microseconds killAfter) {
  // TESS_GAME_EXE in the environment runs another build of the game (a long run beside a rebuild).
  const char* chosen = std::getenv("TESS_GAME_EXE");
  tess::testing::KillableProcess game(
      {chosen ? chosen : TESS_GAME_EXE, "--data-dir", dataDir, "--assets", kFixture + "/assets", "--script", script});
  if (!game.started()) ADD_FAILURE() << "the game does not start";
  return game.RunFor(killAfter);
}

struct Rows {
  std::string integrity;
  std::map<std::string, long long> ints;
};

// Reads the store as the kill left it (SQLite replays its log as the game's next start would).
Rows Read(const std::string& path) {
  Rows rows;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    rows.integrity = "cannot open";
    sqlite3_close(db);
    return rows;
  }
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
    rows.integrity = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
  sqlite3_finalize(st);
  if (sqlite3_prepare_v2(db, "SELECT key, ival FROM prefs WHERE ival IS NOT NULL", -1, &st, nullptr) == SQLITE_OK)
    while (sqlite3_step(st) == SQLITE_ROW)
      rows.ints[reinterpret_cast<const char*>(sqlite3_column_text(st, 0))] = sqlite3_column_int64(st, 1);
  sqlite3_finalize(st);
  sqlite3_close(db);
  return rows;
}

// What a whole purchase and a whole booking leave: each unlock paid 3 gems from 1000; each
// completion paid a star, 20 coins the first time and 5 after, from 100.
std::string Invariants(const Rows& r) {
  auto get = [&](const std::string& k, long long def) {
    auto it = r.ints.find(k);
    return it == r.ints.end() ? def : it->second;
  };
  if (get("isGameStartedFirstTime", 1) == 1) {
    for (const char* k : {"gems_InGame", "coins_InGame", "stars_InGame"})
      if (r.ints.count(k)) return std::string("a balance stored before the seeding: ") + k;
    return "";
  }
  long long unlocked = 0, complete = 0;
  std::string out;
  for (const char* p : {"Top", "Middle", "Bottom"}) {
    long long u = get(std::string("Kill_") + p + "_isUnlocked", 0), c = get(std::string("Kill_") + p + "_IsComplete", 0);
    unlocked += u;
    complete += c;
    if (c && !u) out += std::string(p) + " complete but never unlocked; ";
  }
  if (get("Kill_isSetSolved", 0) && complete != 3) out += "set solved with " + std::to_string(complete) + " complete; ";
  long long gems = get("gems_InGame", -1), coins = get("coins_InGame", -1), stars = get("stars_InGame", -1);
  if (gems != 1000 - 3 * unlocked)
    out += "gems " + std::to_string(gems) + " for " + std::to_string(unlocked) + " unlocks; ";
  if (stars < complete) out += "stars " + std::to_string(stars) + " for " + std::to_string(complete) + " completions; ";
  else if (coins != 100 + 20 * complete + 5 * (stars - complete))
    out += "coins " + std::to_string(coins) + " for " + std::to_string(complete) + " first and " +
           std::to_string(stars - complete) + " later completions; ";
  return out;
}

TEST(GameKill, NoPurchaseOrBookingIsHalfDoneWhereverTheGameIsKilled) {
  const int rounds = tess::testing::KillRounds("TESS_GAME_KILL_ROUNDS", 40);
  tess::testing::TempDir dir;
  ASSERT_FALSE(dir.path().empty());
  const std::string tmpl = dir.path();
  const std::string dataDir = tmpl + "/data", session = kFixture + "/session.script";
  const std::string probe = tmpl + "/probe.script";
  {
    FILE* f = std::fopen(probe.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fputs("frames 3\nexpect panel MainMenu_UI open\nexpect panel Notice_UI closed\n", f);
    std::fclose(f);
  }

  // How long a whole session from nothing runs here (the quickest of three), so the kills
  // spread over all of it.
  auto whole = std::chrono::microseconds::max();
  for (int i = 0; i < 3; ++i) {
    auto t0 = std::chrono::steady_clock::now();
    ASSERT_EQ(RunGame(dataDir, session, tess::testing::KillableProcess::kToTheEnd), 0) << "the session does not run to its end unkilled";
    whole = std::min(whole, std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - t0));
    fs::remove_all(dataDir);
  }

  std::mt19937 rng(20261224);
  int killed = 0, finished = 0, failures = 0, fresh = 0;
  for (int round = 0; round < rounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const auto at = std::chrono::microseconds(
        std::uniform_int_distribution<long long>(0, whole.count())(rng));
    int code = RunGame(dataDir, session, at);
    if (code == -1) ++killed;
    else if (code == 0) ++finished;
    else {
      ++failures;
      ADD_FAILURE() << "the session exited " << code << " unkilled";
    }
    const std::string store = dataDir + "/prefs.sqlite";
    if (fs::exists(store)) {
      Rows rows = Read(store);
      if (rows.integrity != "ok") {
        ++failures;
        ADD_FAILURE() << "integrity_check: " << rows.integrity;
      }
      std::string broken = Invariants(rows);
      if (!broken.empty()) {
        ++failures;
        ADD_FAILURE() << broken;
      }
    }
    std::error_code ec;  // a kill before the folder was made leaves none
    for (fs::directory_iterator it(dataDir, ec), end; !ec && it != end; it.increment(ec))
      if (it->path().filename().string().find(".corrupt-") != std::string::npos) {
        ++failures;
        ADD_FAILURE() << "moved aside: " << it->path();
      }
    // The next start works: the menu comes up and nothing tells of a store problem.
    if (int c = RunGame(dataDir, probe, tess::testing::KillableProcess::kToTheEnd); c != 0) {
      ++failures;
      ADD_FAILURE() << "the next start exited " << c;
    }
    // Once everything is bought and won, begin again from nothing.
    if (Read(store).ints["Kill_isSetSolved"] == 1) {
      fs::remove_all(dataDir);
      ++fresh;
    }
  }
  std::printf("game kill: %d rounds, %d killed, %d ran to the end, %d fresh starts, %d failures\n", rounds, killed,
              finished, fresh, failures);
}

// The game killed at random instants around shop purchases: after each kill and the next start,
// every purchase in the in-app store's log is acknowledged and credited exactly once (coins =
// the starting 100 + the packs in the log), each with its booking. TESS_PURCHASE_KILL_ROUNDS
// sets the number of rounds (default 30; the full check is 200).
TEST(GameKill, APaidPackIsCreditedExactlyOnceWhereverTheGameIsKilled) {
  const int rounds = tess::testing::KillRounds("TESS_PURCHASE_KILL_ROUNDS", 30);
  tess::testing::TempDir dir;
  ASSERT_FALSE(dir.path().empty());
  const std::string tmpl = dir.path();
  const std::string dataDir = tmpl + "/data", session = kFixture + "/purchase.script";
  const std::string probe = tmpl + "/probe.script";
  {
    FILE* f = std::fopen(probe.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fputs("frames 5\n", f);
    std::fclose(f);
  }
  auto whole = std::chrono::microseconds::max();
  for (int i = 0; i < 3; ++i) {
    auto t0 = std::chrono::steady_clock::now();
    ASSERT_EQ(RunGame(dataDir, session, tess::testing::KillableProcess::kToTheEnd), 0) << "the purchases do not run to their end unkilled";
    whole = std::min(whole, std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - t0));
    fs::remove_all(dataDir);
  }
  std::mt19937 rng(20261225);
  int killed = 0, failures = 0, caught = 0;
  size_t purchases = 0;
  for (int round = 0; round < rounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const auto at = std::chrono::microseconds(std::uniform_int_distribution<long long>(0, whole.count())(rng));
    if (RunGame(dataDir, session, at) == -1) ++killed;
    // Purchases the kill caught between payment and acknowledgement.
    if (std::FILE* f = std::fopen((dataDir + "/purchases.json").c_str(), "rb")) {
      std::string t;
      char buf[4096];
      for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) t.append(buf, n);
      std::fclose(f);
      nlohmann::json log = nlohmann::json::parse(t, nullptr, false);
      if (!log.is_discarded())
        for (const auto& p : log["purchases"]) caught += p["acknowledged"].get<bool>() ? 0 : 1;
    }
    // The next start delivers what the kill left pending.
    if (int c = RunGame(dataDir, probe, tess::testing::KillableProcess::kToTheEnd); c != 0) {
      ++failures;
      ADD_FAILURE() << "the next start exited " << c;
    }
    long long expected = 100;
    std::vector<std::string> ids;
    if (auto text = [&]() -> std::optional<std::string> {
          std::FILE* f = std::fopen((dataDir + "/purchases.json").c_str(), "rb");
          if (!f) return std::nullopt;
          std::string t;
          char buf[4096];
          for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) t.append(buf, n);
          std::fclose(f);
          return t;
        }()) {
      nlohmann::json log = nlohmann::json::parse(*text, nullptr, false);
      ASSERT_FALSE(log.is_discarded()) << *text;
      for (const auto& p : log["purchases"]) {
        ids.push_back(p["id"].get<std::string>());
        expected += p["product"] == "coins_8000" ? 8000 : 1000;
        if (!p["acknowledged"].get<bool>()) {
          ++failures;
          ADD_FAILURE() << "not acknowledged after the next start: " << ids.back();
        }
      }
    }
    purchases = ids.size();
    Rows rows = Read(dataDir + "/prefs.sqlite");
    if (rows.integrity != "ok") {
      ++failures;
      ADD_FAILURE() << "integrity_check: " << rows.integrity;
    }
    if (rows.ints["coins_InGame"] != expected && !(ids.empty() && !rows.ints.count("coins_InGame"))) {
      ++failures;
      ADD_FAILURE() << "coins " << rows.ints["coins_InGame"] << " for " << ids.size() << " packs (expected " << expected << ")";
    }
    for (const std::string& id : ids)
      if (rows.ints["purchase_" + id + "_credited"] != 1) {
        ++failures;
        ADD_FAILURE() << "no booking for " << id;
      }
    // Keep the log short: begin again from nothing every few rounds.
    if (purchases >= 6) fs::remove_all(dataDir);
  }
  std::printf("purchase kill: %d rounds, %d killed, %d purchases caught unacknowledged, %d failures\n", rounds, killed,
              caught, failures);
}

}  // namespace
