#include "engine/sqlite_store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <optional>

#include "engine/files.h"
#include "engine/log.h"

namespace fs = std::filesystem;

namespace eng {
namespace {

// Values keep their type: an int column and a text column, one of them null.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, ival INTEGER, sval TEXT)";

bool Exec(sqlite3* db, const char* sql, bool logError = true) {
  char* err = nullptr;
  int rc = sqlite3_exec(db, sql, nullptr, nullptr, &err);
  if (rc != SQLITE_OK) {
    if (logError) Log::Error(std::string("store: ") + (err ? err : sqlite3_errstr(rc)));
    sqlite3_free(err);
    return false;
  }
  return true;
}

// One text result of a statement, or nullopt when it fails.
std::optional<std::string> QueryText(sqlite3* db, const char* sql) {
  sqlite3_stmt* st = nullptr;
  std::optional<std::string> out;
  if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK) {
    int rc = sqlite3_step(st);
    if (rc == SQLITE_ROW) {
      auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
      out = text ? text : "";
    } else if (rc == SQLITE_DONE) {
      out = "";
    }
  }
  sqlite3_finalize(st);
  return out;
}

// Only these say the file itself is bad; every other failure (permissions, a full disk, an
// I/O error, a lock) comes from outside and is no reason to move a player's store.
bool IsDamage(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

std::string ParentOf(const std::string& path) {
  fs::path p(path);
  return p.has_parent_path() ? p.parent_path().string() : std::string(".");
}

// The real reason a store cannot be written, in the player's terms: the folder when the folder
// is read-only, the file when the file is, the disk when it is full.
std::string OutsideCause(const std::string& path, sqlite3* db, int rc) {
  std::string dir = ParentOf(path);
  if (::access(dir.c_str(), W_OK) != 0) return "the folder " + dir + " is read-only (" + std::strerror(errno) + ")";
  if (::access(path.c_str(), F_OK) == 0 && ::access(path.c_str(), W_OK) != 0)
    return "the store " + path + " is read-only (" + std::strerror(errno) + ")";
  for (const char* suffix : {"-wal", "-shm"}) {
    std::string side = path + suffix;
    if (::access(side.c_str(), F_OK) == 0 && ::access(side.c_str(), W_OK) != 0)
      return "the file " + side + " is read-only (" + std::strerror(errno) + ")";
  }
  struct statvfs disk {};
  if ((rc & 0xff) == SQLITE_FULL || (db && sqlite3_system_errno(db) == ENOSPC) ||
      (::statvfs(dir.c_str(), &disk) == 0 && disk.f_bavail == 0))
    return "the disk holding " + dir + " is full";
  std::string message = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  return "cannot write " + path + " (" + message + ")";
}

enum class Verdict { Usable, Damaged, Outside };

struct Row {
  std::string key;
  std::optional<sqlite3_int64> ival;
  std::optional<std::string> sval;
};

struct Judgement {
  Verdict verdict = Verdict::Usable;
  std::string why;
};

// A folder of our own for copies, removed when it goes.
class Scratch {
 public:
  explicit Scratch(const std::string& base) {
    std::string tmpl = (fs::path(base) / "tess-judge-XXXXXX").string();
    if (::mkdtemp(tmpl.data())) dir_ = tmpl;
  }
  ~Scratch() {
    std::error_code ec;
    if (!dir_.empty()) fs::remove_all(dir_, ec);
  }
  bool ok() const { return !dir_.empty(); }
  std::string File(const char* name) const { return (fs::path(dir_) / name).string(); }

 private:
  std::string dir_;
};

// Checks an open copy: a database, undamaged (tables and the key index agree), and ours (the
// one table with our columns, or nothing yet).
Judgement CheckCopy(sqlite3* db) {
  // The full check, not quick_check: a key index that lost rows makes lookups miss keys the
  // table holds, and the game would then seed them again beside the old ones.
  auto check = QueryText(db, "PRAGMA integrity_check");
  if (!check) {
    int rc = sqlite3_errcode(db);
    return {IsDamage(rc) ? Verdict::Damaged : Verdict::Outside, sqlite3_errmsg(db)};
  }
  if (*check != "ok") return {Verdict::Damaged, "damaged: " + *check};
  if (QueryText(db, "SELECT count(*) FROM sqlite_master WHERE name <> 'prefs' AND name NOT LIKE 'sqlite_%'") != "0" ||
      QueryText(db, "SELECT count(*) FROM pragma_table_info('prefs') WHERE name NOT IN ('key','ival','sval')") != "0")
    return {Verdict::Damaged, "a database of some other program"};
  return {};
}

// Reads every row of our table that can still be read, in table order. A page that cannot be
// read ends a scan, not the salvage: the scan starts again past it, found by seeking on rowids
// (one further, then twice as far, ...), and the first readable rowid after the gap is found
// by halving, so a bad leaf costs only its own rows.
std::vector<Row> ReadRows(sqlite3* db) {
  std::vector<Row> rows;
  sqlite3_stmt* st = nullptr;
  // NOT INDEXED: a damaged index must not hide rows the table still holds.
  if (sqlite3_prepare_v2(db, "SELECT rowid, key, ival, sval FROM prefs NOT INDEXED WHERE rowid >= ?1 ORDER BY rowid",
                         -1, &st, nullptr) != SQLITE_OK) {
    sqlite3_finalize(st);
    return rows;
  }
  // How a scan from `from` begins: on a row, at the end (no row at or after it), or failing.
  enum class Start { Row, End, Fails };
  auto startAt = [&](sqlite3_int64 from) {
    sqlite3_reset(st);
    sqlite3_bind_int64(st, 1, from);
    int rc = sqlite3_step(st);
    return rc == SQLITE_ROW ? Start::Row : rc == SQLITE_DONE ? Start::End : Start::Fails;
  };
  // Distances between rowids are taken as uint64, so they never overflow.
  auto plus = [](sqlite3_int64 at, uint64_t by) {
    uint64_t room = static_cast<uint64_t>(std::numeric_limits<sqlite3_int64>::max()) - static_cast<uint64_t>(at);
    return by >= room ? std::numeric_limits<sqlite3_int64>::max() : static_cast<sqlite3_int64>(static_cast<uint64_t>(at) + by);
  };
  constexpr sqlite3_int64 kLast = std::numeric_limits<sqlite3_int64>::max();
  sqlite3_int64 from = std::numeric_limits<sqlite3_int64>::min();
  for (int gaps = 0; gaps < 100000; ++gaps) {
    Start start = startAt(from);
    if (start == Start::Fails) {
      // Past the gap: probe ever further until a scan no longer fails, then halve back to
      // the first rowid where it does not.
      // SQLite numbers rows from 1, so a scan failing from the start probes on from 0. The
      // steps stop growing at kMaxStep, so a probe cannot leap from one gap over readable rows
      // into a later one; kMaxProbes bounds the search past the last readable row.
      constexpr uint64_t kMaxStep = 1u << 16;
      constexpr int kMaxProbes = 4096;
      sqlite3_int64 bad = from == std::numeric_limits<sqlite3_int64>::min() ? std::max<sqlite3_int64>(from, 0) : from;
      sqlite3_int64 good = bad;
      bool found = false;
      uint64_t step = 1;
      for (int probes = 0; probes < kMaxProbes && bad < kLast; ++probes) {
        sqlite3_int64 probe = plus(bad, step);
        if (startAt(probe) != Start::Fails) {
          good = probe;
          found = true;
          break;
        }
        bad = probe;
        step = std::min(step * 2, kMaxStep);
      }
      if (!found) break;  // nothing readable after the gap
      while (static_cast<uint64_t>(good) - static_cast<uint64_t>(bad) > 1) {
        sqlite3_int64 mid = plus(bad, (static_cast<uint64_t>(good) - static_cast<uint64_t>(bad)) / 2);
        if (startAt(mid) == Start::Fails) bad = mid;
        else good = mid;
      }
      start = startAt(good);
    }
    if (start != Start::Row) break;
    // st is on a row: read on until the end or the next unreadable page.
    int rc = SQLITE_ROW;
    sqlite3_int64 last = from;
    for (; rc == SQLITE_ROW; rc = sqlite3_step(st)) {
      last = sqlite3_column_int64(st, 0);
      if (sqlite3_column_type(st, 1) != SQLITE_TEXT) continue;
      Row row;
      auto* key = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
      if (!key) continue;
      row.key.assign(key, static_cast<size_t>(sqlite3_column_bytes(st, 1)));
      if (sqlite3_column_type(st, 2) == SQLITE_INTEGER) row.ival = sqlite3_column_int64(st, 2);
      if (sqlite3_column_type(st, 3) == SQLITE_TEXT) {
        if (auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 3)))
          row.sval = std::string(text, static_cast<size_t>(sqlite3_column_bytes(st, 3)));
      }
      if (row.ival || row.sval) rows.push_back(std::move(row));
    }
    if (rc == SQLITE_DONE || last == kLast) break;
    from = last + 1;
  }
  sqlite3_finalize(st);
  return rows;
}

