#pragma once
// Linux calls that emscripten's C library lacks (renameat2) or declares without supplying
// (getrandom), for the browser build only (web.cmake
// includes this file in every translation unit). The page is one process with one thread,
// so what Linux does atomically can be done in two steps here.
#include <stdio.h>

#ifdef __cplusplus
extern "C" {
#endif

#ifndef RENAME_NOREPLACE
#define RENAME_NOREPLACE (1 << 0)
#endif

/// rename() that, with RENAME_NOREPLACE, fails with EEXIST when the target exists.
int renameat2(int olddirfd, const char* oldpath, int newdirfd, const char* newpath,
              unsigned int flags);

#ifdef __cplusplus
}
#endif
