# shellcheck shell=bash
# Sourced: run-time options of the sanitizers for the suite and the fuzz programs.
# Leak reports from libraries outside this repository (Qt's plugins, fontconfig) are
# suppressed in tests/sanitize/lsan.supp; our own code is checked in full.
repo_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
export ASAN_OPTIONS="abort_on_error=0:detect_stack_use_after_return=1:check_initialization_order=1${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
export LSAN_OPTIONS="suppressions=$repo_root/tests/sanitize/lsan.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
