#!/usr/bin/env bash
# Builds the libFuzzer targets with clang into build-fuzz and runs each for SECONDS (default 30)
# from a copy of its seed corpus in tests/fuzz/corpus; prints the executions of each.
# FUZZ_JOBS=N runs N processes per target (libFuzzer's -fork); FUZZ_TARGETS="Settings Template"
# runs only those.
set -euo pipefail
seconds=${1:-30}
jobs=${FUZZ_JOBS:-1}
src=$(cd "$(dirname "$0")/.." && pwd)
build=$src/build-fuzz
CC=clang CXX=clang++ cmake -S "$src" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSINKHOLE_FUZZ=ON >/dev/null
cmake --build "$build" -j "${JOBS:-8}" --target fuzz_targets
for target in "$build"/tests/fuzz/fuzz_*; do
  name=$(basename "$target" | sed 's/^fuzz_//')
  if [ -n "${FUZZ_TARGETS:-}" ] && ! [[ " $FUZZ_TARGETS " == *" $name "* ]]; then continue; fi
  corpus=$build/corpus/$name
  mkdir -p "$corpus"
  seeds=$src/tests/fuzz/corpus/$(echo "$name" | tr '[:upper:]' '[:lower:]')
  [ -d "$seeds" ] && cp -n "$seeds"/* "$corpus"/ 2>/dev/null || true
  log=$build/$name.log
  fork=()
  [ "$jobs" -gt 1 ] && fork=(-fork="$jobs")
  "$target" "${fork[@]}" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 "$corpus" >"$log" 2>&1 ||
    { tail -40 "$log"; echo "fuzz $name: found a fault (see $log)"; exit 1; }
  # One process ends with "Done N runs"; forked ones report the running total as "#N:".
  runs=$(grep -o 'Done [0-9]* runs' "$log" | tail -1 | grep -o '[0-9]*' ||
    grep -o '^#[0-9]*:' "$log" | tail -1 | tr -d '#:')
  echo "fuzz $name: $runs runs in ${seconds} s, nothing found"
done