// Copies the store (and its log, when withLog) into scratch; false when the copy fails, with
// `readError` set when it was the store that could not be read.
bool CopyInto(const Scratch& scratch, const std::string& path, bool withLog, std::string& readError) {
  std::error_code ec;
  for (const char* suffix : {"", "-wal"}) {
    if (*suffix && !withLog) continue;
    std::string from = path + suffix;
    if (!fs::exists(from, ec)) continue;
    if (::access(from.c_str(), R_OK) != 0) {
      readError = "cannot read " + from + " (" + std::strerror(errno) + ")";
      return false;
    }
    if (!files::CopyFile(from, scratch.File(*suffix ? "s-wal" : "s"))) return false;
  }
  return true;
}

// Judges copies of the store so that SQLite, which replays and checkpoints a log as it opens
// and closes, never writes the real files before the verdict. Fills `rows` with what can be
// salvaged when the verdict is Damaged.
Judgement Judge(const std::string& path, std::vector<Row>& rows) {
  std::error_code ec;
  const bool hasLog = fs::exists(path + "-wal", ec);
  Judgement verdict;
  bool judged = false;
  // Beside the store: a copy of the player's progress never leaves its folder, and a start
  // killed mid-judgement leaves it where the next start clears it.
  for (const std::string& base : {ParentOf(path)}) {
    if (base.empty()) continue;
    Scratch scratch(base);
    std::string readError;
    if (!scratch.ok()) continue;
    if (!CopyInto(scratch, path, true, readError)) {
      if (!readError.empty()) return {Verdict::Outside, readError};
      continue;
    }
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(scratch.File("s").c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    verdict = rc == SQLITE_OK ? CheckCopy(db)
                              : Judgement{IsDamage(rc) ? Verdict::Damaged : Verdict::Outside,
                                          db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)};
    if (verdict.verdict == Verdict::Damaged) rows = ReadRows(db);
    sqlite3_close(db);
    if (verdict.verdict == Verdict::Damaged && rows.empty() && hasLog) {
      // The log may be what is foreign: the store without it can still hold the player's rows.
      Scratch bare(base);
      if (bare.ok() && CopyInto(bare, path, false, readError)) {
        sqlite3* plain = nullptr;
        if (sqlite3_open_v2(bare.File("s").c_str(), &plain, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK)
          rows = ReadRows(plain);
        sqlite3_close(plain);
      }
    }
    if (verdict.verdict == Verdict::Outside) continue;  // the copy's place failed us; try the next
    judged = true;
    break;
  }
  if (!judged) {
    if (verdict.why.empty()) verdict = {Verdict::Outside, OutsideCause(path, nullptr, SQLITE_CANTOPEN)};
    verdict.verdict = Verdict::Outside;
  }
  return verdict;
}

// A name beside the store that no earlier moved-aside file has taken.
std::string AsideName(const std::string& path) {
  auto stamp = std::chrono::duration_cast<std::chrono::seconds>(
                   std::chrono::system_clock::now().time_since_epoch()).count();
  std::string base = path + ".corrupt-" + std::to_string(stamp);
  std::string name = base;
  for (int n = 1; files::Exists(name) || files::Exists(name + "-wal") || files::Exists(name + "-shm"); ++n)
    name = base + "-" + std::to_string(n);
  return name;
}

// Moves the store and its -wal and -shm aside together, untouched. The store goes last: while
// it is in place nothing is lost, and a log left behind without it would be replayed into the
// fresh store.
bool MoveAside(const std::string& path, const std::string& aside, std::string& error) {
  for (const char* suffix : {"-wal", "-shm", ""}) {
    std::string from = path + suffix;
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(from, ec))) continue;
    fs::rename(from, aside + suffix, ec);
    if (ec) {
      error = "cannot move " + from + " aside (" + ec.message() + ")";
      return false;
    }
  }
  return true;
}

}  // namespace

