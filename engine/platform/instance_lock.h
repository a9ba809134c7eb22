#pragma once
// One running game per data folder: two games on one folder would count launches over each
// other and interleave their writes. The lock is an advisory lock on a file in the folder,
// which the system drops when the holder exits in any way (a kill included), so it never
// needs clearing by hand.
#include <filesystem>
#include <string>

namespace engine {

class InstanceLock {
 public:
  enum class Result {
    Acquired,
    /// Another process holds the folder; holderPid() names it when it could be read.
    HeldElsewhere,
    /// The lock file cannot be made (a folder that cannot be written); see error().
    Failed,
  };

  /// Tries (without waiting) to take the lock of `folder`, which must exist.
  explicit InstanceLock(const std::filesystem::path& folder);
  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  Result result() const { return result_; }
  bool held() const { return result_ == Result::Acquired; }
  /// The process that holds the folder (HeldElsewhere), or 0 when unknown.
  long holderPid() const { return holderPid_; }
  const std::string& error() const { return error_; }

  /// The lock file's name inside the folder.
  static constexpr const char* kFileName = "instance.lock";

 private:
  int fd_ = -1;
  Result result_ = Result::Failed;
  long holderPid_ = 0;
  std::string error_;
};

}  // namespace engine
