/*
 * Deals with paths where something of the wrong kind may sit: it classifies an entry without
 * following a link, opens and reads regular files only, and renames whatever is in the way to a
 * free ".corrupt" name. MoveAside does that renaming for both the folder and the database
 * routines. Failures come back as -1, false, nullopt or an empty path with a text in `error`, and
 * ReadRegularFile also relies on the errno that OpenRegularFile leaves.
 */
#include "engine/platform/data_folder.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <mutex>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

// lstat reports a link as itself, even a dangling one. Any lstat failure counts as Missing, not
// just an absent name.
EntryKind EntryAt(const fs::path& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return EntryKind::Missing;
  if (S_ISLNK(st.st_mode)) return EntryKind::Link;
  if (S_ISREG(st.st_mode)) return EntryKind::File;
  if (S_ISDIR(st.st_mode)) return EntryKind::Folder;
  return EntryKind::Other;
}

std::string DescribeEntry(const fs::path& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return "nothing";
  if (S_ISLNK(st.st_mode)) return "a symbolic link";
  if (S_ISREG(st.st_mode)) return "a file";
  if (S_ISDIR(st.st_mode)) return "a folder";
  if (S_ISFIFO(st.st_mode)) return "a FIFO";
  if (S_ISSOCK(st.st_mode)) return "a socket";
  return "a device";
}

int OpenRegularFile(const fs::path& path, int flags, std::string& error, mode_t mode) {
  // O_NONBLOCK keeps the open of a FIFO from waiting for its other end. O_NOFOLLOW covers the last
  // path component only; links in parent folders are still followed.
  int fd = ::open(path.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, mode);
  if (fd < 0) {
    const int err = errno;
    // O_NOFOLLOW answers a link with ELOOP; a folder opened for writing answers EISDIR.
    if (err == ELOOP || err == EISDIR || err == ENXIO)
      error = path.string() + " is " + DescribeEntry(path) + ", not a regular file";
    else
      error = "cannot open " + path.string() + ": " + std::strerror(err);
    // Building the message can change errno, and ReadRegularFile tests it for ENOENT after the
    // return.
    errno = err;
    return -1;
  }
  // Checks the open descriptor, not the path, so the answer holds for what was opened even if the
  // name is replaced meanwhile.
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    error = path.string() + " is " + DescribeEntry(path) + ", not a regular file";
    ::close(fd);
    errno = EINVAL;
    return -1;
  }
  // Reads and writes of a regular file wait for the disk as they should.
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

std::optional<std::string> ReadRegularFile(const fs::path& path, std::size_t maxBytes,
                                           std::string& error) {
  error.clear();
  int fd = OpenRegularFile(path, O_RDONLY, error);
  if (fd < 0) {
    // A missing file is no error: the caller gets nullopt with an empty `error`, and a text in
    // every other failure.
    if (errno == ENOENT) error.clear();
    return std::nullopt;
  }
  std::string data;
  char buffer[16 * 1024];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = "cannot read " + path.string() + ": " + std::strerror(errno);
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    data.append(buffer, static_cast<std::size_t>(n));
    // Exactly maxBytes still passes; with a limit of 256, a 300-byte file fails after its first
    // full read.
    if (data.size() > maxBytes) {
      error = path.string() + " is larger than " + std::to_string(maxBytes) + " bytes";
      ::close(fd);
      return std::nullopt;
    }
  }
  ::close(fd);
  return data;
}

// If "device_id.corrupt" is taken, the rename gives EEXIST and the next pass tries
// "device_id.corrupt.1", up to ".corrupt.999". Earlier copies are never overwritten.
fs::path MoveAside(const fs::path& path, std::string& error) {
  for (int n = 0; n < 1000; ++n) {
    fs::path aside = path;
    aside += n == 0 ? std::string(".corrupt") : ".corrupt." + std::to_string(n);
    if (::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0)
      return aside;
    if (errno == EEXIST) continue;
    if (errno == EINVAL || errno == ENOSYS) {
      // A file system without the no-replace rename: a hard link fails the same way on an
      // existing name (a folder cannot be linked, and stays where it is).
      if (::link(path.c_str(), aside.c_str()) == 0) {
        ::unlink(path.c_str());
        return aside;
      }
      if (errno == EEXIST) continue;
    }
    error = std::strerror(errno);
    return {};
  }
  error = "too many earlier copies";
  return {};
}

bool EnsureRealFolder(const fs::path& folder, std::string& error, std::string* note) {
  // Two threads of one process may make the same folder (the record writer and the upload
  // queue both use analytics/): one at a time, so neither moves aside what the other just made.
  static std::mutex mutex;
  std::lock_guard lock(mutex);
  // Each pass looks again after a change: a stray file is moved aside in the first, the folder
  // made in the second and confirmed in the third. A link to a folder counts as stray too.
  for (int attempt = 0; attempt < 4; ++attempt) {
    switch (EntryAt(folder)) {
      case EntryKind::Folder:
        return true;
      case EntryKind::Missing:
        // EEXIST means another process got there first, so the next pass checks what it made. Only
        // the last component is created; a missing parent is an error.
        if (::mkdir(folder.c_str(), 0755) == 0 || errno == EEXIST) continue;
        error = "cannot create the folder " + folder.string() + ": " + std::strerror(errno);
        return false;
      default: {
        const std::string what = DescribeEntry(folder);
        std::string why;
        const fs::path aside = MoveAside(folder, why);
        if (aside.empty()) {
          error = folder.string() + " is " + what + ", not a folder, and cannot be moved aside (" +
                  why + ")";
          return false;
        }
        if (note)
          *note = folder.string() + " was " + what + ", not a folder; moved aside to " +
                  aside.string() + " and starting a fresh folder";
        continue;
      }
    }
  }
  error = "cannot make the folder " + folder.string();
  return false;
}

bool FolderWritable(const fs::path& folder) {
  // AT_EACCESS tests with the effective user and group, which real writes use, instead of the real
  // ones.
  return ::faccessat(AT_FDCWD, folder.c_str(), W_OK, AT_EACCESS) == 0;
}

std::vector<fs::path> DatabaseCompanions(const fs::path& file) {
  std::vector<fs::path> out;
  for (const char* suffix : {"-wal", "-shm", "-journal"}) {
    fs::path p = file;
    p += suffix;
    out.push_back(std::move(p));
  }
  return out;
}

fs::path MoveDatabaseAside(const fs::path& file, std::string& error) {
  const fs::path aside = MoveAside(file, error);
  if (aside.empty()) return aside;
  // The write-ahead log can hold commits not yet in the main file, so it follows under the
  // matching name. Neither it nor the shared-memory index may stay beside a new database at the
  // old name.
  fs::path wal = file, shm = file, walAside = aside;
  wal += "-wal";
  shm += "-shm";
  walAside += "-wal";
  if (EntryAt(wal) != EntryKind::Missing &&
      ::renameat2(AT_FDCWD, wal.c_str(), AT_FDCWD, walAside.c_str(), RENAME_NOREPLACE) != 0)
    ::unlink(wal.c_str());
  ::unlink(shm.c_str());
  return aside;
}

std::string SqliteFileName(const fs::path& file, std::string& error) {
  std::error_code ec;
  const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
  // Only the folder is resolved, so the file need not exist yet and a link in its own place stays
  // unresolved.
  const fs::path real = fs::canonical(folder, ec);
  if (ec) {
    error = "cannot open the folder " + folder.string() + ": " + ec.message();
    return {};
  }
  return (real / file.filename()).string();
}

}  // namespace engine
