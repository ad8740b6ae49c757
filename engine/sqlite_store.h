// The store on disk: SQLite in WAL mode, each write its own committed transaction.
#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/key_value_store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

class SqliteStore : public KeyValueStore {
 public:
  struct OpenOptions {
    // A zero-length file is what a store looks like before its first write. Where the folder
    // says the game has used it before, an empty store is a loss to report, not a new start.
    bool emptyFileIsDamage = false;
  };

  // Opens (or creates) the store at path. The files are judged on copies first, so nothing
  // touches them before the verdict. A damaged store (not a database, damaged pages, another
  // program's database, a log that belongs to another database) is moved aside whole, with
  // its -wal and -shm, to path + ".corrupt-<epoch>" (never over an earlier one); the rows
  // that can still be read are salvaged into the fresh store that takes its place, and the
  // log says how many. A store that cannot be used for an outside reason (read-only file or
  // folder, full disk, no permission) is left exactly as it is: Open returns null and puts
  // the reason in `problem`.
  static std::unique_ptr<SqliteStore> Open(const std::string& path, std::string* problem = nullptr);
  static std::unique_ptr<SqliteStore> Open(const std::string& path, const OpenOptions& options,
                                           std::string* problem = nullptr);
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
  bool BeginDraftTransaction() override;
  // SQLite's synchronous level now (2 FULL, 1 NORMAL), for tests.
  int SynchronousLevel();
  bool KeepAside(const std::string& key, const std::string& asideKey) override;
  void Checkpoint() override;
  std::string SaveProblem() const override { return saveProblem_; }

  const std::string& path() const { return path_; }
  // The file moved aside at open, or empty.
  const std::string& movedAsidePath() const { return movedAside_; }
  // Rows brought back from the damaged file moved aside at open.
  int salvagedRows() const { return salvaged_; }
  std::optional<Recovery> RecoveredAtOpen() const override {
    if (movedAside_.empty()) return std::nullopt;
    return Recovery{movedAside_, salvaged_};
  }

  // For a session that cannot write the store: copies what the store at `path` holds into
  // `into` without changing the files (as much as can be read of a damaged one). Values that
  // are no 32-bit int are copied as their text, so they stay present but unreadable as ints.
  // Returns the number of keys copied.
  static int ReadInto(const std::string& path, KeyValueStore& into);

 private:
  // What a key holds while writes cannot reach the disk: absent (deleted), an int or a text.
  using Value = std::variant<std::monostate, int32_t, std::string>;

  SqliteStore() = default;
  bool Prepare();
  void Close();
  void Write(const std::string& key, const Value& value);
  // The disk refused a write: from now on the session plays on in memory.
  void Degrade(const std::string& why);
  const Value* Unsaved(const std::string& key) const;

  sqlite3* db_ = nullptr;
  sqlite3_stmt* get_ = nullptr;
  sqlite3_stmt* put_ = nullptr;
  sqlite3_stmt* del_ = nullptr;
  std::string path_;
  std::string movedAside_;
  int salvaged_ = 0;
  int depth_ = 0;
  bool doomed_ = false;
  bool draft_ = false;  // the open transaction commits with synchronous=NORMAL
  bool CommitOutermost();
  void EndDraft();

  std::string saveProblem_;
  bool degraded_ = false;
  std::map<std::string, Value> unsaved_;                // writes kept in memory once degraded
  std::map<std::string, Value> unsavedSnapshot_;        // unsaved_ at the outermost Begin
  std::vector<std::pair<std::string, Value>> pending_;  // writes of the open transaction
};

}  // namespace eng