std::unique_ptr<SqliteStore> SqliteStore::Open(const std::string& path, std::string* problem) {
  return Open(path, OpenOptions{}, problem);
}

std::unique_ptr<SqliteStore> SqliteStore::Open(const std::string& path, const OpenOptions& options,
                                               std::string* problem) {
  auto refuse = [&](const std::string& why) -> std::unique_ptr<SqliteStore> {
    Log::Error("store: " + why + "; the store is left as it is and progress will not be saved in this run");
    if (problem) *problem = why;
    return nullptr;
  };
  std::unique_ptr<SqliteStore> store(new SqliteStore());
  store->path_ = path;
  std::error_code ec;
  if (fs::path(path).has_parent_path() && !files::CreateDirectories(ParentOf(path)))
    return refuse("cannot create the folder " + ParentOf(path));

  // The verdict on what is there, before anything opens it for real.
  Judgement verdict;
  std::vector<Row> rows;
  const auto status = fs::symlink_status(path, ec);
  const bool exists = fs::exists(status);
  const bool hasLog = fs::exists(path + "-wal", ec);
  const bool logHasBytes = hasLog && fs::file_size(path + "-wal", ec) > 0 && !ec;
  if (!exists) {
    if (hasLog) verdict = {Verdict::Damaged, "a log without its store"};
  } else if (!fs::is_regular_file(status)) {
    verdict = {Verdict::Damaged, "not a file"};
  } else if (fs::file_size(path, ec) == 0 && !ec && !logHasBytes) {
    if (options.emptyFileIsDamage) verdict = {Verdict::Damaged, "an empty file where the game had kept its progress"};
  } else {
    verdict = Judge(path, rows);
  }
  if (verdict.verdict == Verdict::Outside) return refuse(verdict.why);

  if (verdict.verdict == Verdict::Damaged) {
    // Never write over a file we cannot read: keep it aside for whoever wants to look at it.
    std::string aside = AsideName(path);
    std::string error;
    if (!MoveAside(path, aside, error)) return refuse(path + " is not a readable store (" + verdict.why + ") and " + error);
    Log::Error("store: " + path + " is not a readable store (" + verdict.why + "); moved it to " + aside +
               " and started a fresh one");
    store->movedAside_ = aside;
  }

  // A new store is made whole beside its place and renamed into it, so a kill on the very
  // first start leaves a usable store or none, never the empty file that would look like a
  // loss at the next start.
  if (!fs::exists(fs::symlink_status(path, ec))) {
    std::string built = path + ".new-" + std::to_string(::getpid());
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) fs::remove(built + suffix, ec);
    sqlite3* fresh = nullptr;
    bool ok = sqlite3_open_v2(built.c_str(), &fresh, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK &&
              Exec(fresh, kSchema, false) && Exec(fresh, "PRAGMA user_version=1", false) &&
              QueryText(fresh, "PRAGMA journal_mode=WAL") == std::optional<std::string>("wal");
    int rc = fresh ? sqlite3_errcode(fresh) : SQLITE_CANTOPEN;
    std::string cause = ok ? std::string() : OutsideCause(path, fresh, rc);
    sqlite3_close(fresh);  // a clean close folds the log into the file
    if (ok) {
      int fd = ::open(built.c_str(), O_RDONLY | O_CLOEXEC);
      ok = fd >= 0 && ::fsync(fd) == 0;
      if (fd >= 0) ::close(fd);
      if (ok) {
        fs::rename(built, path, ec);
        ok = !ec;
        if (ec) cause = "cannot create " + path + " (" + ec.message() + ")";
      }
      if (ok) {
        int dfd = ::open(ParentOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dfd >= 0) {
          (void)::fsync(dfd);
          ::close(dfd);
        }
      }
    }
    if (!ok) {
      for (const char* suffix : {"", "-wal", "-shm", "-journal"}) fs::remove(built + suffix, ec);
      return refuse(cause.empty() ? "cannot create " + path : cause);
    }
  }

  // What the open creates, a failed open removes again: nothing was there before.
  std::vector<std::string> fresh;
  for (const char* suffix : {"", "-wal", "-shm"})
    if (!fs::exists(fs::symlink_status(path + suffix, ec))) fresh.push_back(path + suffix);
  std::string why;
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  store->db_ = db;
  auto fail = [&](int code) {
    why = OutsideCause(path, store->db_, code);
    store->Close();
    for (const std::string& file : fresh) fs::remove(file, ec);
  };
  if (rc != SQLITE_OK) {
    fail(rc);
  } else {
    sqlite3_busy_timeout(db, 2000);
    // A store that only reads would drop every write; user_version is set as a first write, so
    // a full disk or a read-only folder shows now rather than at the player's first purchase.
    if (sqlite3_db_readonly(db, "main") != 0) fail(SQLITE_READONLY);
    else if (QueryText(db, "PRAGMA journal_mode=WAL") != "wal") fail(sqlite3_errcode(db));
    else if (!Exec(db, "PRAGMA synchronous=FULL", false) || !Exec(db, kSchema, false) ||
             !Exec(db, "PRAGMA user_version=1", false) || !store->Prepare())
      fail(sqlite3_errcode(db));
  }
  if (!store->db_) return refuse(why);

  if (!rows.empty()) {
    int back = 0;
    if (store->BeginTransaction()) {
      sqlite3_stmt* put = nullptr;
      if (sqlite3_prepare_v2(store->db_, "INSERT OR REPLACE INTO prefs(key, ival, sval) VALUES(?1, ?2, ?3)", -1, &put,
                             nullptr) == SQLITE_OK) {
        for (const Row& row : rows) {
          sqlite3_bind_text(put, 1, row.key.data(), static_cast<int>(row.key.size()), SQLITE_TRANSIENT);
          if (row.ival) sqlite3_bind_int64(put, 2, *row.ival);
          else sqlite3_bind_null(put, 2);
          if (row.sval) sqlite3_bind_text(put, 3, row.sval->data(), static_cast<int>(row.sval->size()), SQLITE_TRANSIENT);
          else sqlite3_bind_null(put, 3);
          if (sqlite3_step(put) == SQLITE_DONE) ++back;
          sqlite3_reset(put);
        }
      }
      sqlite3_finalize(put);
      if (!store->CommitTransaction()) back = 0;
    }
    store->salvaged_ = back;
    Log::Error("store: salvaged " + std::to_string(back) + " of the rows of " + store->movedAside_);
  } else if (!store->movedAside_.empty()) {
    Log::Error("store: salvaged 0 rows of " + store->movedAside_);
  }
  return store;
}

