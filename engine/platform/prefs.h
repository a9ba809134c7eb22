#pragma once
// The key-value preference store on SQLite (WAL): integers, floats and strings by key. Every
// Set commits at once, so a killed process keeps every value set before it died. A key holds
// one type; reading it as another type answers the default, as the store of a phone does.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Logger;

class PreferenceStore {
 public:
  enum class Type { Int, Float, String };
  struct Entry {
    std::string key;
    Type type = Type::Int;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
  };

  /// Opens (or creates) the store in `file`. A corrupt or unreadable database is moved aside
  /// (to `file` + ".corrupt") with one error line on `log`, and a fresh store starts.
  PreferenceStore(std::filesystem::path file, Logger* log);
  ~PreferenceStore();
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  int GetInt(std::string_view key, int defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);
  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();
  /// Every entry, sorted by key.
  std::vector<Entry> All() const;
  const std::filesystem::path& path() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
