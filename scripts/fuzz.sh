#!/usr/bin/env bash
# Runs one fuzz target with libFuzzer (clang, AddressSanitizer + UndefinedBehaviorSanitizer)
# for SECONDS, starting from its seed corpus in tests/fuzz/corpus/TARGET/. New inputs are
# kept in build-fuzz/corpus/TARGET/, crashing ones in build-fuzz/crashes/TARGET/.
# Targets: ini language filelist ffmpeg_report mediainfo_answers pe elf.
# Usage: scripts/fuzz.sh TARGET [SECONDS] [libFuzzer options...]
set -euo pipefail
cd "$(dirname "$0")/.."
target=${1:?usage: scripts/fuzz.sh TARGET [SECONDS] [libFuzzer options...]}
seconds=${2:-600}
shift $(( $# >= 2 ? 2 : 1 ))
[ -d "tests/fuzz/corpus/$target" ] || { echo "unknown target: $target" >&2; exit 2; }

bash scripts/setup-fuzz.sh
build_dir=${TAVRIN_FUZZ_BUILD_DIR:-build-fuzz}
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ "${launcher[@]}" \
  -DTAVRIN_FUZZ=ON -DTAVRIN_BUILD_BENCH=OFF >/dev/null
cmake --build "$build_dir" --target "fuzz_$target"

source scripts/sanitizer-env.sh
# ASan's own memory would count against the 100 MB limit below: freed blocks in quarantine
# (256 MB by default), freed pages kept from the system, and the fake stack frames of
# use-after-return detection, which grow over millions of runs (a list file: 64 MB without
# them, past 100 MB with them). A small quarantine, pages given back every second and no fake
# stacks keep the limit about the parsers' memory; the sanitized test suite keeps them all.
export ASAN_OPTIONS="$ASAN_OPTIONS:detect_stack_use_after_return=0:quarantine_size_mb=8:allocator_release_to_os_interval_ms=1000:malloc_context_size=10"
work="$build_dir/corpus/$target"
crashes="$build_dir/crashes/$target"
mkdir -p "$work" "$crashes"
# A single input slower than 10 s counts as a hang; more than 100 MB resident as a leak.
exec "$build_dir/tests/bin/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=100 \
  -print_final_stats=1 -artifact_prefix="$crashes/" "$@" "$work" "tests/fuzz/corpus/$target"
