// The data directory as processes share it: one writer at a time (a second game says so and
// changes nothing), what killed writers leave behind is cleared, the XDG rules, and a refused
// script empties nothing.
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
#include <optional>
#include <string>
#include <vector>

#include "engine/data_directory.h"
#include "engine/data_lock.h"
#include "engine/files.h"
#include "../helpers/temp_dir.h"

// Checks the data directory two ways: by calling the engine's classes in this process, and by
// running the built game as a child and judging its exit code, its stderr and the files it leaves.
// Spawn starts a child, Wait reaps it and RunGame does both in turn; ReadStore and Snapshot then
// look at the folder from outside. The tests work in temporary folders of their own, and children
// get a changed environment as a list, so this process's variables change only through Env, which
// restores them. Order matters where a game must hold the folder, or be gone, before the next
// step.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using tess::testing::TempDir;


// Starts the game with `args`; its stderr goes to `errPath` (or nowhere). `env` replaces the
// environment when given.
pid_t Spawn(const std::vector<std::string>& args, const std::string& errPath = "/dev/null",
            const std::vector<std::string>* env = nullptr) {
  // Descriptors 0 to 2 of the child are set up here, so it neither reads the test's input nor
  // mixes its output into the test's.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  // O_TRUNC empties the file on each start, so reading it afterwards shows the messages of the
  // latest run alone.
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // TESS_GAME_EXE in the environment runs another build of the game.
  const char* chosen = std::getenv("TESS_GAME_EXE");
  // The quoted name above is an environment variable; the bare word here is a macro the build must
  // define as the game's path.
  const std::string exe = chosen ? chosen : TESS_GAME_EXE;
  std::vector<std::string> all = {exe};
  all.insert(all.end(), args.begin(), args.end());
  // These hold bare pointers into the strings of `all` and `envCopy`, so both lists must be
  // complete before the pointers are taken and must outlive the posix_spawn call.
  std::vector<char*> argv, envp;
  for (auto& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  // posix_spawn takes pointers to non-const char, hence a copy of the const list. Without `env`
  // the copy is empty and unused, as `environ` is passed instead.
  std::vector<std::string> envCopy = env ? *env : std::vector<std::string>{};
  for (auto& e : envCopy) envp.push_back(e.data());
  envp.push_back(nullptr);
  pid_t pid = -1;
  // posix_spawn returns an error number instead of setting errno; any failure becomes pid -1,
  // which callers test with `> 0`.
  if (posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv.data(), env ? envp.data() : environ) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

// Blocks until the child ends. Gives its exit code (0 to 255), -1 when a signal ended it, or -2
// when waitpid itself fails.
int Wait(pid_t pid) {
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid) return -2;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A failed start gives -3. Like Wait's negative results it cannot be mistaken for an exit code, so
// comparing with 0, 1 or 2 is enough.
int RunGame(const std::vector<std::string>& args, const std::string& errPath = "/dev/null",
        const std::vector<std::string>* env = nullptr) {
  pid_t pid = Spawn(args, errPath, env);
  return pid > 0 ? Wait(pid) : -3;
}

// A file that cannot be read counts as empty text, so a search in it fails an expectation instead
// of ending the test.
std::string Slurp(const std::string& path) { return eng::files::ReadFile(path).value_or(""); }

void Write(const std::string& path, const std::string& text) {
  // The temporary stream closes at the end of this statement, so the text is in the file before a
  // game started next reads it. Earlier content is replaced.
  std::ofstream(path, std::ios::binary) << text;
}

const std::string kAssets = std::string(TESS_TEST_DIR) + "/engine/fixtures/kill_session/assets";

// What a store held when read. `integrity` is "ok" for a sound store and stays empty if the check
// could not run.
struct StoreView {
  std::string integrity;
  std::map<std::string, long long> ints;
  std::map<std::string, int> copies;  // rows per key, read past the key index
};

StoreView ReadStore(const std::string& path) {
  StoreView view;
  sqlite3* db = nullptr;
  // Read-only, so a missing store is reported and not created.
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    // SQLite can hand back a handle even when opening fails, and it must still be closed; closing
    // null does nothing.
    sqlite3_close(db);
    view.integrity = "cannot open";
    return view;
  }
  sqlite3_stmt* st = nullptr;
  // Only the first row is read: a sound database gives the single row "ok", a damaged one its
  // first complaint. A failed prepare leaves `st` null, which finalize accepts.
  if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
    view.integrity = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
  sqlite3_finalize(st);
  if (sqlite3_prepare_v2(db, "SELECT key, ival FROM prefs NOT INDEXED", -1, &st, nullptr) == SQLITE_OK)
    while (sqlite3_step(st) == SQLITE_ROW) {
      std::string key = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
      // Counted before the type is looked at, so rows without an integer count too. Two rows for
      // one key give 2 here, while `ints` keeps the later value.
      ++view.copies[key];
      if (sqlite3_column_type(st, 1) == SQLITE_INTEGER) view.ints[key] = sqlite3_column_int64(st, 1);
    }
  sqlite3_finalize(st);
  sqlite3_close(db);
  return view;
}

// Names and times of everything in a folder, to see that a run changed nothing.
std::map<std::string, long long> Snapshot(const std::string& dir) {
  // Each value is the modification time in nanoseconds plus seven times the size, so a changed
  // size shows even under an unchanged time: 2 s and 10 ns with 3 bytes gives 2,000,000,031. Files
  // added or removed change the keys.
  std::map<std::string, long long> out;
  std::error_code ec;
  // The error code keeps a missing folder from throwing: it gives an empty map, and an error
  // midway ends the walk.
  for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    // lstat describes a symbolic link itself, not what it points to.
    struct stat st {};
    if (::lstat(it->path().c_str(), &st) == 0)
      out[it->path().string()] = static_cast<long long>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec +
                                 static_cast<long long>(st.st_size) * 7;
  }
  return out;
}

