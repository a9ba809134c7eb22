#!/usr/bin/env bash
# Installs every Debian package that building, running and testing the project need.
# Idempotent: packages already present are skipped; works as root or through sudo.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config git clang-format
  libgtest-dev libgmock-dev libbenchmark-dev
  libbullet-dev libglfw3-dev libgles-dev libegl-dev libgbm-dev libegl-mesa0 libgl1-mesa-dri
  libstb-dev fonts-dejavu-core libopenal-dev xvfb
  libsqlite3-dev zlib1g-dev nlohmann-json3-dev libcurl4-openssl-dev libcpp-httplib-dev
  libfmt-dev libcli11-dev libtweeny-dev python3
  libavformat-dev libavcodec-dev libswscale-dev libavutil-dev ffmpeg
  parallel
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

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: all ${#PACKAGES[@]} packages present"
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then SUDO="sudo"; else
    echo "install-deps: need root or sudo to install: ${missing[*]}" >&2
    exit 1
  fi
fi

echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
