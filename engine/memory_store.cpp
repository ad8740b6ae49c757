/*
 * Keeps typed values in one map and makes transactions by copying that whole map. The outermost
 * begin takes the copy, and nested ones only count depth. Writes go straight to the live map, so
 * reads inside a transaction see them. The copy comes back when the outermost level rolls back, or
 * commits after a nested rollback.
 */
#include "engine/memory_store.h"

namespace eng {

// A key holds one type at a time, as on the phone: reading it as the other type gives the
// default.
int32_t MemoryStore::GetInt(const std::string& key, int32_t defaultValue) {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  if (auto* v = std::get_if<int32_t>(&it->second)) return *v;
  return defaultValue;
}

void MemoryStore::SetInt(const std::string& key, int32_t value) { values_[key] = value; }

std::string MemoryStore::GetString(const std::string& key, const std::string& defaultValue) {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  if (auto* v = std::get_if<std::string>(&it->second)) return *v;
  return defaultValue;
}

void MemoryStore::SetString(const std::string& key, const std::string& value) { values_[key] = value; }

bool MemoryStore::KeepAside(const std::string& key, const std::string& asideKey) {
  auto it = values_.find(key);
  if (it == values_.end()) return false;
  values_[asideKey] = it->second;
  return true;
}

bool MemoryStore::BeginTransaction() {
  if (depth_++ == 0) {
    snapshot_ = values_;
    doomed_ = false;
  }
  return true;
}

bool MemoryStore::CommitTransaction() {
  if (depth_ == 0) return false;
  if (--depth_ > 0) return true;
  // Begin, Begin, Rollback, Commit takes the depth through 1, 2, 1, 0; this last commit then
  // restores the snapshot and reports false.
  if (doomed_) {
    values_ = std::move(snapshot_);
    snapshot_.clear();
    return false;
  }
  snapshot_.clear();
  return true;
}

void MemoryStore::RollbackTransaction() {
  if (depth_ == 0) return;
  if (--depth_ > 0) {
    // Nothing is undone yet: later writes still land in the map and are lost when the outermost
    // level ends.
    doomed_ = true;
    return;
  }
  values_ = std::move(snapshot_);
  snapshot_.clear();
}

}  // namespace eng