TEST(DataLock, ASecondHolderOfTheSameFolderIsRefusedUntilTheFirstLetsGo) {
  TempDir dir;
  eng::DataLock::Outcome outcome{};
  std::string error;
  auto first = eng::DataLock::Acquire(dir.path(), outcome, error);
  ASSERT_TRUE(first) << error;
  EXPECT_EQ(outcome, eng::DataLock::Outcome::Held);
  // Refusal is expected even within one process, where a plain fcntl record lock would be granted
  // again.
  auto second = eng::DataLock::Acquire(dir.path(), outcome, error);
  EXPECT_FALSE(second);
  EXPECT_EQ(outcome, eng::DataLock::Outcome::Busy);
  // Prepare refuses before it empties anything.
  Write(dir.File("keep.txt"), "x");
  Write(dir.File(eng::DataDirectory::kMarker), "m");
  auto prepared = eng::DataDirectory::Prepare(dir.path(), true, true);
  EXPECT_FALSE(prepared.ok);
  EXPECT_TRUE(prepared.busy);
  EXPECT_TRUE(fs::exists(dir.File("keep.txt")));
  // Dropping the holder frees the folder: the call refused above now succeeds and empties it.
  first.reset();
  auto again = eng::DataDirectory::Prepare(dir.path(), true, true);
  EXPECT_TRUE(again.ok) << again.error;
  EXPECT_TRUE(again.lock);
  EXPECT_FALSE(fs::exists(dir.File("keep.txt")));
  EXPECT_TRUE(fs::exists(dir.File(eng::DataLock::kFile))) << "the lock file survives --fresh-data";
}

