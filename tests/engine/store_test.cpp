// The settings store: defaults and types as the game reads them, both implementations alike;
// the on-disk store across reopen, damaged files and a kill -9 in the middle of writing.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/files.h"
#include "engine/log.h"
#include "engine/memory_store.h"
#include "engine/sqlite_store.h"
#include "engine/store_transaction.h"
#include "tests/helpers/fault_vfs.h"
#include "tests/helpers/killable_process.h"
#include "tests/helpers/temp_dir.h"

#include <sqlite3.h>


namespace {

namespace fs = std::filesystem;

using tess::testing::KillableProcess;
using tess::testing::TempDir;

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

// A draft's commit skips the wait for the disk; every other commit still waits for it, also
// after a draft that was rolled back or that joined a booking.
TEST(SqliteStoreDraft, OnlyTheDraftItselfCommitsWithoutTheSyncedWait) {
  eng::Log::SetEchoLevel(eng::Log::Level::Error);
  TempDir dir;
  auto store = eng::SqliteStore::Open(dir.File("prefs.sqlite"));
  ASSERT_NE(store, nullptr);
  const int full = store->SynchronousLevel();
  EXPECT_EQ(full, 2);
  {
    eng::StoreTransaction draft(*store, eng::StoreTransaction::kDraft);
    store->SetString("board", "12010");
    EXPECT_EQ(store->SynchronousLevel(), 1);
    EXPECT_TRUE(draft.Commit());
  }
  EXPECT_EQ(store->SynchronousLevel(), full);
  {
    eng::StoreTransaction draft(*store, eng::StoreTransaction::kDraft);
    store->SetString("board", "lost");
  }  // rolled back
  EXPECT_EQ(store->SynchronousLevel(), full);
  {
    eng::StoreTransaction booking(*store);
    store->SetInt("coins_InGame", 90);
    eng::StoreTransaction draft(*store, eng::StoreTransaction::kDraft);  // joins the booking
    store->SetString("board", "00000");
    EXPECT_EQ(store->SynchronousLevel(), full);
    EXPECT_TRUE(draft.Commit());
    EXPECT_TRUE(booking.Commit());
  }
  EXPECT_EQ(store->SynchronousLevel(), full);
  store.reset();
  store = eng::SqliteStore::Open(dir.File("prefs.sqlite"));
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->GetString("board"), "00000");
  EXPECT_EQ(store->GetInt("coins_InGame"), 90);
}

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
    std::vector<std::string> args = {TESS_STORE_WRITER, path, std::to_string(next), std::to_string(kPerRound)};
    if (tx) args.push_back("tx");
    KillableProcess writer(args);
    ASSERT_TRUE(writer.started());
    // Kill after a random number of printed writes, a random few microseconds later, so
    // the signal lands anywhere in a write; lines printed before it landed were committed too.
    const int killAfter = std::uniform_int_distribution<int>(1, 60)(rng);
    const int delayMicros = std::uniform_int_distribution<int>(0, 3000)(rng);
    const bool killed = writer.KillAfterLines(killAfter, std::chrono::microseconds(delayMicros),
                                              [&](const std::string& line) { committed.push_back(std::stol(line)); });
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


// ---- stores the game must not move aside, and the ones it salvages ----

std::string Bytes(const std::string& path) {
  auto b = eng::files::ReadFile(path);
  return b ? *b : std::string("<absent>");
}

// Everything in a folder whose name starts with prefix, for "nothing else was created".
std::set<std::string> Names(const std::string& dir) {
  std::set<std::string> out;
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
    out.insert(it->path().filename().string());
  return out;
}

