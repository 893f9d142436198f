#!/usr/bin/env bash
# The whole test suite again, built with AddressSanitizer + UndefinedBehaviorSanitizer in its
# own build folder (build-sanitize/). Any finding fails the test that tripped it.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/sanitizer-env.sh
export TAVRIN_BUILD_DIR=${TAVRIN_SANITIZE_BUILD_DIR:-build-sanitize}
export TAVRIN_CMAKE_ARGS="-C cmake/SanitizeBuild.cmake ${TAVRIN_CMAKE_ARGS:-}"
bash scripts/test.sh
