// The settings store: defaults and types as the game reads them, both implementations alike;
// the on-disk store across reopen, damaged files and a kill -9 in the middle of writing.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <set>
#include <string>

#include "engine/files.h"
#include "engine/log.h"
#include "engine/memory_store.h"
#include "engine/sqlite_store.h"
#include "engine/store_transaction.h"

#include <sqlite3.h>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// A fresh folder per test, removed afterwards.
class TempDir {
 public:
  TempDir() {
    std::string tmpl = (fs::temp_directory_path() / "tess-store-XXXXXX").string();
    path_ = ::mkdtemp(tmpl.data()) ? tmpl : std::string();
  }
  ~TempDir() {
    std::error_code ec;
    if (!path_.empty()) fs::remove_all(path_, ec);
  }
  std::string File(const std::string& name) const { return (fs::path(path_) / name).string(); }

 private:
  std::string path_;
};

struct StoreKind {
  const char* name;
  bool onDisk;
};

class StoreContract : public ::testing::TestWithParam<StoreKind> {
 protected:
  void SetUp() override {
    eng::Log::SetEchoLevel(eng::Log::Level::Error);
    Reopen();
  }
  // The on-disk store is closed and opened again, as across app restarts.
  void Reopen() {
    store.reset();
    if (GetParam().onDisk) {
      store = eng::SqliteStore::Open(dir.File("prefs.sqlite"));
      ASSERT_NE(store, nullptr);
    } else if (!memory) {
      memory = std::make_unique<eng::MemoryStore>();
    }
  }
  eng::KeyValueStore& S() { return store ? *store : *memory; }

  TempDir dir;
  std::unique_ptr<eng::KeyValueStore> store;
  std::unique_ptr<eng::MemoryStore> memory;
};

TEST_P(StoreContract, AbsentKeysGiveTheReadersDefault) {
  struct Case { const char* key; int32_t def; };
  for (Case c : {Case{"isGameStartedFirstTime", 1}, Case{"gemTimer_NotificationId", -1}, Case{"controls", 0},
                 Case{"coins_InGame", INT32_MAX}, Case{"stars_InGame", INT32_MIN}}) {
    EXPECT_EQ(S().GetInt(c.key, c.def), c.def) << c.key;
    EXPECT_FALSE(S().HasKey(c.key)) << c.key;
  }
  EXPECT_EQ(S().GetString("LastPlayClick", "0"), "0");
  EXPECT_EQ(S().GetString("path_of_difficulty"), "");  // the read without a default
}

TEST_P(StoreContract, ValuesKeepTheirTypeAndRoundTrip) {
  S().SetInt("zero", 0);
  S().SetInt("max", INT32_MAX);
  S().SetInt("min", INT32_MIN);
  S().SetString("empty", "");
  S().SetString("path_of_difficulty", "Easy_Levels/");
  S().SetString("odd", std::string("tab\tquote\"nul\0end \xC3\xA9", 21));
  Reopen();
  EXPECT_EQ(S().GetInt("zero", 7), 0);  // a stored 0 is not the default
  EXPECT_EQ(S().GetInt("max", 0), INT32_MAX);
  EXPECT_EQ(S().GetInt("min", 0), INT32_MIN);
  EXPECT_TRUE(S().HasKey("empty"));
  EXPECT_EQ(S().GetString("empty", "default"), "");  // a stored empty text is not the default
  EXPECT_EQ(S().GetString("path_of_difficulty"), "Easy_Levels/");
  EXPECT_EQ(S().GetString("odd"), std::string("tab\tquote\"nul\0end \xC3\xA9", 21));
  // Read as the other type, a value gives the reader's default.
  EXPECT_EQ(S().GetString("max", "d"), "d");
  EXPECT_EQ(S().GetInt("path_of_difficulty", -5), -5);
}

TEST_P(StoreContract, AWriteReplacesTheValueAtOnceEvenAcrossTypes) {
  S().SetInt("LastPlayClick", 5);
  S().SetString("LastPlayClick", "638000000000000000");
  EXPECT_EQ(S().GetInt("LastPlayClick", -1), -1);
  EXPECT_EQ(S().GetString("LastPlayClick", "0"), "638000000000000000");
  S().SetInt("LastPlayClick", 9);
  Reopen();
  EXPECT_EQ(S().GetInt("LastPlayClick", -1), 9);
  EXPECT_EQ(S().GetString("LastPlayClick", "0"), "0");
}

TEST_P(StoreContract, KeysAreTakenExactly) {
  // Composed keys are plain concatenations: case, spaces and punctuation count; names that
  // meet at "_" share a key.
  S().SetInt("A_B_C_IsComplete", 1);
  EXPECT_EQ(S().GetInt(std::string("A_B") + "_" + "C" + "_IsComplete", 0), 1);
  EXPECT_EQ(S().GetInt(std::string("A") + "_" + "B_C" + "_IsComplete", 0), 1);
  EXPECT_EQ(S().GetInt("a_B_C_IsComplete", 0), 0);
  S().SetInt("My Set_Big Cat!_isUnlocked", 1);
  Reopen();
  EXPECT_EQ(S().GetInt("My Set_Big Cat!_isUnlocked", 0), 1);
  EXPECT_EQ(S().GetInt("My Set_Big Cat!_isunlocked", 0), 0);
  EXPECT_EQ(S().GetInt("My Set_Big Cat! _isUnlocked", 0), 0);
}