// A log that belongs to another database, beside the store: replaying it would put the other
// database's pages into the player's file. The store and its log are kept aside byte for byte,
// and the player's rows come back from the store without the foreign log.
TEST(SqliteStoreFile, AForeignLogIsMovedAsideWithTheStoreUntouchedAndTheRowsComeBack) {
  eng::Log::SetEchoLevel(eng::Log::Level::Error);
  TempDir dir;
  std::string path = dir.File("prefs.sqlite");
  {
    auto s = eng::SqliteStore::Open(path);
    ASSERT_NE(s, nullptr);
    s->SetInt("gems_InGame", 77);
    s->SetString("path_of_difficulty", "Easy_Levels/");
  }
  ASSERT_FALSE(fs::exists(path + "-wal"));  // a clean close leaves no log
  sqlite3* other = nullptr;
  std::string otherPath = dir.File("other.sqlite");
  ASSERT_EQ(sqlite3_open(otherPath.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other,
                         "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0; CREATE TABLE t(x);"
                         "INSERT INTO t VALUES('someone else');",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  fs::copy_file(otherPath + "-wal", path + "-wal");  // while it is open, so the log is full
  sqlite3_close(other);
  const std::string store = Bytes(path), log = Bytes(path + "-wal");

  eng::Log::Clear();
  auto s = eng::SqliteStore::Open(path);
  ASSERT_NE(s, nullptr);
  ASSERT_FALSE(s->movedAsidePath().empty());
  EXPECT_TRUE(Bytes(s->movedAsidePath()) == store) << "the store kept aside was written";
  EXPECT_TRUE(Bytes(s->movedAsidePath() + "-wal") == log) << "the log kept aside was written";
  EXPECT_EQ(s->salvagedRows(), 2);
  EXPECT_TRUE(eng::Log::Contains("salvaged 2 of the rows"));
  EXPECT_EQ(s->GetInt("gems_InGame", 0), 77);
  EXPECT_EQ(s->GetString("path_of_difficulty"), "Easy_Levels/");
}

// Damage that leaves the table readable (here the key index) costs no rows.
TEST(SqliteStoreFile, AStoreWithOnlyItsIndexDamagedIsSalvagedWhole) {
  eng::Log::SetEchoLevel(eng::Log::Level::Error);
  TempDir dir;
  std::string path = dir.File("prefs.sqlite");
  constexpr int kRows = 400;
  {
    auto s = eng::SqliteStore::Open(path);
    for (int i = 0; i < kRows; ++i) s->SetInt("key_" + std::to_string(i), i);
  }
  int root = 0;
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT rootpage FROM sqlite_master WHERE name='sqlite_autoindex_prefs_1'", -1, &st, nullptr);
    if (sqlite3_step(st) == SQLITE_ROW) root = sqlite3_column_int(st, 0);
    sqlite3_finalize(st);
    sqlite3_close(db);
  }
  ASSERT_GT(root, 1);
  std::string bytes = Bytes(path);
  const size_t page = 4096;
  ASSERT_GE(bytes.size(), page * static_cast<size_t>(root));
  for (size_t i = page * static_cast<size_t>(root - 1); i < page * static_cast<size_t>(root); ++i) bytes[i] = '\x11';
  ASSERT_TRUE(eng::files::WriteFileAtomic(path, bytes));

  auto s = eng::SqliteStore::Open(path);
  ASSERT_NE(s, nullptr);
  ASSERT_FALSE(s->movedAsidePath().empty());
  EXPECT_TRUE(Bytes(s->movedAsidePath()) == bytes);
  EXPECT_EQ(s->salvagedRows(), kRows);
  for (int i : {0, 1, kRows / 2, kRows - 1}) EXPECT_EQ(s->GetInt("key_" + std::to_string(i), -1), i);
}

// An empty file is a new store in a new folder, but a loss where the game has kept progress.
TEST(SqliteStoreFile, AnEmptyStoreIsKeptAsideWhereTheGameHadKeptProgress) {
  eng::Log::SetEchoLevel(eng::Log::Level::Error);
  for (bool wasUsed : {false, true}) {
    SCOPED_TRACE(wasUsed ? "used before" : "new folder");
    TempDir dir;
    std::string path = dir.File("prefs.sqlite");
    ASSERT_TRUE(eng::files::WriteFileAtomic(path, ""));
    eng::Log::Clear();
    eng::SqliteStore::OpenOptions options;
    options.emptyFileIsDamage = wasUsed;
    auto s = eng::SqliteStore::Open(path, options);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->movedAsidePath().empty(), !wasUsed);
    EXPECT_EQ(eng::Log::Contains("an empty file where the game had kept its progress"), wasUsed);
    if (wasUsed) {
      EXPECT_EQ(fs::file_size(s->movedAsidePath()), 0u);
    }
  }
}

