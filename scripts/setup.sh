#!/usr/bin/env bash
# Installs the Debian packages the build, the game and the tests need.
# As root it runs apt-get; otherwise it prints the exact command and stops.
# With --web it also sets up the browser build (make web): emscripten, chromium
# for its test, and Debian's source archive, from which scripts/web-deps.sh
# builds the libraries for WebAssembly.
set -euo pipefail

PACKAGES=(
  cmake g++ make pkg-config python3
  libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev libsdl2-image-dev
  libepoxy-dev libglm-dev libbullet-dev libglu1-mesa-dev
  nlohmann-json3-dev libtweeny-dev libsqlite3-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth libgl1-mesa-dri mesa-utils
  fonts-dejavu-core fonts-dosis fontconfig
  clang libclang-rt-14-dev clang-format
)
WEB_PACKAGES=(emscripten chromium dpkg-dev tcl xz-utils)
SOURCES_LIST=/etc/apt/sources.list.d/sinkhole-deb-src.sources
web=false
[ "${1:-}" = "--web" ] && web=true && PACKAGES+=("${WEB_PACKAGES[@]}")

# The deb-src twin of the machine's own Debian archive entries.
need_sources=false
if $web && ! grep -rqs '^Types:.*deb-src' /etc/apt/sources.list.d/ && ! grep -qs '^deb-src' /etc/apt/sources.list; then
  need_sources=true
fi

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && ! $need_sources && exit 0

cmd="apt-get install -y --no-install-recommends ${missing[*]}"
if [ "$(id -u)" -ne 0 ]; then
  if $need_sources; then
    echo "the browser build needs Debian's source archive; as root, copy the deb entries of"
    echo "/etc/apt/sources.list.d/debian.sources to $SOURCES_LIST with 'Types: deb-src'"
  fi
  if [ ${#missing[@]} -ne 0 ]; then
    echo "sinkhole needs these Debian packages; install them with:"
    echo "  sudo apt-get update && sudo $cmd"
  fi
  exit 1
fi
if $need_sources; then
  echo "adding the deb-src entries: $SOURCES_LIST"
  sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources >"$SOURCES_LIST"
fi
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
[ ${#missing[@]} -eq 0 ] && exit 0
echo "installing: ${missing[*]}"
$cmd
