#!/usr/bin/env bash
# Installs what is missing (Debian 12 packages) and builds Tavrin into build/AppDir.
#   setup.sh          what building and running need
#   setup.sh --tests  also what the test suite needs, and builds the tests
set -euo pipefail
cd "$(dirname "$0")/.."

tests=OFF
[ "${1:-}" = "--tests" ] && tests=ON

# Building, and running the programs (the last line: what they use at run time).
packages=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-base-dev-tools libgl-dev zlib1g-dev
          ffmpeg libmediainfo0v5 libqt6svg6 qt6-qpa-plugins qt6-translations-l10n)
if [ "$tests" = ON ]; then
  # GoogleTest, a display for screenshots and fonts, the validators and the package tools
  # the install tests use; GNU parallel, rsync (its file transfer) and OpenSSH for the batch
  # over ssh (ctest -L remote).
  packages+=(libgtest-dev libgmock-dev mediainfo xvfb xauth fonts-dejavu-core
             desktop-file-utils appstream dpkg-dev parallel rsync openssh-server
             openssh-client)
fi
bash scripts/install-packages.sh "${packages[@]}"
# As root sshd wants its privilege-separation folder, which the package's post-install may
# not make in a container; the remote test starts its own sshd and skips without it.
if [ "$tests" = ON ] && [ "$(id -u)" -eq 0 ]; then
  mkdir -p /run/sshd
fi

# In a git checkout of this tree, the commit-msg hook in .githooks keeps the message rules of
# CONTRIBUTING.md; a source tree without git (a release tarball) has nothing to set.
if command -v git > /dev/null && [ "$(git rev-parse --show-toplevel 2> /dev/null)" = "$(pwd -P)" ]; then
  git config core.hooksPath .githooks
fi

build_dir=${TAVRIN_BUILD_DIR:-build}
# Running needs neither the tests nor the benchmarks.
options=(-DTAVRIN_BUILD_TESTS=ON)
[ "$tests" = ON ] || options=(-DTAVRIN_BUILD_TESTS=OFF -DTAVRIN_BUILD_BENCH=OFF)
# TAVRIN_CMAKE_ARGS: extra configure options (scripts/test-sanitized.sh passes its own),
# split into words on purpose.
# shellcheck disable=SC2086
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${options[@]}" ${TAVRIN_CMAKE_ARGS:-}
cmake --build "$build_dir" -j"$(nproc)"
