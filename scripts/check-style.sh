#!/usr/bin/env bash
# The house rules the tools can check:
# - C++ under src/, tests/ and bench/ formatted as .clang-format says, comment lines included
#   (clang-format leaves some long ones alone);
# - headers included by their path from src/ or tests/ ("core/app/IniFile.h"), never by a bare
#   same-folder name (bench/ keeps its own few headers beside its programs) nor by a path that
#   climbs ("../");
# - includes that go one way: the core includes nothing of the windows, the command line or
#   the desktop program's start-up, and the command line nothing of the windows;
# - no shellcheck finding in any shell script of the tree.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-packages.sh clang-format shellcheck

failed=0
fail() {
  echo "check-style: $1" >&2
  failed=1
}

mapfile -d '' sources < <(find src tests bench \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z)
clang-format --dry-run -Werror "${sources[@]}" || failed=1

limit=$(sed -n 's/^ColumnLimit: *\([0-9]*\).*/\1/p' .clang-format)
if awk -v limit="$limit" 'length($0) > limit && /\/\// { print FILENAME ":" FNR ": " length($0) " columns"; found = 1 }
                          END { exit !found }' "${sources[@]}"; then
  fail "comment lines longer than ${limit} columns (ColumnLimit of .clang-format)"
fi
mapfile -d '' project < <(find src tests \( -name '*.cpp' -o -name '*.h' \) -print0)
if grep -nE '^#include "[^"/]+"' "${project[@]}"; then
  fail "include these headers by their path from src/ or tests/"
fi
if grep -nE '^#include "[^"]*\.\./' "${sources[@]}"; then
  fail "include headers by their path from src/ or tests/, not by ../"
fi
mapfile -d '' core < <(find src/core \( -name '*.cpp' -o -name '*.h' \) -print0)
if grep -nE '^#include "(ui|cli|app)/' "${core[@]}"; then
  fail "the core includes nothing from ui/, cli/ or the desktop program (src/app)"
fi
mapfile -d '' cli < <(find src/cli \( -name '*.cpp' -o -name '*.h' \) -print0)
if grep -nE '^#include "(ui|app)/' "${cli[@]}"; then
  fail "tavrin-cli includes nothing from ui/ or the desktop program (src/app)"
fi

# Every shell script: by name, by its first line, and the bash completion (no first line).
mapfile -t scripts < <(find . \( -path ./.git -o -path './build*' \) -prune -o -type f -print |
  while read -r f; do
    case "$f" in
      *.sh) echo "$f" ;;
      *) head -n1 "$f" 2>/dev/null | grep -qE '^#!.*\b(ba|da)?sh\b' && echo "$f" ;;
    esac
  done | sort)
shellcheck "${scripts[@]}" || failed=1
shellcheck --shell=bash resources/bash-completion/* || failed=1

[ "$failed" = 0 ] || exit 1
echo "check-style: ${#sources[@]} C++ files and ${#scripts[@]} shell scripts follow the house rules"
