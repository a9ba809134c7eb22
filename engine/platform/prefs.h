#pragma once
// The key-value preference store on SQLite (WAL): integers, floats and strings by key. Every
// Set commits at once, so a killed process keeps every value set before it died. A key holds
// one type; reading it as another type answers the default, as the store of a phone does.
// Only an entry that is no database of ours is ever put aside (a damaged or foreign file, or a
// link, FIFO or folder in its place; none is followed or waited on): a store that is locked or
// unwritable is left exactly as it is, so no failure can reset the player's values.
//
// When writing fails:
//   locked by another program  one wait (2 s), one line, then this run's values stay in memory
//   no space, or a disk error  one line; the values stay in memory and every later write (and
//                              closing) tries to store them all again
//   read-only folder or disk   read at opening, one line: nothing of this run is kept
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

  enum class Mode {
    /// Opens or creates the file. A file that SQLite finds is no database (or malformed) is
    /// moved aside, under a name that no earlier one has, and a fresh store starts.
    ReadWrite,
    /// Reads what is there and changes nothing in the folder: no file is created, moved or
    /// written, whatever is found; writes to the store are refused.
    ReadOnly,
  };
  /// What opening found.
  enum class Status {
    Ok,
    /// ReadOnly: there is no store file (the store reads empty).
    Missing,
    /// Another process held the database locked past the wait (2 s), at opening or at a
    /// write; nothing was moved and the store holds this run's values only from then on.
    Busy,
    /// The file is no database of ours, is damaged, or is no regular file (a link, a FIFO, a
    /// folder): ReadWrite moved it aside and started a fresh store; ReadOnly only reports it.
    Corrupt,
    /// Any other failure (no access, a folder that cannot be written): what the file holds is
    /// read when it can be, and this run's values are kept in memory only.
    Failed,
  };

  /// Opens the store in `file`. A failure is one error line on `log` (ReadWrite) or the
  /// status and error() (ReadOnly, which logs nothing); the store then reads empty.
  PreferenceStore(std::filesystem::path file, Logger* log, Mode mode = Mode::ReadWrite);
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
  Status status() const;
  /// Why opening failed (empty when it did not).
  const std::string& error() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
