#include "engine/platform/posix_compat_web.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

extern "C" int renameat2(int olddirfd, const char* oldpath, int newdirfd, const char* newpath,
                         unsigned int flags) {
  if (flags & ~static_cast<unsigned int>(RENAME_NOREPLACE)) {
    errno = EINVAL;
    return -1;
  }
  struct stat st;
  if ((flags & RENAME_NOREPLACE) && fstatat(newdirfd, newpath, &st, AT_SYMLINK_NOFOLLOW) == 0) {
    errno = EEXIST;
    return -1;
  }
  return renameat(olddirfd, oldpath, newdirfd, newpath);
}

// Declared by the C library's headers but not supplied by it; the browser's
// crypto.getRandomValues is behind getentropy, 256 bytes at a time.
extern "C" ssize_t getrandom(void* buffer, size_t length, unsigned int) {
  auto* out = static_cast<unsigned char*>(buffer);
  for (size_t done = 0; done < length;) {
    const size_t n = std::min<size_t>(length - done, 256);
    if (getentropy(out + done, n) != 0) return done > 0 ? static_cast<ssize_t>(done) : -1;
    done += n;
  }
  return static_cast<ssize_t>(length);
}