int SqliteStore::ReadInto(const std::string& path, KeyValueStore& into) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return 0;
  sqlite3* db = nullptr;
  std::vector<Row> rows;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_busy_timeout(db, 2000);
    rows = ReadRows(db);
  }
  sqlite3_close(db);
  for (const Row& row : rows) {
    if (row.ival && *row.ival >= INT32_MIN && *row.ival <= INT32_MAX) into.SetInt(row.key, static_cast<int32_t>(*row.ival));
    else if (row.sval) into.SetString(row.key, *row.sval);
    else into.SetString(row.key, std::to_string(*row.ival));
  }
  return static_cast<int>(rows.size());
}

void SqliteStore::Close() {
  if (db_ && !sqlite3_get_autocommit(db_)) Exec(db_, "ROLLBACK");
  depth_ = 0;
  sqlite3_finalize(get_);
  sqlite3_finalize(put_);
  sqlite3_finalize(del_);
  get_ = put_ = del_ = nullptr;
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
}

bool SqliteStore::Prepare() {
  return sqlite3_prepare_v2(db_, "SELECT ival, sval FROM prefs WHERE key=?1", -1, &get_, nullptr) == SQLITE_OK &&
         sqlite3_prepare_v2(db_,
                            "INSERT INTO prefs(key, ival, sval) VALUES(?1, ?2, ?3) "
                            "ON CONFLICT(key) DO UPDATE SET ival=excluded.ival, sval=excluded.sval",
                            -1, &put_, nullptr) == SQLITE_OK &&
         sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key=?1", -1, &del_, nullptr) == SQLITE_OK;
}

