// The store on disk: SQLite in WAL mode, each write its own committed transaction.
#pragma once
#include <memory>
#include <string>

#include "engine/key_value_store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

class SqliteStore : public KeyValueStore {
 public:
  // Opens (or creates) the store at path. A file that is not a usable store (not a database,
  // damaged, read-only, another program's database) is renamed to path + ".corrupt-<epoch>"
  // (never over an earlier one) with a logged error, and a fresh store is created in its
  // place. Returns null when no store can be created, or the bad file cannot be moved aside.
  static std::unique_ptr<SqliteStore> Open(const std::string& path);
  ~SqliteStore() override;

  int32_t GetInt(const std::string& key, int32_t defaultValue = 0) override;
  void SetInt(const std::string& key, int32_t value) override;
  std::string GetString(const std::string& key, const std::string& defaultValue = "") override;
  void SetString(const std::string& key, const std::string& value) override;
  bool HasKey(const std::string& key) override;
  void DeleteKey(const std::string& key) override;
  bool BeginTransaction() override;
  bool CommitTransaction() override;
  void RollbackTransaction() override;
  bool InTransaction() const override { return depth_ > 0; }
  const std::string& path() const { return path_; }
  // The file moved aside at open, or empty.
  const std::string& movedAsidePath() const { return movedAside_; }

 private:
  SqliteStore() = default;
  bool Prepare();
  void Close();
  void Write(const std::string& key, bool isInt, int32_t intValue, const std::string& text);

  sqlite3* db_ = nullptr;
  sqlite3_stmt* get_ = nullptr;
  sqlite3_stmt* put_ = nullptr;
  sqlite3_stmt* del_ = nullptr;
  std::string path_;
  std::string movedAside_;
  int depth_ = 0;
  bool doomed_ = false;
};

}  // namespace eng