// A log left without its store would be replayed into the fresh one: it is moved aside too.
TEST(SqliteStoreFile, ALogWithoutItsStoreIsMovedAside) {
  eng::Log::SetEchoLevel(eng::Log::Level::Error);
  TempDir dir;
  std::string path = dir.File("prefs.sqlite");
  ASSERT_TRUE(eng::files::WriteFileAtomic(path + "-wal", std::string(5000, 'w')));
  auto s = eng::SqliteStore::Open(path);
  ASSERT_NE(s, nullptr);
  ASSERT_FALSE(s->movedAsidePath().empty());
  EXPECT_EQ(Bytes(s->movedAsidePath() + "-wal"), std::string(5000, 'w'));
  s->SetInt("a", 1);
  EXPECT_EQ(s->GetInt("a"), 1);
}

// After a checkpoint the main file alone holds the writes (opened "immutable", SQLite ignores
// the log).
TEST(SqliteStoreFile, ACheckpointMovesTheLogIntoTheStore) {
  eng::Log::SetEchoLevel(eng::Log::Level::Error);
  TempDir dir;
  std::string path = dir.File("prefs.sqlite");
  auto s = eng::SqliteStore::Open(path);
  s->SetInt("coins_InGame", 321);
  auto mainFileHolds = [&] {
    sqlite3* db = nullptr;
    std::string uri = "file:" + path + "?immutable=1";
    int value = -1;
    if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK) {
      sqlite3_stmt* st = nullptr;
      if (sqlite3_prepare_v2(db, "SELECT ival FROM prefs WHERE key='coins_InGame'", -1, &st, nullptr) == SQLITE_OK &&
          sqlite3_step(st) == SQLITE_ROW)
        value = sqlite3_column_int(st, 0);
      sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return value;
  };
  EXPECT_EQ(mainFileHolds(), -1) << "expected the write to be only in the log before the checkpoint";
  s->Checkpoint();
  EXPECT_EQ(mainFileHolds(), 321);
}

// Runs fn in a child process without root's power to write anywhere (permissions then hold as
// for a player), with the folder handed to that user. fn returns what went wrong, or "".
std::string Unprivileged(const std::string& dir, const std::function<std::string()>& fn) {
  int fds[2];
  if (::pipe(fds) != 0) return "pipe";
  pid_t pid = ::fork();
  if (pid == 0) {
    ::close(fds[0]);
    std::string report;
    if (::geteuid() == 0) {
      std::error_code ec;
      for (auto& e : fs::recursive_directory_iterator(dir, ec)) (void)::chown(e.path().c_str(), 65534, 65534);
      (void)::chown(dir.c_str(), 65534, 65534);
      if (::setgid(65534) != 0 || ::setuid(65534) != 0) report = "cannot drop root";
    }
    if (report.empty()) report = fn();
    (void)::write(fds[1], report.data(), report.size());
    ::_exit(0);
  }
  ::close(fds[1]);
  std::string report;
  char buf[512];
  for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;) report.append(buf, static_cast<size_t>(n));
  ::close(fds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  return report;
}

