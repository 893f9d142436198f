#!/usr/bin/env bash
# Installs what is missing, builds, and starts the desktop program.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
exec "${TAVRIN_BUILD_DIR:-build}/AppDir/tavrin" "$@"
