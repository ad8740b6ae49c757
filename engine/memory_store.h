// An in-memory store for unit tests.
#pragma once
#include <map>
#include <variant>

#include "engine/key_value_store.h"

namespace eng {

class MemoryStore : public KeyValueStore {
 public:
  int32_t GetInt(const std::string& key, int32_t defaultValue = 0) override;
  void SetInt(const std::string& key, int32_t value) override;
  std::string GetString(const std::string& key, const std::string& defaultValue = "") override;
  void SetString(const std::string& key, const std::string& value) override;
  bool HasKey(const std::string& key) override { return values_.count(key) > 0; }
  void DeleteKey(const std::string& key) override { values_.erase(key); }
  bool BeginTransaction() override;
  bool CommitTransaction() override;
  void RollbackTransaction() override;
  bool InTransaction() const override { return depth_ > 0; }
  bool KeepAside(const std::string& key, const std::string& asideKey) override;
  std::string SaveProblem() const override { return saveProblem_; }
  // A memory store standing in for one on disk that could not be used says why.
  void SetSaveProblem(std::string why) { saveProblem_ = std::move(why); }

 private:
  using Values = std::map<std::string, std::variant<int32_t, std::string>>;
  Values values_;
  Values snapshot_;  // the values before the outermost Begin
  int depth_ = 0;
  bool doomed_ = false;
  std::string saveProblem_;
};

}  // namespace eng
