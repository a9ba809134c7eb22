#!/usr/bin/env bash
# Builds the browser version of the game into build/web/ (index.html, the versioned
# duel.*.js, .wasm and .data, the manifest, icons and service worker, .br and .gz copies): Debian's emscripten, with Bullet, SQLite and zlib compiled for wasm from Debian's own
# source packages. The sources and the compiled libraries stay under build/, so a rebuild only
# compiles what changed (and emcc goes through ccache when it is installed).
#
#   tools/build-web.sh          build the bundle (and the node unit tests)
#   tools/build-web.sh --test   build, then run the node unit tests and the browser tests
#
# Every step that could wait on the network or a tool has a time limit, so a broken machine
# fails with a message instead of hanging.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
DEPS=$ROOT/build/web-deps
JOBS=${JOBS:-4}
RUN_TESTS=0
for a in "$@"; do
  case "$a" in
    --test) RUN_TESTS=1 ;;
    -h | --help) sed -n '2,11p' "$0"; exit 0 ;;
    *) echo "build-web: unknown option '$a'" >&2; exit 2 ;;
  esac
done

fail() {
  echo "build-web: $*" >&2
  exit 1
}

for tool in emcc em++ node cmake ninja; do
  command -v "$tool" >/dev/null || fail "'$tool' is missing; run tools/install-deps.sh"
done
# Debian's emscripten finds its node modules (acorn, ...) through NODE_PATH.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
# The compiler's own check that it works, bounded: a misconfigured emscripten otherwise waits.
timeout 120 emcc --version >/dev/null 2>&1 || fail "emcc does not run (try: emcc --version)"

# --- Debian sources of Bullet, SQLite and zlib -----------------------------------------------
fetch_source() {  # package, glob of the unpacked folder
  local pkg=$1 pattern=$2
  compgen -G "$DEPS/src/$pattern" >/dev/null && return 0
  mkdir -p "$DEPS/src"
  echo "build-web: fetching Debian's source of $pkg"
  # The newest version first; if its files are not on the mirror (a security update can be
  # missing there), the release's own version.
  local release
  release=$(. /etc/os-release 2>/dev/null && echo "${VERSION_CODENAME:-}")
  (cd "$DEPS/src" && { timeout 300 apt-get source -qq "$pkg" >"$DEPS/src/$pkg.log" 2>&1 ||
    { [ -n "$release" ] && timeout 300 apt-get source -qq "$pkg/$release" >>"$DEPS/src/$pkg.log" 2>&1; }; }) ||
    fail "apt-get source $pkg failed (apt needs deb-src entries: tools/install-deps.sh adds them;
$(tail -3 "$DEPS/src/$pkg.log" 2>/dev/null))"
  compgen -G "$DEPS/src/$pattern" >/dev/null || fail "apt-get source $pkg left no $pattern"
}
fetch_source bullet 'bullet-*/src/LinearMath'
fetch_source sqlite3 'sqlite3-*/configure'
fetch_source zlib 'zlib-*/zlib.h'

# SQLite's single-file amalgamation, generated from its source tree (needs tclsh).
if [ ! -f "$DEPS/sqlite/sqlite3.c" ]; then
  command -v tclsh >/dev/null || fail "tclsh is missing (package tcl); run tools/install-deps.sh"
  src=$(compgen -G "$DEPS/src/sqlite3-*/configure" | head -1)
  src=$(dirname "$src")
  echo "build-web: generating the SQLite amalgamation"
  rm -rf "$DEPS/sqlite-gen" && mkdir -p "$DEPS/sqlite-gen"
  (cd "$DEPS/sqlite-gen" && timeout 600 "$src/configure" --disable-tcl >configure.log 2>&1 &&
    timeout 600 make -j"$JOBS" sqlite3.c >make.log 2>&1) ||
    fail "cannot generate sqlite3.c (see $DEPS/sqlite-gen/*.log)"
  mkdir -p "$DEPS/sqlite"
  cp "$DEPS/sqlite-gen/sqlite3.c" "$DEPS/sqlite-gen/sqlite3.h" "$DEPS/sqlite/"
fi

# --- The game ------------------------------------------------------------------------------
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
if [ ! -f build/web-cmake/build.ninja ]; then
  timeout 600 cmake --preset web -DDUEL_WEB_DEPS="$DEPS" "${launcher[@]}" >/dev/null ||
    fail "cmake --preset web failed"
fi
# A stuck compiler or linker is stopped rather than waited for.
# emcc's JavaScript steps have been seen to fail once while other builds ran and pass when run
# again: one retry, which only redoes what failed.
timeout 3600 cmake --build --preset web -j"$JOBS" ||
  { echo "build-web: retrying the failed steps once"; timeout 3600 cmake --build --preset web -j"$JOBS"; } ||
  fail "the web build failed"
for f in index.html service-worker.js manifest.webmanifest; do
  [ -f "build/web/$f" ] || fail "build/web/$f was not made"
done
for ext in js wasm data; do
  compgen -G "build/web/duel.*.$ext" >/dev/null || fail "build/web has no versioned duel.*.$ext"
done

if [ $RUN_TESTS -eq 1 ]; then
  timeout 1800 ctest --preset web || fail "the web tests failed"
fi