TEST_P(StoreContract, ATransactionLandsWholeOrNotAtAll) {
  S().SetInt("coins_InGame", 100);
  {
    eng::StoreTransaction booking(S());
    S().SetInt("coins_InGame", 150);
    S().SetInt("Set_Cat_IsComplete", 1);
    EXPECT_EQ(S().GetInt("coins_InGame"), 150);  // the writer reads its own writes
    EXPECT_TRUE(booking.Commit());
  }
  {
    eng::StoreTransaction booking(S());
    S().SetInt("coins_InGame", 0);
    S().SetString("Set_Dog_IsComplete", "x");
    S().DeleteKey("Set_Cat_IsComplete");
  }  // never committed: all three undone
  Reopen();
  EXPECT_EQ(S().GetInt("coins_InGame"), 150);
  EXPECT_EQ(S().GetInt("Set_Cat_IsComplete"), 1);
  EXPECT_FALSE(S().HasKey("Set_Dog_IsComplete"));
  EXPECT_FALSE(S().InTransaction());
}

TEST_P(StoreContract, NestedTransactionsJoinTheOutermost) {
  {
    eng::StoreTransaction outer(S());
    {
      eng::StoreTransaction inner(S());
      S().SetInt("a", 1);
      EXPECT_TRUE(inner.Commit());
    }
    EXPECT_TRUE(S().InTransaction());
    S().SetInt("b", 2);
    EXPECT_TRUE(outer.Commit());
  }
  {
    eng::StoreTransaction outer(S());
    S().SetInt("c", 3);
    { eng::StoreTransaction inner(S()); S().SetInt("d", 4); }  // an inner rollback dooms the whole
    EXPECT_FALSE(outer.Commit());
  }
  Reopen();
  EXPECT_EQ(S().GetInt("a"), 1);
  EXPECT_EQ(S().GetInt("b"), 2);
  EXPECT_FALSE(S().HasKey("c"));
  EXPECT_FALSE(S().HasKey("d"));
  // A commit or rollback with none open changes nothing and says so.
  EXPECT_FALSE(S().CommitTransaction());
  S().RollbackTransaction();
  EXPECT_EQ(S().GetInt("a"), 1);
}

INSTANTIATE_TEST_SUITE_P(Both, StoreContract,
                         ::testing::Values(StoreKind{"memory", false}, StoreKind{"sqlite", true}),
                         [](const auto& p) { return std::string(p.param.name); });

// ---- damaged files ----

