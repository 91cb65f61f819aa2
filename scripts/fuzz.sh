#!/usr/bin/env bash
# Builds the libFuzzer targets with clang into build-fuzz and runs each for SECONDS (default 30)
# from a copy of its seed corpus in tests/fuzz/corpus; prints the executions of each.
# FUZZ_JOBS=N runs N processes per target on one corpus; FUZZ_TARGETS="Settings Template"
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
  # Found faults are kept in build-fuzz, never in whatever folder this was started from.
  args=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 -artifact_prefix="$build/")
  if [ "$jobs" -gt 1 ]; then
    # Whole processes side by side on one corpus (each logs to fuzz-N.log), not libFuzzer's
    # -fork, whose short jobs each pay a start-up that for the template target is seconds.
    rm -rf "$build/jobs-$name" && mkdir -p "$build/jobs-$name"
    (cd "$build/jobs-$name" && "$target" -jobs="$jobs" -workers="$jobs" "${args[@]}" "$corpus") >"$log" 2>&1 ||
      { tail -40 "$build/jobs-$name"/fuzz-*.log; echo "fuzz $name: found a fault (see $build/jobs-$name)"; exit 1; }
    runs=$(cat "$build/jobs-$name"/fuzz-*.log | grep -o 'Done [0-9]* runs' | awk '{n += $2} END {print n}')
  else
    "$target" "${args[@]}" "$corpus" >"$log" 2>&1 ||
      { tail -40 "$log"; echo "fuzz $name: found a fault (see $log)"; exit 1; }
    runs=$(grep -o 'Done [0-9]* runs' "$log" | tail -1 | grep -o '[0-9]*')
  fi
  echo "fuzz $name: $runs runs in ${seconds} s, nothing found"
done