SqliteStore::~SqliteStore() { Close(); }

const SqliteStore::Value* SqliteStore::Unsaved(const std::string& key) const {
  if (!degraded_) return nullptr;
  auto it = unsaved_.find(key);
  return it == unsaved_.end() ? nullptr : &it->second;
}

int32_t SqliteStore::GetInt(const std::string& key, int32_t defaultValue) {
  if (const Value* v = Unsaved(key)) {
    auto* i = std::get_if<int32_t>(v);
    return i ? *i : defaultValue;
  }
  int32_t result = defaultValue;
  sqlite3_bind_text(get_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  if (sqlite3_step(get_) == SQLITE_ROW && sqlite3_column_type(get_, 0) == SQLITE_INTEGER) {
    sqlite3_int64 v = sqlite3_column_int64(get_, 0);
    if (v >= INT32_MIN && v <= INT32_MAX) result = static_cast<int32_t>(v);
  }
  sqlite3_reset(get_);
  return result;
}

std::string SqliteStore::GetString(const std::string& key, const std::string& defaultValue) {
  if (const Value* v = Unsaved(key)) {
    auto* s = std::get_if<std::string>(v);
    return s ? *s : defaultValue;
  }
  std::string result = defaultValue;
  sqlite3_bind_text(get_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  if (sqlite3_step(get_) == SQLITE_ROW && sqlite3_column_type(get_, 1) == SQLITE_TEXT) {
    // column_text is null when SQLite runs out of memory; the default stands then.
    if (auto* text = reinterpret_cast<const char*>(sqlite3_column_text(get_, 1)))
      result.assign(text, static_cast<size_t>(sqlite3_column_bytes(get_, 1)));
  }
  sqlite3_reset(get_);
  return result;
}

bool SqliteStore::HasKey(const std::string& key) {
  if (const Value* v = Unsaved(key)) return !std::holds_alternative<std::monostate>(*v);
  sqlite3_bind_text(get_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  bool found = sqlite3_step(get_) == SQLITE_ROW;
  sqlite3_reset(get_);
  return found;
}

// Each statement outside a transaction commits on its own; with synchronous=FULL the commit is
// on disk when the call returns. A write the disk refuses is kept in memory for the session.
void SqliteStore::Write(const std::string& key, const Value& value) {
  if (degraded_) {
    unsaved_[key] = value;
    return;
  }
  sqlite3_stmt* st = std::holds_alternative<std::monostate>(value) ? del_ : put_;
  sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  if (auto* i = std::get_if<int32_t>(&value)) {
    sqlite3_bind_int(st, 2, *i);
    sqlite3_bind_null(st, 3);
  } else if (auto* s = std::get_if<std::string>(&value)) {
    sqlite3_bind_null(st, 2);
    sqlite3_bind_text(st, 3, s->data(), static_cast<int>(s->size()), SQLITE_TRANSIENT);
  }
  int rc = sqlite3_step(st);
  sqlite3_reset(st);
  sqlite3_clear_bindings(st);
  if (rc == SQLITE_DONE) {
    if (depth_ > 0) pending_.emplace_back(key, value);
    return;
  }
  Log::Error("store: cannot write " + key + ": " + sqlite3_errmsg(db_));
  Degrade(OutsideCause(path_, db_, rc));
  unsaved_[key] = value;
}

void SqliteStore::Degrade(const std::string& why) {
  if (degraded_) return;
  degraded_ = true;
  saveProblem_ = why;
  Log::Error("store: progress is not being saved from now on: " + why);
  if (depth_ > 0) {
    // The open transaction goes on in memory: what it wrote so far moves there with it, and
    // a rollback returns to what the disk holds.
    unsavedSnapshot_.clear();
    if (!sqlite3_get_autocommit(db_)) Exec(db_, "ROLLBACK", false);
    for (auto& [key, value] : pending_) unsaved_[key] = value;
  }
  pending_.clear();
}

void SqliteStore::SetInt(const std::string& key, int32_t value) { Write(key, value); }
void SqliteStore::SetString(const std::string& key, const std::string& value) { Write(key, value); }
void SqliteStore::DeleteKey(const std::string& key) { Write(key, std::monostate{}); }

bool SqliteStore::KeepAside(const std::string& key, const std::string& asideKey) {
  if (!HasKey(key)) return false;
  if (degraded_) {
    if (const Value* v = Unsaved(key)) {
      Value copy = *v;
      unsaved_[asideKey] = copy;
    } else {
      unsaved_[asideKey] = GetString(key, "");
    }
    return true;
  }
  // Copied in SQL, so the value keeps its stored type and bytes, whatever they are.
  sqlite3_stmt* st = nullptr;
  bool ok = sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO prefs(key, ival, sval) SELECT ?2, ival, sval FROM prefs WHERE key=?1",
                               -1, &st, nullptr) == SQLITE_OK;
  if (ok) {
    sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 2, asideKey.data(), static_cast<int>(asideKey.size()), SQLITE_TRANSIENT);
    ok = sqlite3_step(st) == SQLITE_DONE && sqlite3_changes(db_) > 0;
  }
  sqlite3_finalize(st);
  return ok;
}

void SqliteStore::Checkpoint() {
  if (degraded_ || depth_ > 0 || !db_) return;
  int logged = 0, moved = 0;
  if (sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logged, &moved) != SQLITE_OK)
    Log::Warning(std::string("store: checkpoint failed: ") + sqlite3_errmsg(db_));
}

