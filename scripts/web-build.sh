#!/usr/bin/env bash
# Builds the browser version into DIR (default build-web): index.html, index.js,
# index.wasm and index.data, with the CMake tree in DIR/cmake. The libraries
# come from scripts/web-deps.sh's cache.
set -euo pipefail
dir=$(realpath -m "${1:-build-web}")
root=$(cd "$(dirname "$0")/.." && pwd)
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}  # emscripten's tools need Debian's node modules
prefix=$(bash "$root/scripts/web-deps.sh" | tail -1)
if [ ! -f "$dir/cmake/Makefile" ] || ! grep -q "SINKHOLE_WEB_DEPS:PATH=$prefix\$" "$dir/cmake/CMakeCache.txt"; then
  emcmake cmake -S "$root" -B "$dir/cmake" -DCMAKE_BUILD_TYPE=Release -DSINKHOLE_WEB_DEPS:PATH="$prefix" \
    -DSINKHOLE_WEB_PAGE_DIR:PATH="$dir" >/dev/null
fi
cmake --build "$dir/cmake" -j "${JOBS:-8}"
echo "web build: $dir/index.html"
