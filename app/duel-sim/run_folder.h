#pragma once
// The temporary folder of one simulator run ("duel-sim-XXXXXX" under $TMPDIR or /tmp), where
// the worlds keep their data folders. It is removed when the run ends; a run that is killed
// cannot remove it, so every run first removes what killed runs left behind.
//
// Telling a killed run's folder from a running one's: each run holds an advisory lock on the
// file "run.lock" in its folder, which the system drops when the process ends in any way. The
// lock file only ever appears already locked (it is locked under another name, then renamed),
// so a folder whose lock can be taken belongs to no one. A folder without the file (left by an
// older simulator, or by one killed in the instant between making the folder and locking it)
// is removed once nothing has changed in it for a while: a running simulator changes its
// folder every few seconds.
#include <filesystem>
#include <string>

namespace duel_sim {

class RunFolder {
 public:
  /// The lock file in each run's folder.
  static constexpr const char* kLockFile = "run.lock";
  /// The name of each run's folder starts with this.
  static constexpr const char* kPrefix = "duel-sim-";

  /// Removes the folders of runs that are gone from `base`, then makes and locks a new one
  /// there; ok() is false with error() set when it cannot.
  explicit RunFolder(const std::filesystem::path& base);
  /// Removes the folder with everything in it.
  ~RunFolder();
  RunFolder(const RunFolder&) = delete;
  RunFolder& operator=(const RunFolder&) = delete;

  bool ok() const { return lockFd_ >= 0; }
  const std::string& error() const { return error_; }
  const std::filesystem::path& path() const { return path_; }

 private:
  /// Removes from `base` every run folder of this user that no running simulator holds.
  static void RemoveAbandoned(const std::filesystem::path& base);

  std::filesystem::path path_;
  int lockFd_ = -1;
  std::string error_;
};

}  // namespace duel_sim
