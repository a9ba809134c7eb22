#!/usr/bin/env bash
# Installs every Debian package that building, running and testing the project need.
# Idempotent: packages already present are skipped; works as root or through sudo.
set -euo pipefail
cd "$(dirname "$0")/.."

PACKAGES=(
  build-essential cmake ninja-build pkg-config git clang-format
  libgtest-dev libgmock-dev libbenchmark-dev
  libbullet-dev libglfw3-dev libgles-dev libegl-dev libgbm-dev libegl-mesa0 libgl1-mesa-dri
  libstb-dev fonts-dejavu-core libopenal-dev xvfb
  libsqlite3-dev zlib1g-dev nlohmann-json3-dev libcurl4-openssl-dev libcpp-httplib-dev libssl-dev
  libfmt-dev libcli11-dev libtweeny-dev python3
  libavformat-dev libavcodec-dev libswscale-dev libavutil-dev ffmpeg
  parallel
  ccache
  # tools/kill-trials --hostile checks with it that nothing is written outside the data folder
  # (where ptrace is allowed; otherwise by comparing the watched folders alone).
  strace
  # The browser build (tools/build-web.sh) and its tests: the compiler, the source packages of
  # Bullet and SQLite (apt-get source needs dpkg-dev), node for the test runner and a browser.
  emscripten dpkg-dev xz-utils tcl nodejs chromium
  # The bundle: the font cut to the glyphs the game draws, and its precompressed copies.
  fonttools brotli
)

# `--fuzz` adds what the libFuzzer build (the `fuzz` preset, tools/fuzz) needs; the build and
# the tests do not need it.
if [ "${1:-}" = "--fuzz" ]; then
  PACKAGES+=(clang libclang-rt-14-dev)
fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

# The web build compiles Bullet and SQLite from Debian's own source packages, so apt needs
# source entries: they are made from the machine's existing binary entries (same mirror,
# suites and components), in a file of our own.
SRC_LIST=/etc/apt/sources.list.d/duel-deb-src.sources
need_src=0
if ! grep -rqsE '^(deb-src|Types:.*deb-src)' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  need_src=1
fi

SUDO=""
if [ "$(id -u)" -ne 0 ] && { [ ${#missing[@]} -gt 0 ] || [ $need_src -eq 1 ]; }; then
  if command -v sudo >/dev/null 2>&1; then SUDO="sudo"; else
    echo "install-deps: need root or sudo to install: ${missing[*]} (and apt source entries)" >&2
    exit 1
  fi
fi

if [ $need_src -eq 1 ]; then
  # One-line entries: "deb [options] URI suite components" becomes "deb-src ...".
  lines=""
  [ -f /etc/apt/sources.list ] && lines=$(sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' /etc/apt/sources.list)
  # deb822 files: every enabled stanza whose Types has "deb", with Types set to deb-src.
  stanzas=""
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    stanzas+=$(awk 'BEGIN { RS = ""; ORS = "\n\n" }
      /(^|\n)Types:([^\n]*[ \t])?deb([ \t][^\n]*)?(\n|$)/ && !/(^|\n)Enabled:[[:space:]]*no/ {
        sub(/Types:[^\n]*/, "Types: deb-src"); print }' "$f")$'\n\n'
  done
  [ -n "$lines" ] && printf '%s\n' "$lines" | $SUDO tee "${SRC_LIST%.sources}.list" >/dev/null
  [ -n "${stanzas//[$'\n']/}" ] && printf '%s' "$stanzas" | $SUDO tee "$SRC_LIST" >/dev/null
  if [ -z "$lines" ] && [ -z "${stanzas//[$'\n']/}" ]; then
    echo "install-deps: no 'deb' entry to make apt source entries from" >&2
  else
    echo "install-deps: added apt source entries (for the web build's Bullet and SQLite)"
  fi
fi

if [ ${#missing[@]} -eq 0 ] && [ $need_src -eq 0 ]; then
  echo "install-deps: all ${#PACKAGES[@]} packages present"
else
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  if [ ${#missing[@]} -gt 0 ]; then
    echo "install-deps: installing ${missing[*]}"
    $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
  fi
fi

# Node packages of the browser tests, pinned by package-lock.json. Playwright drives the
# Debian chromium; it never downloads a browser of its own.
if [ -f package-lock.json ] && [ ! -d node_modules/playwright-core ]; then
  # Debian's nodejs comes without npm (other node builds bring their own).
  if ! command -v npm >/dev/null 2>&1; then
    echo "install-deps: installing npm"
    $SUDO apt-get install -y -qq --no-install-recommends npm
  fi
  echo "install-deps: npm ci (browser test runner)"
  PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error
fi