TEST(SqliteStoreFile, DamagedFilesAreMovedAsideAndAFreshStoreStarts) {
  eng::Log::SetEchoLevel(eng::Log::Level::Error);
  struct Case {
    const char* name;
    std::function<void(const std::string& path)> damage;
  };
  auto write = [](const std::string& path, const std::string& bytes) {
    ASSERT_TRUE(eng::files::WriteFileAtomic(path, bytes));
  };
  const Case cases[] = {
      {"not a database", [&](const std::string& p) { write(p, "coins_InGame=100\n"); }},
      {"random bytes", [&](const std::string& p) { write(p, std::string(8192, '\x5A')); }},
      {"header of a store, body garbage",
       [&](const std::string& p) {
         {
           auto s = eng::SqliteStore::Open(p);
           for (int i = 0; i < 200; ++i) s->SetString("k" + std::to_string(i), std::string(100, 'x'));
         }
         auto bytes = *eng::files::ReadFile(p);
         for (size_t i = 100; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
         write(p, bytes);
       }},
      {"another program's database",
       [&](const std::string& p) {
         // Same table name, other columns: a file this game did not write.
         sqlite3* db = nullptr;
         ASSERT_EQ(sqlite3_open(p.c_str(), &db), SQLITE_OK);
         ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE prefs(name TEXT, data BLOB)", nullptr, nullptr, nullptr), SQLITE_OK);
         sqlite3_close(db);
       }},
      {"a folder where the file should be", [&](const std::string& p) { fs::create_directories(p + "/inside"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    std::string path = dir.File("prefs.sqlite");
    c.damage(path);
    std::string before = fs::is_regular_file(path) ? *eng::files::ReadFile(path) : std::string();
    bool wasDir = fs::is_directory(path);
    eng::Log::Clear();
    auto store = eng::SqliteStore::Open(path);
    ASSERT_NE(store, nullptr);
    ASSERT_FALSE(store->movedAsidePath().empty());
    EXPECT_TRUE(eng::Log::Contains("moved it to " + store->movedAsidePath()));
    // The damaged file is kept whole beside the new one.
    if (wasDir)
      EXPECT_TRUE(fs::is_directory(store->movedAsidePath() + "/inside"));
    else
      EXPECT_TRUE(*eng::files::ReadFile(store->movedAsidePath()) == before) << "the moved file was changed";
    EXPECT_EQ(store->GetInt("coins_InGame", 42), 42);
    store->SetInt("coins_InGame", 7);
    store.reset();
    EXPECT_EQ(eng::SqliteStore::Open(path)->GetInt("coins_InGame", 0), 7);
  }
}

TEST(SqliteStoreFile, ASecondDamagedFileDoesNotReplaceTheFirstOneMovedAside) {
  eng::Log::SetEchoLevel(eng::Log::Level::Error);
  TempDir dir;
  std::string path = dir.File("prefs.sqlite");
  std::set<std::string> aside;
  for (const char* content : {"first broken file", "second broken file"}) {
    ASSERT_TRUE(eng::files::WriteFileAtomic(path, content));
    auto store = eng::SqliteStore::Open(path);
    ASSERT_NE(store, nullptr);
    aside.insert(store->movedAsidePath());
  }
  ASSERT_EQ(aside.size(), 2u);
  std::set<std::string> contents;
  for (auto& p : aside) contents.insert(*eng::files::ReadFile(p));
  EXPECT_EQ(contents, (std::set<std::string>{"first broken file", "second broken file"}));
}

// ---- kill -9 while writing ----

// Starts the writer with its stdout on a pipe; returns its pid and the read end.
pid_t StartWriter(const std::string& path, long first, long count, int& readFd, bool tx) {
  int fds[2];
  if (::pipe(fds) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  posix_spawn_file_actions_addclose(&actions, fds[1]);
  std::string exe = TESS_STORE_WRITER, a = std::to_string(first), b = std::to_string(count);
  std::string mode = "tx";
  char* argv[] = {exe.data(), const_cast<char*>(path.c_str()), a.data(), b.data(), tx ? mode.data() : nullptr,
                  nullptr};
  pid_t pid = -1;
  if (posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv, environ) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  ::close(fds[1]);
  readFd = fds[0];
  return pid;
}

// Without transactions every write that returned survives; with them, in addition, the writes
// of one index come back all together or not at all, wherever the kill landed.
class SqliteStoreCrash : public ::testing::TestWithParam<bool> {};

TEST_P(SqliteStoreCrash, EveryWriteThatReturnedSurvivesKill9) {
  const bool tx = GetParam();
  eng::Log::SetEchoLevel(eng::Log::Level::Error);
  TempDir dir;
  std::string path = dir.File("prefs.sqlite");
  std::mt19937 rng(20240611);
  std::vector<long> committed;
  long next = 0;
  constexpr long kPerRound = 5000;  // the writer stops by itself if never killed
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int fd = -1;
    pid_t pid = StartWriter(path, next, kPerRound, fd, tx);
    ASSERT_GT(pid, 0);
    // Kill after a random number of printed writes, a random few microseconds later, so
    // the signal lands anywhere in a write.
    const int killAfter = std::uniform_int_distribution<int>(1, 60)(rng);
    const int delayMicros = std::uniform_int_distribution<int>(0, 3000)(rng);
    std::string pending;
    int seen = 0;
    bool killed = false;
    char buf[512];
    while (true) {
      ssize_t n = ::read(fd, buf, sizeof buf);
      if (n <= 0) break;
      pending.append(buf, static_cast<size_t>(n));
      size_t nl;
      while ((nl = pending.find('\n')) != std::string::npos) {
        committed.push_back(std::stol(pending.substr(0, nl)));
        pending.erase(0, nl + 1);
        ++seen;
      }
      if (!killed && seen >= killAfter) {
        ::usleep(static_cast<useconds_t>(delayMicros));
        ::kill(pid, SIGKILL);
        killed = true;  // keep reading: lines already printed were committed too
      }
    }
    ::close(fd);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(killed);
    ASSERT_FALSE(committed.empty());
    next = committed.back() + 1;

    auto store = eng::SqliteStore::Open(path);
    ASSERT_NE(store, nullptr);
    ASSERT_TRUE(store->movedAsidePath().empty()) << "the store was damaged by the kill";
    for (long i : committed) {
      std::string k = std::to_string(i);
      ASSERT_EQ(store->GetInt("int_" + k, -1), i) << "lost write " << i;
      ASSERT_EQ(store->GetString("text_" + k, "absent"), "value " + k) << "lost write " << i;
    }
    EXPECT_GE(store->GetInt("last", -1), committed.back());
    if (tx) {
      // The write in flight at the kill: whole or absent, never half.
      std::string k = std::to_string(committed.back() + 1);
      EXPECT_EQ(store->HasKey("int_" + k), store->HasKey("text_" + k)) << "half a transaction " << k;
      if (store->HasKey("int_" + k)) next = committed.back() + 2;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Writes, SqliteStoreCrash, ::testing::Values(false, true),
                         [](const auto& p) { return std::string(p.param ? "InTransactions" : "OneByOne"); });

}  // namespace
