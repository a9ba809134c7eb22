#include "app/duel-sim/run_folder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace duel_sim {

namespace {

namespace fs = std::filesystem;

// How long a folder without a lock file must have stood unchanged before it counts as left
// behind. Making a folder and locking it takes microseconds; a running simulator of an older
// version, which locks nothing, changes its folder with every unit it starts and ends.
constexpr auto kUnlockedAge = std::chrono::minutes(10);

// The name the lock file has while it is being locked, so that "run.lock" never exists
// unlocked.
constexpr const char* kNewLockFile = ".run.lock.new";

// Takes the lock of the file without waiting: the open descriptor, or -1 when another process
// holds it (or it cannot be opened).
int TryLock(const fs::path& file, int flags) {
  const int fd = ::open(file.c_str(), flags | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return -1;
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    ::close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

void RunFolder::RemoveAbandoned(const fs::path& base) {
  std::error_code ec;
  fs::directory_iterator it(base, ec), end;
  for (; !ec && it != end; it.increment(ec)) {
    const fs::path folder = it->path();
    if (folder.filename().string().rfind(kPrefix, 0) != 0) continue;
    // Only real folders of this user: a link is not followed, another user's run not touched.
    struct stat st {};
    if (::lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid())
      continue;
    const fs::path lock = folder / kLockFile;
    std::error_code lockError;
    if (fs::is_symlink(lock, lockError)) continue;
    if (fs::exists(lock, lockError)) {
      const int fd = TryLock(lock, O_RDWR);
      if (fd < 0) continue;  // a running simulator's
      std::error_code removeError;
      fs::remove_all(folder, removeError);
      ::close(fd);
      continue;
    }
    std::error_code timeError;
    const auto changed = fs::last_write_time(folder, timeError);
    if (!timeError && fs::file_time_type::clock::now() - changed > kUnlockedAge) {
      std::error_code removeError;
      fs::remove_all(folder, removeError);
    }
  }
}

RunFolder::RunFolder(const fs::path& base) {
  RemoveAbandoned(base);
  std::string pattern = (base / (std::string(kPrefix) + "XXXXXX")).string();
  if (!::mkdtemp(pattern.data())) {
    error_ =
        "cannot make a temporary folder under '" + base.string() + "': " + std::strerror(errno);
    return;
  }
  path_ = pattern;
  const fs::path fresh = path_ / kNewLockFile;
  const int fd = TryLock(fresh, O_RDWR | O_CREAT | O_EXCL);
  if (fd < 0 || ::rename(fresh.c_str(), (path_ / kLockFile).c_str()) != 0) {
    error_ = "cannot lock the temporary folder '" + path_.string() + "': " + std::strerror(errno);
    if (fd >= 0) ::close(fd);
    std::error_code ec;
    fs::remove_all(path_, ec);
    return;
  }
  lockFd_ = fd;
}

RunFolder::~RunFolder() {
  if (path_.empty()) return;
  std::error_code ec;
  if (lockFd_ >= 0) fs::remove_all(path_, ec);
  // The lock goes last, once nothing of the folder is left for a sweeping run to find.
  if (lockFd_ >= 0) ::close(lockFd_);
}

}  // namespace duel_sim
