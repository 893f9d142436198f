#!/usr/bin/env bash
# The house rules the tools can check: C++ under src/ and tests/ formatted as .clang-format
# says, headers included by their path from src/ or tests/ ("core/app/IniFile.h"), never by a
# bare same-folder name, and no shellcheck finding in the shell scripts.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-packages.sh clang-format shellcheck

mapfile -d '' sources < <(find src tests \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z)
clang-format --dry-run -Werror "${sources[@]}"
if grep -nE '^#include "[^"/]+"' "${sources[@]}"; then
  echo "check-style: include these headers by their path from src/ or tests/" >&2
  exit 1
fi
shellcheck scripts/*.sh .ci/run
echo "check-style: ${#sources[@]} C++ files and the shell scripts follow the house rules"
