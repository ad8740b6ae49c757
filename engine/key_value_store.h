// The settings store: text keys to 32-bit integers or texts, every read with a default.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace eng {

class KeyValueStore {
 public:
  virtual ~KeyValueStore() = default;
  virtual int32_t GetInt(const std::string& key, int32_t defaultValue = 0) = 0;
  virtual void SetInt(const std::string& key, int32_t value) = 0;
  virtual std::string GetString(const std::string& key, const std::string& defaultValue = "") = 0;
  virtual void SetString(const std::string& key, const std::string& value) = 0;
  virtual bool HasKey(const std::string& key) = 0;
  // Only tests and tools delete; the game never does.
  virtual void DeleteKey(const std::string& key) = 0;

  // Writes between Begin and Commit land together or not at all (a payment and what it buys).
  // Calls nest: an inner Begin/Commit joins the outermost transaction, and an inner Rollback
  // dooms it, so the outermost Commit then rolls back and returns false. Prefer the
  // StoreTransaction guard to calling these by hand.
  virtual bool BeginTransaction() = 0;
  virtual bool CommitTransaction() = 0;
  virtual void RollbackTransaction() = 0;
  virtual bool InTransaction() const = 0;
  // A transaction for a draft (an unfinished board): its commit survives the app being killed
  // at any instant but may be lost to a power cut, which lets it skip the wait for the disk
  // that a payment's commit takes. Inside another transaction it simply joins that one.
  virtual bool BeginDraftTransaction() { return BeginTransaction(); }

  // Copies the stored value of `key`, whatever its type, to `asideKey`, so a value the game
  // cannot read is kept for whoever wants to look at it rather than written over. False when
  // `key` is absent.
  virtual bool KeepAside(const std::string& key, const std::string& asideKey) = 0;
  // Moves what the store has logged into its main file (a no-op where there is no log), so a
  // session's writes do not live only in the log.
  virtual void Checkpoint() {}
  // Empty while writes reach storage; otherwise why they do not (the session then plays on
  // in memory and the player is told once).
  virtual std::string SaveProblem() const { return {}; }

  // A store found damaged at open was moved aside and what could be read of it kept.
  struct Recovery {
    std::string movedTo;  // the damaged file, kept
    int rowsKept = 0;
  };
  virtual std::optional<Recovery> RecoveredAtOpen() const { return std::nullopt; }
};

}  // namespace eng
