#include "engine/platform/safe_file.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>

namespace engine {
namespace {

namespace fs = std::filesystem;

std::string Reason(const std::string& what, const fs::path& path, int err) {
  return what + " " + path.string() + ": " + std::strerror(err);
}

// Closes a descriptor when the scope ends, unless released.
struct Fd {
  int fd = -1;
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
  int release() {
    int f = fd;
    fd = -1;
    return f;
  }
};

std::string RandomSuffix() {
  std::uint8_t bytes[8];
  if (::getrandom(bytes, sizeof bytes, 0) != static_cast<ssize_t>(sizeof bytes)) {
    std::random_device rd;
    for (auto& b : bytes) b = static_cast<std::uint8_t>(rd());
  }
  static const char* hex = "0123456789abcdef";
  std::string s;
  for (std::uint8_t b : bytes) {
    s += hex[b >> 4];
    s += hex[b & 15];
  }
  return s;
}

// A new file beside `target`, created exclusively (an existing entry of that name, link or
// not, makes the create fail, and another random name is tried) and never through a link.
int CreateTempBeside(const fs::path& target, fs::path& tmp, std::string& error) {
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  for (int attempt = 0; attempt < 16; ++attempt) {
    tmp = folder / ("." + target.filename().string() + "." + RandomSuffix() + ".tmp");
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd >= 0) return fd;
    if (errno != EEXIST) {
      error = Reason("cannot create file", tmp, errno);
      return -1;
    }
  }
  error = "cannot create a temporary file in " + folder.string();
  return -1;
}

bool WriteAll(int fd, const std::uint8_t* data, std::size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

// Makes a rename in `target`'s folder durable (the folder's entry list is synced).
void SyncFolderOf(const fs::path& target) {
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// Syncs and closes the temporary file, then moves it to `target`; the temporary file is
// removed when anything fails. With `replace` false an existing target is kept (not an error).
std::string Commit(Fd& fd, const fs::path& tmp, const fs::path& target, bool replace) {
  auto fail = [&](std::string reason) {
    ::unlink(tmp.c_str());
    return reason;
  };
  if (::fsync(fd.fd) != 0) return fail(Reason("cannot write file", tmp, errno));
  if (::close(fd.release()) != 0) return fail(Reason("cannot write file", tmp, errno));
  if (replace) {
    if (::rename(tmp.c_str(), target.c_str()) != 0)
      return fail(Reason("cannot replace file", target, errno));
  } else if (::renameat2(AT_FDCWD, tmp.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) != 0) {
    int err = errno;
    if (err == EEXIST) return fail({});
    // A file system without the no-replace rename: a hard link fails the same way on an
    // existing name.
    if (err != EINVAL && err != ENOSYS) return fail(Reason("cannot create file", target, err));
    if (::link(tmp.c_str(), target.c_str()) != 0) {
      err = errno;
      return fail(err == EEXIST ? std::string() : Reason("cannot create file", target, err));
    }
    ::unlink(tmp.c_str());
  }
  SyncFolderOf(target);
  return {};
}

}  // namespace

std::string ReplaceFileAtomically(const fs::path& path, std::span<const std::uint8_t> bytes) {
  fs::path tmp;
  std::string error;
  Fd fd{CreateTempBeside(path, tmp, error)};
  if (fd.fd < 0) return error;
  if (!WriteAll(fd.fd, bytes.data(), bytes.size())) {
    error = Reason("cannot write file", tmp, errno);
    ::unlink(tmp.c_str());
    return error;
  }
  return Commit(fd, tmp, path, true);
}

std::string CopyFileAtomically(const fs::path& from, const fs::path& to, bool overwrite) {
  Fd in{::open(from.c_str(), O_RDONLY | O_CLOEXEC)};
  if (in.fd < 0) return Reason("cannot open file", from, errno);
  struct stat st {};
  if (::fstat(in.fd, &st) != 0) return Reason("cannot read file", from, errno);
  if (!S_ISREG(st.st_mode)) return "not a regular file: " + from.string();
  if (!overwrite && ::faccessat(AT_FDCWD, to.c_str(), F_OK, AT_SYMLINK_NOFOLLOW) == 0) return {};
  fs::path tmp;
  std::string error;
  Fd out{CreateTempBeside(to, tmp, error)};
  if (out.fd < 0) return error;
  auto fail = [&](std::string reason) {
    ::unlink(tmp.c_str());
    return reason;
  };
  std::uint8_t buffer[64 * 1024];
  for (;;) {
    ssize_t n = ::read(in.fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return fail(Reason("cannot read file", from, errno));
    if (n == 0) break;
    if (!WriteAll(out.fd, buffer, static_cast<std::size_t>(n)))
      return fail(Reason("cannot write file", tmp, errno));
  }
  ::fchmod(out.fd, st.st_mode & 0777);
  return Commit(out, tmp, to, overwrite);
}

std::FILE* OpenRecordFileForAppend(const fs::path& path, std::string& error) {
  // Non-blocking until fstat says it is a regular file: a FIFO planted here must not wait.
  Fd fd{::open(path.c_str(), O_RDWR | O_CREAT | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC,
               0644)};
  if (fd.fd < 0) {
    error = Reason("cannot open", path, errno);
    return nullptr;
  }
  struct stat st {};
  if (::fstat(fd.fd, &st) != 0) {
    error = Reason("cannot read", path, errno);
    return nullptr;
  }
  if (!S_ISREG(st.st_mode)) {
    error = "not a regular file: " + path.string();
    return nullptr;
  }
  ::fcntl(fd.fd, F_SETFL, ::fcntl(fd.fd, F_GETFL) & ~O_NONBLOCK);
  // Look back from the end for the last newline; whatever follows it is a torn record.
  off_t end = st.st_size;
  off_t keep = end;
  char buffer[4096];
  while (keep > 0) {
    off_t start =
        keep > static_cast<off_t>(sizeof buffer) ? keep - static_cast<off_t>(sizeof buffer) : 0;
    auto want = static_cast<std::size_t>(keep - start);
    ssize_t got = ::pread(fd.fd, buffer, want, start);
    if (got != static_cast<ssize_t>(want)) {
      error = Reason("cannot read", path, errno);
      return nullptr;
    }
    std::size_t i = want;
    while (i > 0 && buffer[i - 1] != '\n') --i;
    if (i > 0) {
      keep = start + static_cast<off_t>(i);
      break;
    }
    keep = start;
  }
  if (keep != end && ::ftruncate(fd.fd, keep) != 0) {
    error = Reason("cannot repair", path, errno);
    return nullptr;
  }
  std::FILE* file = ::fdopen(fd.fd, "a");
  if (!file) {
    error = Reason("cannot open", path, errno);
    return nullptr;
  }
  fd.release();
  return file;
}

}  // namespace engine
