// The daily rewards played through clock changes with the game killed at random instants: the
// device clock is set back by ten minutes to two days and put right again between runs, each run
// tries to claim the next day, and after every round the store shows no early claim (a claim
// only a day after the last one on the game's own clock, which never goes back: its mark comes
// from times the device showed, and no claim is ever moved earlier), no double claim, and a
// wallet that holds exactly the rewards of the days claimed. TESS_CLOCK_KILL_ROUNDS sets the rounds (default 40;
// the full check is 200).
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// The shipped calendar: coins and gems of days 1 to 7.
constexpr int kCoins[7] = {20, 30, 40, 50, 60, 80, 100};
constexpr int kGems[7] = {0, 0, 1, 0, 1, 0, 3};
constexpr long long kDay = 86400;

pid_t Start(const std::string& data, const std::string& script) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  const char* chosen = std::getenv("TESS_GAME_EXE");
  std::string exe = chosen ? chosen : TESS_GAME_EXE;
  std::vector<std::string> args = {exe, "--headless", "--data-dir", data, "--script", script};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  if (posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv.data(), environ) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

constexpr auto kToTheEnd = std::chrono::microseconds::max();

// The exit code, or -1 when it was killed `after` its start (never for kToTheEnd: however
// long a loaded machine makes the run).
int Finish(pid_t pid, std::chrono::microseconds after) {
  int status = 0;
  if (after == kToTheEnd) {
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
  }
  auto deadline = std::chrono::steady_clock::now() + after;
  while (std::chrono::steady_clock::now() < deadline) {
    if (::waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
    ::usleep(200);
  }
  ::kill(pid, SIGKILL);
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Integers of the store, texts that are numbers read as theirs.
std::map<std::string, long long> Ints(const std::string& path, std::string& integrity) {
  std::map<std::string, long long> ints;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
      integrity = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    sqlite3_finalize(st);
    if (sqlite3_prepare_v2(db, "SELECT key, coalesce(ival, CAST(sval AS INTEGER)) FROM prefs", -1, &st, nullptr) == SQLITE_OK)
      while (sqlite3_step(st) == SQLITE_ROW)
        ints[reinterpret_cast<const char*>(sqlite3_column_text(st, 0))] = sqlite3_column_int64(st, 1);
    sqlite3_finalize(st);
  }
  sqlite3_close(db);
  return ints;
}

TEST(ClockKill, NoDailyRewardIsPaidEarlyOrTwiceThroughClockChangesAndKills) {
  int rounds = 40;
  if (const char* n = std::getenv("TESS_CLOCK_KILL_ROUNDS")) rounds = std::max(1, std::atoi(n));
  std::string tmpl = (fs::temp_directory_path() / "tess-clock-kill-XXXXXX").string();
  ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
  const std::string data = tmpl + "/data", store = data + "/prefs.sqlite";
  auto script = [&](long long shown, int day) {
    const std::string path = tmpl + "/round.script";
    std::ofstream(path) << "clock-at " << shown << "\nwait 3\ntap @Reward_UI.OnCLick_RewardButton_Day_1(" << day
                        << ")\nwait 1\n";
    return path;
  };

  long long trueTime = 1'800'000'000;  // the world's clock; the device shows it less its offset
  // How long a run takes here (the quickest of three), so the kills spread over all of it.
  auto whole = std::chrono::microseconds::max();
  for (int i = 0; i < 3; ++i) {
    fs::remove_all(data);
    auto t0 = std::chrono::steady_clock::now();
    pid_t pid = Start(data, script(trueTime, 0));
    ASSERT_GT(pid, 0);
    ASSERT_EQ(Finish(pid, kToTheEnd), 0) << "the first claim does not run unkilled";
    whole = std::min(whole, std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - t0));
  }
  std::string integrity;
  auto ints = Ints(store, integrity);
  ASSERT_EQ(ints["last_btn_index"], 1);
  // The claim's time as the game stored it, in milliseconds since 1970.
  auto claimMs = [](std::map<std::string, long long>& v) { return (v["LastPlayClick"] - 621'355'968'000'000'000LL) / 10'000; };
  int claims = 1;
  long long coins = 100 + kCoins[0], gems = 10 + kGems[0];
  long long lastClaim = claimMs(ints), mark = ints["WallClockSeen"], shownMax = trueTime * 1000;
  ASSERT_EQ(ints["coins_InGame"], coins);

  std::mt19937 rng(20270101);
  const long long steps[] = {10, 600, 3600, kDay / 2, kDay + 10};
  const long long backs[] = {0, 0, 600, kDay, 2 * kDay};
  int failures = 0, killed = 0, early = 0;
  for (int round = 0; round < rounds && failures < 5; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    trueTime += steps[std::uniform_int_distribution<int>(0, 4)(rng)];
    const long long back = backs[std::uniform_int_distribution<int>(0, 4)(rng)];
    const int day = claims % 7;
    shownMax = std::max(shownMax, (trueTime - back) * 1000);
    pid_t pid = Start(data, script(trueTime - back, day));
    ASSERT_GT(pid, 0);
    const auto at = std::chrono::microseconds(std::uniform_int_distribution<long long>(0, whole.count() * 3 / 2)(rng));
    const int code = Finish(pid, at);
    killed += code == -1;
    ints = Ints(store, integrity);
    if (integrity != "ok") {
      ++failures;
      ADD_FAILURE() << "integrity_check: " << integrity;
    }
    const long long index = ints.count("last_btn_index") ? ints["last_btn_index"] : -1;
    // The game's clock never goes back and runs no further than the device showed.
    const long long markNow = ints["WallClockSeen"];
    if (markNow < mark || markNow > shownMax + 1000) {
      ++failures;
      ADD_FAILURE() << "the clock's mark went from " << mark << " to " << markNow << " (shown at most " << shownMax << ")";
    }
    const long long claimNow = claimMs(ints);
    if (index == (claims + 1) % 7) {
      // Claimed in this run: a whole day after the last claim, at no time before the mark.
      if (claimNow - lastClaim < kDay * 1000 || claimNow + 1000 < mark) {
        ++failures, ++early;
        ADD_FAILURE() << "day " << day + 1 << " paid " << (claimNow - lastClaim) / 1000 << " s after the last claim, "
                      << (mark - claimNow) / 1000 << " s before the clock's mark (clock back " << back << " s)";
      }
      coins += kCoins[day];
      gems += kGems[day];
      ++claims;
      lastClaim = claimNow;
    } else if (index != claims % 7) {
      ++failures;
      ADD_FAILURE() << "claims jumped from " << claims % 7 << " to " << index;
    }
    else if (claimNow != lastClaim) {
      ++failures;
      ADD_FAILURE() << "the last claim moved by " << (claimNow - lastClaim) / 1000 << " s (clock back " << back << " s)";
      lastClaim = claimNow;
    }
    mark = std::max(mark, markNow);
    if (ints["coins_InGame"] != coins || ints["gems_InGame"] != gems) {
      ++failures;
      ADD_FAILURE() << "wallet " << ints["coins_InGame"] << " coins, " << ints["gems_InGame"] << " gems for " << claims
                    << " claims (expected " << coins << ", " << gems << ")";
    }
  }
  std::printf("clock kill: %d rounds, %d killed, %d claims, %d early, %d failures\n", rounds, killed, claims, early, failures);
  std::error_code ec;
  fs::remove_all(tmpl, ec);
}

}  // namespace
