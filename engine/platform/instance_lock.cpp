#include "engine/platform/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/platform/data_folder.h"

namespace engine {

InstanceLock::InstanceLock(const std::filesystem::path& folder) {
  const std::filesystem::path file = folder / kFileName;
  std::string error;
  fd_ = OpenRegularFile(file, O_RDWR | O_CREAT, error);
  // A read-only folder still holds the lock file of an earlier launch, and a lock on a
  // descriptor opened for reading excludes a second game just the same.
  if (fd_ < 0 && (errno == EACCES || errno == EROFS)) fd_ = OpenRegularFile(file, O_RDONLY, error);
  if (fd_ < 0) {
    error_ = error;
    return;
  }
  // flock belongs to this open file, so a second lock in the same process is refused as well.
  while (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    if (errno == EWOULDBLOCK) {
      result_ = Result::HeldElsewhere;
      char text[32] = {};
      if (::pread(fd_, text, sizeof text - 1, 0) > 0) holderPid_ = std::strtol(text, nullptr, 10);
    } else {
      error_ = "cannot lock " + file.string() + ": " + std::strerror(errno);
    }
    ::close(fd_);
    fd_ = -1;
    return;
  }
  result_ = Result::Acquired;
  // The holder's process id, for the message another start shows; the lock does not rely on it.
  const std::string pid = std::to_string(::getpid()) + "\n";
  if (::ftruncate(fd_, 0) == 0) {
    [[maybe_unused]] ssize_t n = ::pwrite(fd_, pid.data(), pid.size(), 0);
  }
}

InstanceLock::~InstanceLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace engine
