#include "engine/sqlite_store.h"

#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>

#include "engine/files.h"
#include "engine/log.h"

namespace eng {
namespace {

// Values keep their type: an int column and a text column, one of them null.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, ival INTEGER, sval TEXT)";

bool Exec(sqlite3* db, const char* sql) {
  char* err = nullptr;
  int rc = sqlite3_exec(db, sql, nullptr, nullptr, &err);
  if (rc != SQLITE_OK) {
    Log::Error(std::string("store: ") + (err ? err : sqlite3_errstr(rc)));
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

// Opens and checks the database; null when the file is not a usable store (not a database,
// damaged, read-only, or a database of some other program). The checks only read, so a file
// that fails them is left exactly as it was.
sqlite3* OpenChecked(const std::string& path, std::string* why = nullptr) {
  sqlite3* db = nullptr;
  auto refuse = [&](std::string reason) -> sqlite3* {
    if (why) *why = std::move(reason);
    sqlite3_close(db);
    return nullptr;
  };
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
    return refuse(db ? sqlite3_errmsg(db) : "cannot open");
  sqlite3_busy_timeout(db, 2000);
  // A store that only reads would drop every write; it counts as unusable.
  if (sqlite3_db_readonly(db, "main") != 0) return refuse("read-only");
  auto check = QueryText(db, "PRAGMA quick_check");
  if (!check) return refuse(sqlite3_errmsg(db));
  if (*check != "ok") return refuse("damaged: " + *check);
  // Ours holds the one table, with our columns, or nothing yet.
  if (QueryText(db, "SELECT count(*) FROM sqlite_master WHERE name <> 'prefs' AND name NOT LIKE 'sqlite_%'") != "0" ||
      QueryText(db, "SELECT count(*) FROM pragma_table_info('prefs') WHERE name NOT IN ('key','ival','sval')") != "0")
    return refuse("a database of some other program");
  if (!Exec(db, "PRAGMA journal_mode=WAL") || !Exec(db, "PRAGMA synchronous=FULL") || !Exec(db, kSchema))
    return refuse(sqlite3_errmsg(db));
  return db;
}

// A name beside the store that no earlier moved-aside file has taken.
std::string AsideName(const std::string& path) {
  auto stamp = std::chrono::duration_cast<std::chrono::seconds>(
                   std::chrono::system_clock::now().time_since_epoch()).count();
  std::string base = path + ".corrupt-" + std::to_string(stamp);
  std::string name = base;
  for (int n = 1; files::Exists(name) || files::Exists(name + "-wal"); ++n) name = base + "-" + std::to_string(n);
  return name;
}

}  // namespace

std::unique_ptr<SqliteStore> SqliteStore::Open(const std::string& path) {
  std::unique_ptr<SqliteStore> store(new SqliteStore());
  store->path_ = path;
  std::filesystem::path p(path);
  if (p.has_parent_path()) files::CreateDirectories(p.parent_path().string());
  std::string why;
  store->db_ = OpenChecked(path, &why);
  if (store->db_ && !store->Prepare()) {
    why = "a database of some other program";
    store->Close();
  }
  if (!store->db_ && files::Exists(path)) {
    // Never write over a file we cannot read: keep it aside for whoever wants to look at it.
    std::string aside = AsideName(path);
    std::error_code ec;
    std::filesystem::rename(path, aside, ec);
    if (ec) {
      Log::Error("store: " + path + " is not a readable store (" + why + ") and cannot be moved aside (" +
                 ec.message() + "); it is left as it is");
      return nullptr;
    }
    for (const char* suffix : {"-wal", "-shm"}) {
      std::error_code ignored;
      if (files::Exists(path + suffix)) std::filesystem::rename(path + suffix, aside + suffix, ignored);
    }
    Log::Error("store: " + path + " is not a readable store (" + why + "); moved it to " + aside +
               " and started a fresh one");
    store->movedAside_ = aside;
    store->db_ = OpenChecked(path);
    if (store->db_ && !store->Prepare()) store->Close();
  }
  if (!store->db_) {
    Log::Error("store: cannot open " + path);
    return nullptr;
  }
  return store;
}

void SqliteStore::Close() {
  if (db_ && depth_ > 0 && !sqlite3_get_autocommit(db_)) Exec(db_, "ROLLBACK");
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

int32_t SqliteStore::GetInt(const std::string& key, int32_t defaultValue) {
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
  sqlite3_bind_text(get_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  bool found = sqlite3_step(get_) == SQLITE_ROW;
  sqlite3_reset(get_);
  return found;
}

// Each statement outside a transaction commits on its own; with synchronous=FULL the commit is
// on disk when the call returns.
void SqliteStore::Write(const std::string& key, bool isInt, int32_t intValue, const std::string& text) {
  sqlite3_bind_text(put_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  if (isInt) {
    sqlite3_bind_int(put_, 2, intValue);
    sqlite3_bind_null(put_, 3);
  } else {
    sqlite3_bind_null(put_, 2);
    sqlite3_bind_text(put_, 3, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
  }
  int rc = sqlite3_step(put_);
  sqlite3_reset(put_);
  sqlite3_clear_bindings(put_);
  if (rc != SQLITE_DONE) Log::Error("store: cannot write " + key + ": " + sqlite3_errmsg(db_));
}

void SqliteStore::SetInt(const std::string& key, int32_t value) { Write(key, true, value, {}); }
void SqliteStore::SetString(const std::string& key, const std::string& value) { Write(key, false, 0, value); }

void SqliteStore::DeleteKey(const std::string& key) {
  sqlite3_bind_text(del_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  sqlite3_step(del_);
  sqlite3_reset(del_);
}

// IMMEDIATE takes the write lock at once, so a commit cannot fail for a reader that started
// first; with synchronous=FULL a COMMIT that returned is on disk.
bool SqliteStore::BeginTransaction() {
  if (depth_ > 0) {
    ++depth_;
    return true;
  }
  if (!Exec(db_, "BEGIN IMMEDIATE")) return false;
  depth_ = 1;
  doomed_ = false;
  return true;
}

bool SqliteStore::CommitTransaction() {
  if (depth_ == 0) return false;
  if (--depth_ > 0) return true;
  if (doomed_) {
    Exec(db_, "ROLLBACK");
    return false;
  }
  if (Exec(db_, "COMMIT")) return true;
  // A commit that failed (disk full) leaves the transaction open: end it so nothing half-done
  // is committed by a later write.
  if (!sqlite3_get_autocommit(db_)) Exec(db_, "ROLLBACK");
  return false;
}

void SqliteStore::RollbackTransaction() {
  if (depth_ == 0) return;
  if (--depth_ > 0) {
    doomed_ = true;
    return;
  }
  if (!sqlite3_get_autocommit(db_)) Exec(db_, "ROLLBACK");
}

}  // namespace eng
