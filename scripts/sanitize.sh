#!/usr/bin/env bash
# Builds the game and its tests with clang under AddressSanitizer, LeakSanitizer and
# UndefinedBehaviorSanitizer into build-asan, and runs the whole suite there: any report fails it.
set -euo pipefail
src=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$src/build-asan}
jobs=${JOBS:-8}
CC=clang CXX=clang++ cmake -S "$src" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSINKHOLE_SANITIZE=ON >/dev/null
cmake --build "$build" -j "$jobs"
# Libraries stay loaded to the end, so every leak report can name the library it comes from.
clang -shared -fPIC -O2 -o "$build/keep_loaded.so" "$src/tests/sanitize/keep_loaded.c"
[ "${SANITIZE_BUILD_ONLY:-}" = 1 ] && exit 0
export LD_PRELOAD=$build/keep_loaded.so
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$src/tests/sanitize/lsan.supp:print_suppressions=0
# Left to the release suite: the 60-level proof (the soak plays 500 levels under the sanitizers
# instead; here it would take a quarter of an hour) and the wall-clock `play` pictures, whose
# autopilot falls behind the clock at the sanitizers' speed; and the browser version, whose
# WebAssembly build the sanitizers do not reach.
exec bash "$src/scripts/test.sh" "$build" \
  -E '^(AutoplayWinsEveryLevel|ScreenshotTest.PlayWritesTwoPicturesOfTheLevelWithItsHole|BrowserVersionPlaysInChromium)$' "$@"