// A read-only store or folder is not damage: the store stays where it is, as it is, and the
// reason names what is read-only.
TEST(SqliteStoreFile, AReadOnlyStoreOrFolderIsLeftAsItIsWithTheRealCause) {
  eng::Log::SetEchoLevel(eng::Log::Level::Error);
  struct Case {
    const char* name;
    bool storeFirst;  // a store with a row is there before
    bool fileReadOnly;
    bool folderReadOnly;
    const char* cause;
  };
  const Case cases[] = {
      {"read-only store", true, true, false, "the store "},
      {"read-only folder, store there", true, false, true, "the folder "},
      {"read-only folder, no store yet", false, false, true, "the folder "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir top;
    std::string dir = top.File("data");
    fs::create_directories(dir);
    std::string path = dir + "/prefs.sqlite";
    if (c.storeFirst) eng::SqliteStore::Open(path)->SetInt("gems_InGame", 9);
    std::string report = Unprivileged(top.File(""), [&]() -> std::string {
      if (c.fileReadOnly) fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
      if (c.folderReadOnly) fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
      const std::set<std::string> before = Names(dir);
      const std::string bytes = Bytes(path);
      std::string problem, out;
      auto s = eng::SqliteStore::Open(path, &problem);
      if (s) out += "opened; ";
      if (problem.find(c.cause) == std::string::npos) out += "cause \"" + problem + "\"; ";
      if (Names(dir) != before) out += "files changed; ";
      if (Bytes(path) != bytes) out += "store written; ";
      fs::permissions(dir, fs::perms::owner_all);
      return out;
    });
    EXPECT_EQ(report, "");
    if (c.storeFirst) {
      EXPECT_EQ(eng::SqliteStore::Open(path)->GetInt("gems_InGame", 0), 9);
    }
  }
}

// A full disk, a short write, a failed fsync and a read-only file system (all from the fault
// layer under SQLite) are not damage: wherever in a purchase the disk fails, the session plays on
// in memory with the purchase whole, the disk holds all of it or none, and nothing is moved
// aside. A store that cannot be written at open is left exactly as it is.
TEST(SqliteStoreFile, ADiskThatFailsIsNotDamageAndTheSessionPlaysOnInMemory) {
  using tess::testing::FaultVfs;
  eng::Log::SetEchoLevel(eng::Log::Level::Error);
  FaultVfs::Install();
  struct Case {
    const char* name;
    FaultVfs::Fault fault;
    const char* cause;
  };
  const Case cases[] = {
      {"disk full", FaultVfs::Fault::DiskFullAtWrite, "full"},
      {"short write", FaultVfs::Fault::ShortWriteAtWrite, "full"},
      {"fsync fails", FaultVfs::Fault::FsyncFails, ""},
  };
  for (const Case& c : cases) {
    // The n-th write of the purchase fails, for every n until one purchase passes untouched.
    int degraded = 0;
    for (int n = 1; n < 40; ++n) {
      SCOPED_TRACE(std::string(c.name) + " at write " + std::to_string(n));
      TempDir dir;
      const std::string path = dir.File("prefs.sqlite");
      {
        auto s = eng::SqliteStore::Open(path);
        ASSERT_TRUE(s);
        s->SetInt("gems_InGame", 5);
        s->SetInt("coins_InGame", 50);
        FaultVfs::Arm(c.fault, n);
        eng::StoreTransaction buy(*s);
        s->SetInt("gems_InGame", 2);
        for (int i = 0; i < 30; ++i) s->SetString("bulk_" + std::to_string(i), std::string(2000, 'b'));
        s->SetInt("A_Cat_isUnlocked", 1);
        EXPECT_TRUE(buy.Commit());
        const bool failed = !s->SaveProblem().empty();
        if (failed) {
          ++degraded;
          EXPECT_NE(s->SaveProblem().find(c.cause), std::string::npos) << s->SaveProblem();
        }
        EXPECT_EQ(s->GetInt("gems_InGame"), 2);
        EXPECT_EQ(s->GetInt("A_Cat_isUnlocked"), 1);
        {
          eng::StoreTransaction undo(*s);
          s->SetInt("coins_InGame", 0);
        }
        EXPECT_EQ(s->GetInt("coins_InGame"), 50) << "a rollback in memory";
        FaultVfs::Disarm();
        if (!failed) n = 40;  // the purchase has fewer writes than n: done with this fault
      }
      auto again = eng::SqliteStore::Open(path);
      ASSERT_TRUE(again);
      EXPECT_TRUE(again->movedAsidePath().empty());
      EXPECT_EQ(again->GetInt("gems_InGame") == 2, again->GetInt("A_Cat_isUnlocked") == 1) << "half a purchase on disk";
      EXPECT_EQ(again->GetInt("coins_InGame"), 50);
    }
    EXPECT_GT(degraded, 0) << c.name << ": the fault layer failed nothing";
  }
  // Failing before the store is even opened: refused, and the files stay as they are.
  for (FaultVfs::Fault fault : {FaultVfs::Fault::DiskFullAtWrite, FaultVfs::Fault::ReadOnly}) {
    SCOPED_TRACE(fault == FaultVfs::Fault::ReadOnly ? "read-only file system" : "disk full");
    TempDir dir;
    const std::string path = dir.File("prefs.sqlite");
    eng::SqliteStore::Open(path)->SetInt("coins_InGame", 1095);
    const std::set<std::string> names = Names(dir.path());
    const std::string bytes = Bytes(path);
    FaultVfs::Arm(fault);
    std::string problem;
    auto refused = eng::SqliteStore::Open(path, &problem);
    FaultVfs::Disarm();
    EXPECT_FALSE(refused);
    EXPECT_FALSE(problem.empty());
    EXPECT_EQ(Names(dir.path()), names);
    EXPECT_EQ(Bytes(path), bytes);
    eng::MemoryStore memory;
    eng::SqliteStore::ReadInto(path, memory);
    EXPECT_EQ(memory.GetInt("coins_InGame"), 1095);
  }
  FaultVfs::Disarm();
}

// ---- damage the quick check does not see, and salvage past it ----

// Pages of `name` of the given type ("leaf", "internal") in a closed store, with their cells.
std::vector<std::pair<int, int>> Pages(const std::string& path, const std::string& name, const char* type) {
  std::vector<std::pair<int, int>> pages;
  sqlite3* db = nullptr;
  sqlite3_stmt* st = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
      sqlite3_prepare_v2(db, "SELECT pageno, ncell FROM dbstat WHERE name=?1 AND pagetype=?2 ORDER BY pageno", -1, &st,
                         nullptr) == SQLITE_OK) {
    sqlite3_bind_text(st, 1, name.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 2, type, -1, SQLITE_TRANSIENT);
    while (sqlite3_step(st) == SQLITE_ROW) pages.emplace_back(sqlite3_column_int(st, 0), sqlite3_column_int(st, 1));
  }
  sqlite3_finalize(st);
  sqlite3_close(db);
  return pages;
}