// IMMEDIATE takes the write lock at once, so a commit cannot fail for a reader that started
// first; with synchronous=FULL a COMMIT that returned is on disk.
bool SqliteStore::BeginTransaction() {
  if (depth_ > 0) {
    ++depth_;
    return true;
  }
  doomed_ = false;
  pending_.clear();
  if (!degraded_ && !Exec(db_, "BEGIN IMMEDIATE", false)) Degrade(OutsideCause(path_, db_, sqlite3_errcode(db_)));
  if (degraded_) unsavedSnapshot_ = unsaved_;
  depth_ = 1;
  return true;
}

// In WAL mode a NORMAL commit is in the log, and so in the operating system's hands, when it
// returns: a killed app keeps it; only a power cut before the next synced write can lose it.
// The level is per connection and changes only outside a transaction, so it is set before the
// draft begins and put back once it ended, whichever way.
bool SqliteStore::BeginDraftTransaction() {
  if (depth_ > 0 || degraded_) return BeginTransaction();
  draft_ = Exec(db_, "PRAGMA synchronous=NORMAL", false);
  return BeginTransaction();
}

void SqliteStore::EndDraft() {
  if (!draft_) return;
  draft_ = false;
  if (db_ && sqlite3_get_autocommit(db_)) Exec(db_, "PRAGMA synchronous=FULL", false);
}