TEST(DataLock, ASecondGameOnTheSameProgressSaysSoExitsOneAndChangesNothing) {
  TempDir dir;
  const std::string data = dir.File("data");
  // The first game plays in its window (SDL's dummy driver) until told to stop.
  std::vector<std::string> env = {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy", "SDL_RENDER_DRIVER=software"};
  // The caller's own SDL_ variables are left out, so none stands beside the dummy drivers with a
  // different value.
  for (char** e = environ; *e; ++e)
    if (std::string(*e).rfind("SDL_", 0) != 0) env.emplace_back(*e);
  pid_t first = Spawn({"--data-dir", data, "--assets", kAssets}, dir.File("first.err"), &env);
  ASSERT_GT(first, 0);
  // Its start is over once the wallet is seeded.
  bool seeded = false;
  // Polls every 50 ms. waitpid with WNOHANG gives 0 while the game runs, so an early exit fails
  // the test at once instead of leaving it waiting.
  while (!seeded) {
    ::usleep(50'000);
    // The file can exist before the wallet is in it, so the gems row is what counts as ready.
    if (fs::exists(data + "/prefs.sqlite")) seeded = ReadStore(data + "/prefs.sqlite").ints.count("gems_InGame") > 0;
    int status = 0;
    ASSERT_EQ(::waitpid(first, &status, WNOHANG), 0) << Slurp(dir.File("first.err"));
  }
  ASSERT_TRUE(seeded) << Slurp(dir.File("first.err"));

  // Held still while the second ones run, so whatever changes in the folder is theirs.
  ASSERT_EQ(::kill(first, SIGSTOP), 0);
  // A stopped process keeps its open files and locks, so the folder still counts as in use
  // although its holder cannot write.
  const auto before = Snapshot(data);
  // Sevens differ from the 100, 1000 and 0 expected at the end, so a script that got through would
  // show in the wallet.
  Write(dir.File("spend.script"), "set-wallet stars=7 coins=7 gems=7\n");
  struct Second {
    std::vector<std::string> args;
  };
  const std::vector<Second> seconds = {
      {{"--headless", "--data-dir", data, "--assets", kAssets, "--script", dir.File("spend.script")}},
      {{"--headless", "--data-dir", data, "--assets", kAssets, "--fresh-data", "--script", dir.File("spend.script")}},
      {{"--headless", "--data-dir", data, "--assets", kAssets, "--screenshot", dir.File("busy.png")}},
  };
  for (const Second& s : seconds) {
    SCOPED_TRACE(s.args.back());
    // Exit code 1 means the folder is busy; a refused script or a missing home gives 2 in the
    // tests below.
    EXPECT_EQ(RunGame(s.args, dir.File("second.err")), 1);
    const std::string err = Slurp(dir.File("second.err"));
    EXPECT_NE(err.find("already running"), std::string::npos) << err;
    EXPECT_NE(err.find(data), std::string::npos) << err;
    EXPECT_EQ(Snapshot(data), before) << "the second game wrote into the data directory";
  }
  EXPECT_TRUE(fs::exists(dir.File("busy.png"))) << "the notice can be seen";
  // Reading commands still work beside the running game.
  EXPECT_EQ(RunGame({"--data-dir", data, "--notifications"}), 0);

  ::kill(first, SIGCONT);
  ::kill(first, SIGTERM);
  // SIGTERM waits until a stopped process continues, hence SIGCONT first. Exit code 0 shows the
  // game ended in an orderly way; death by the signal would give -1.
  EXPECT_EQ(Wait(first), 0) << Slurp(dir.File("first.err"));
  StoreView view = ReadStore(data + "/prefs.sqlite");
  EXPECT_EQ(view.integrity, "ok");
  EXPECT_EQ(view.ints["coins_InGame"], 100);
  EXPECT_EQ(view.ints["gems_InGame"], 1000);
  EXPECT_EQ(view.ints["stars_InGame"], 0);
  for (const auto& [key, n] : view.copies) EXPECT_EQ(n, 1) << key;

  // Once the first is gone the folder is free again.
  EXPECT_EQ(RunGame({"--headless", "--data-dir", data, "--assets", kAssets, "--script", dir.File("spend.script")}), 0);
  // The same script now takes effect, so its earlier refusals came from the running game and not
  // from the script.
  EXPECT_EQ(ReadStore(data + "/prefs.sqlite").ints["coins_InGame"], 7);
}

// A pid that surely runs no more: a child that has exited and been waited for.
std::string DeadPid() {
  // The child leaves by _exit, so it runs none of the exit handlers and flushes none of the
  // buffers copied from the test. Until waited for it would remain a zombie, whose pid still
  // counts as existing.
  pid_t pid = ::fork();
  if (pid == 0) ::_exit(0);
  int status = 0;
  ::waitpid(pid, &status, 0);
  return std::to_string(pid);
}

TEST(DataDirectoryLeftovers, TemporariesOfGoneWritersAreRemovedOthersKept) {
  TempDir dir;
  const std::string dead = DeadPid(), mine = std::to_string(::getpid()), alive = std::to_string(::getppid());
  fs::create_directories(dir.File("PuzzleImages"));
  fs::create_directories(dir.File("tess-judge-AbC123"));
  Write(dir.File("tess-judge-AbC123/s"), "a copy of the store");
  struct Case {
    std::string name;
    bool removed;
  };
  // A temporary goes only if its name has a known form and its writer is gone: the same
  // notifications file is removed with the dead pid and kept with a living one.
  // `other.sqlite.new-` stays even with a dead pid, as it does not belong to the store.
  const std::vector<Case> cases = {
      {"notifications.json.tmp" + dead, true},
      {"purchases.json.tmp" + dead, true},
      {"prefs.sqlite.new-" + dead, true},
      {"prefs.sqlite.new-" + dead + "-wal", true},
      {"prefs.sqlite.new-" + dead + "-journal", true},
      {"PuzzleImages/First Steps_Heart.png.tmp" + dead, true},
      {"tess-judge-AbC123", true},
      {"notifications.json.tmp" + mine, false},    // this process writes it now
      {"notifications.json.tmp" + alive, false},   // its writer still runs
      {"notes.tmpfile", false},
      {"notes.tmp", false},
      {"other.sqlite.new-" + dead, false},
      {"prefs.sqlite", false},
      {"notifications.json", false},
      {"PuzzleImages/First Steps_Heart.png", false},
  };
  // Skips the judge folder made above, which cannot be written as a file.
  for (const Case& c : cases)
    if (!fs::exists(dir.File(c.name))) Write(dir.File(c.name), "x");
  Write(dir.File(eng::DataDirectory::kMarker), "m");
  std::string error;
  ASSERT_TRUE(eng::DataDirectory::Prepare(dir.path(), false, error)) << error;
  for (const Case& c : cases) EXPECT_EQ(!fs::exists(dir.File(c.name)), c.removed) << c.name;
}

TEST(DataDirectoryLeftovers, AStartKilledEarlyLeavesNothingThatTheNextStartKeeps) {
  TempDir dir;
  const std::string data = dir.File("data"), tmp = dir.File("tmp");
  fs::create_directories(tmp);
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e)
    if (std::string(*e).rfind("TMPDIR=", 0) != 0) env.emplace_back(*e);
  env.push_back("TMPDIR=" + tmp);
  Write(dir.File("probe.script"), "frames 3\n");
  const std::vector<std::string> args = {"--headless", "--data-dir", data, "--assets", kAssets, "--script",
                                         dir.File("probe.script")};
  // One whole run first, so the killed starts below find an existing store.
  ASSERT_EQ(RunGame(args, "/dev/null", &env), 0);
  // Kills spread over the first 0.3 s of starts on an existing store.
  for (int round = 0; round < 30; ++round) {
    pid_t pid = Spawn(args, "/dev/null", &env);
    ASSERT_GT(pid, 0);
    ::usleep(static_cast<useconds_t>(round * 10'000));
    ::kill(pid, SIGKILL);
    // Waiting ensures the killed game is gone before the next one starts. The result is ignored
    // because a quick run may finish before its kill.
    Wait(pid);
  }
  EXPECT_TRUE(fs::is_empty(tmp)) << "the store was judged outside its data directory";
  // An unkilled start gets to clear what the last kill left; only then is the folder inspected.
  ASSERT_EQ(RunGame(args, "/dev/null", &env), 0);
  for (const auto& entry : fs::recursive_directory_iterator(data)) {
    // Only the last part of the path is searched, as the temporary folder's own path might contain
    // such text.
    const std::string name = entry.path().filename().string();
    EXPECT_EQ(name.find(".tmp"), std::string::npos) << entry.path();
    EXPECT_EQ(name.find(".new-"), std::string::npos) << entry.path();
    EXPECT_EQ(name.find("tess-judge-"), std::string::npos) << entry.path();
  }
}

// Sets or clears environment variables for one test and puts them back.
class Env {
 public:
  void Set(const char* name, const char* value) {
    // Only the first change of a name saves its value, so setting it twice still restores the
    // original. The value is copied because setenv may invalidate what getenv returned.
    if (!saved_.count(name)) {
      const char* old = std::getenv(name);
      saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
    }
    if (value) ::setenv(name, value, 1);
    else ::unsetenv(name);
  }
  ~Env() {
    for (auto& [name, value] : saved_) {
      if (value) ::setenv(name.c_str(), value->c_str(), 1);
      else ::unsetenv(name.c_str());
    }
  }

 private:
  // An empty optional means the variable was not set, which is restored differently from one set
  // to empty text.
  std::map<std::string, std::optional<std::string>> saved_;
};

TEST(DataDirectoryChoice, FollowsTheXdgRules) {
  struct Case {
    const char* xdg;
    const char* home;
    std::optional<std::string> expected;
  };
  const std::vector<Case> cases = {
      {"/x/data", "/home/p", "/x/data/tessellane"},
      {"relative/data", "/home/p", "/home/p/.local/share/tessellane"},  // relative: ignored
      {"", "/home/p", "/home/p/.local/share/tessellane"},
      {nullptr, "/home/p", "/home/p/.local/share/tessellane"},
      {"/x/data", nullptr, "/x/data/tessellane"},
      {nullptr, nullptr, std::nullopt},
      {"relative", "", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.xdg ? c.xdg : "(unset)") + " " + (c.home ? c.home : "(unset)"));
    // Made anew for each case, so the real environment is back before the next one begins.
    Env env;
    env.Set("XDG_DATA_HOME", c.xdg);
    env.Set("HOME", c.home);
    EXPECT_EQ(eng::files::DefaultDataDirectory(), c.expected);
    EXPECT_EQ(eng::DataDirectory::Choose("", eng::Platform::Android), c.expected);
    // A folder given outright wins in every case, even where the environment offers none.
    EXPECT_EQ(eng::DataDirectory::Choose("/given", eng::Platform::Android), std::optional<std::string>("/given"));
  }
}

TEST(DataDirectoryChoice, WithoutHomeTheGameSaysSoUnlessGivenAFolder) {
  TempDir dir;
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    std::string v(*e);
    if (v.rfind("HOME=", 0) != 0 && v.rfind("XDG_DATA_HOME=", 0) != 0) env.push_back(v);
  }
  Write(dir.File("probe.script"), "frames 3\n");
  ::chdir(dir.path().c_str());
  // The child inherits the working directory, so a data folder made relative to it would appear in
  // the temporary folder, where `.local` is looked for next.
  EXPECT_EQ(RunGame({"--headless", "--assets", kAssets, "--script", dir.File("probe.script")}, dir.File("err"), &env), 2);
  EXPECT_NE(Slurp(dir.File("err")).find("HOME"), std::string::npos) << Slurp(dir.File("err"));
  EXPECT_FALSE(fs::exists(dir.File(".local"))) << "a data folder was made where the game was started";
  EXPECT_EQ(RunGame({"--headless", "--assets", kAssets, "--data-dir", dir.File("d"), "--script", dir.File("probe.script")},
                dir.File("err"), &env),
            0)
      << Slurp(dir.File("err"));
  ::chdir("/");
}

TEST(DataDirectoryFresh, ARefusedScriptEmptiesNothing) {
  TempDir dir;
  const std::string data = dir.File("data");
  Write(dir.File("probe.script"), "frames 3\n");
  ASSERT_EQ(RunGame({"--headless", "--data-dir", data, "--assets", kAssets, "--script", dir.File("probe.script")}), 0);
  ASSERT_TRUE(fs::exists(data + "/prefs.sqlite"));
  const auto before = Snapshot(data);
  struct Case {
    std::string name, text;
  };
  // One script has a known command without its argument, the other an unknown command. Both must
  // be refused before --fresh-data empties the folder.
  for (const Case& c : std::vector<Case>{{"syntax.script", "tap\n"}, {"word.script", "frobnicate 3\n"}}) {
    SCOPED_TRACE(c.name);
    Write(dir.File(c.name), c.text);
    EXPECT_EQ(RunGame({"--headless", "--data-dir", data, "--assets", kAssets, "--fresh-data", "--script", dir.File(c.name)}), 2);
    EXPECT_EQ(Snapshot(data), before);
  }
  EXPECT_EQ(RunGame({"--headless", "--data-dir", data, "--assets", kAssets, "--fresh-data", "--script",
                 dir.File("nothing-here.script")}),
            2);
  EXPECT_EQ(Snapshot(data), before);
}

}  // namespace