// Long keys, as the game's are, so the rows fill a few dozen pages.
std::string KeyOf(int i) {
  std::string n = std::to_string(i * 10);
  return "k" + std::string(6 - n.size(), '0') + n + "_First Steps_Heart_KeptBoard_and_a_longer_name";
}

// Each case damages a store of 386 rows (k000010... .. k003860..., ival i) on one page: the open
// moves it aside, keeps every row the damage left readable, and finds each of them by its key.
TEST(SqliteStoreDamage, DamageAnywhereIsFoundAndEveryReadableRowIsKept) {
  eng::Log::SetEchoLevel(eng::Log::Level::Error);
  constexpr int kRows = 386;
  struct Case {
    const char* name;
    // Damages the closed store; returns the rows that damage makes unreadable.
    std::function<int(const std::string& path, std::string& bytes)> damage;
  };
  const Case cases[] = {
      {"a key in the key index changed (the quick check passes)",
       [](const std::string&, std::string& bytes) {
         // k001500 becomes k001501 in its index entry only: still in order, but the table's
         // row is missing from the index, and a lookup through it misses the key.
         size_t first = bytes.find(KeyOf(150));
         size_t second = bytes.find(KeyOf(150), first + 1);
         if (first == std::string::npos || second == std::string::npos) return -1;
         // The index entry is the one on the index's page; the table's copy comes first or later.
         bytes[second + 6] = '1';
         return 0;
       }},
      {"one table leaf in the middle unreadable",
       [](const std::string& path, std::string& bytes) {
         auto leaves = Pages(path, "prefs", "leaf");
         if (leaves.size() < 5) return -1;
         auto [page, cells] = leaves[leaves.size() / 2];
         std::fill_n(bytes.begin() + (page - 1) * 4096, 4096, '\xa5');
         return cells;
       }},
      {"the first and the last table leaves unreadable",
       [](const std::string& path, std::string& bytes) {
         auto leaves = Pages(path, "prefs", "leaf");
         if (leaves.size() < 5) return -1;
         int lost = 0;
         for (auto [page, cells] : {leaves.front(), leaves.back()}) {
           std::fill_n(bytes.begin() + (page - 1) * 4096, 4096, '\x00');
           lost += cells;
         }
         return lost;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::string path = dir.File("prefs.sqlite");
    {
      auto s = eng::SqliteStore::Open(path);
      ASSERT_TRUE(s);
      eng::StoreTransaction fill(*s);
      for (int i = 1; i <= kRows; ++i) s->SetInt(KeyOf(i), i);
      ASSERT_TRUE(fill.Commit());
    }
    ASSERT_FALSE(fs::exists(path + "-wal")) << "the close folds the log in";
    std::string bytes = Bytes(path);
    const int lost = c.damage(path, bytes);
    ASSERT_GE(lost, 0) << "the fixture did not find what to damage";
    { std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes; }

    auto s = eng::SqliteStore::Open(path);
    ASSERT_TRUE(s);
    EXPECT_FALSE(s->movedAsidePath().empty()) << "the damage went unseen";
    EXPECT_EQ(s->salvagedRows(), kRows - lost);
    int found = 0;
    for (int i = 1; i <= kRows; ++i) found += s->GetInt(KeyOf(i), -1) == i;
    EXPECT_EQ(found, kRows - lost);
    ASSERT_TRUE(s->RecoveredAtOpen());
    EXPECT_EQ(s->RecoveredAtOpen()->rowsKept, kRows - lost);
    EXPECT_EQ(s->RecoveredAtOpen()->movedTo, s->movedAsidePath());
  }
}

// A store that cannot be written still shows what it holds: the copy in memory has every value,
// types kept, and the files are not touched.
TEST(SqliteStoreFile, AStoreThatCannotBeWrittenIsReadIntoMemoryUntouched) {
  eng::Log::SetEchoLevel(eng::Log::Level::Error);
  TempDir top;
  const std::string dir = top.File("data"), path = dir + "/prefs.sqlite";
  fs::create_directories(dir);
  {
    auto s = eng::SqliteStore::Open(path);
    s->SetInt("coins_InGame", 1095);
    s->SetString("LastPlayClick", "638000000000000000");
  }
  {
    // A later write left only in the log, as after a kill.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "PRAGMA wal_autocheckpoint=0; UPDATE prefs SET ival=4 WHERE key='coins_InGame'; "
                           "INSERT INTO prefs VALUES('huge', 9000000000, NULL)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    std::string copy = Bytes(path), log = Bytes(path + "-wal"), shm = Bytes(path + "-shm");
    sqlite3_close(db);  // folds the log in; put the killed state back
    { std::ofstream(path, std::ios::binary | std::ios::trunc) << copy; }
    { std::ofstream(path + "-wal", std::ios::binary | std::ios::trunc) << log; }
    { std::ofstream(path + "-shm", std::ios::binary | std::ios::trunc) << shm; }
  }
  std::string report = Unprivileged(top.File(""), [&]() -> std::string {
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
    const std::set<std::string> before = Names(dir);
    const std::string bytes = Bytes(path), logBytes = Bytes(path + "-wal");
    std::string out;
    if (eng::SqliteStore::Open(path)) out += "opened; ";
    eng::MemoryStore memory;
    eng::SqliteStore::ReadInto(path, memory);
    if (memory.GetInt("coins_InGame", -1) != 4) out += "coins " + std::to_string(memory.GetInt("coins_InGame", -1)) + "; ";
    if (memory.GetString("LastPlayClick") != "638000000000000000") out += "text lost; ";
    if (!memory.HasKey("huge") || memory.GetInt("huge", -7) != -7) out += "a value past 32 bits read as an int; ";
    if (Names(dir) != before || Bytes(path) != bytes || Bytes(path + "-wal") != logBytes) out += "files changed; ";
    fs::permissions(dir, fs::perms::owner_all);
    return out;
  });
  EXPECT_EQ(report, "");
}
}  // namespace
