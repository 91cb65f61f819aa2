#!/usr/bin/env bash
# Runs every test. Windowed tests need a display: without one we run under xvfb-run.
# Audio always goes to SDL's dummy driver so machines without a sound card pass.
set -euo pipefail
build=${1:-build}
shift || true  # anything after the build folder goes to ctest
export SDL_AUDIODRIVER=dummy
cd "$build"
if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
  exec xvfb-run -a -s "-screen 0 1280x2048x24" ctest --output-on-failure -j "$(nproc)" "$@"
fi
exec ctest --output-on-failure -j "$(nproc)" "$@"