int SqliteStore::SynchronousLevel() {
  auto level = db_ ? QueryText(db_, "PRAGMA synchronous") : std::nullopt;
  return level && !level->empty() ? std::atoi(level->c_str()) : -1;
}

bool SqliteStore::CommitTransaction() {
  if (depth_ == 0) return false;
  if (depth_ > 1) {
    --depth_;
    return true;
  }
  const bool ok = CommitOutermost();
  EndDraft();
  return ok;
}

bool SqliteStore::CommitOutermost() {
  if (depth_ == 0) return false;
  if (--depth_ > 0) return true;
  if (doomed_) {
    if (degraded_) unsaved_ = std::move(unsavedSnapshot_);
    else Exec(db_, "ROLLBACK");
    unsavedSnapshot_.clear();
    pending_.clear();
    return false;
  }
  if (degraded_) {
    unsavedSnapshot_.clear();
    return true;
  }
  if (Exec(db_, "COMMIT", false)) {
    pending_.clear();
    return true;
  }
  // The disk refused the commit (full): end the transaction so nothing half-done lands later,
  // and keep its writes, together, in memory for the rest of the session.
  int rc = sqlite3_errcode(db_);
  if (!sqlite3_get_autocommit(db_)) Exec(db_, "ROLLBACK", false);
  auto writes = std::move(pending_);
  pending_.clear();
  Degrade(OutsideCause(path_, db_, rc));
  for (auto& [key, value] : writes) unsaved_[key] = value;
  return true;
}

void SqliteStore::RollbackTransaction() {
  if (depth_ == 0) return;
  if (--depth_ > 0) {
    doomed_ = true;
    return;
  }
  if (degraded_) unsaved_ = std::move(unsavedSnapshot_);
  else if (!sqlite3_get_autocommit(db_)) Exec(db_, "ROLLBACK");
  unsavedSnapshot_.clear();
  pending_.clear();
  EndDraft();
}

}  // namespace eng
