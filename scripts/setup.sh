#!/usr/bin/env bash
# Installs what is missing (Debian 12 packages) and builds Tavrin into build/AppDir.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-base-dev-tools libqt6svg6 libgl-dev
          zlib1g-dev libgtest-dev libgmock-dev ffmpeg libmediainfo0v5 mediainfo
          xvfb xauth fonts-dejavu-core parallel)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

build_dir=${TAVRIN_BUILD_DIR:-build}
# TAVRIN_CMAKE_ARGS: extra configure options (scripts/test-sanitized.sh passes its own).
# shellcheck disable=SC2086
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo ${TAVRIN_CMAKE_ARGS:-}
cmake --build "$build_dir" -j"$(nproc)"
