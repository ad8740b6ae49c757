// The settings store: text keys to 32-bit integers or texts, every read with a default.
#pragma once
#include <cstdint>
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
};

}  // namespace eng
