#!/usr/bin/env bash
# Builds the libraries of the browser build once, from Debian's own sources
# (`apt-get source`), with emscripten, into a cache folder outside the clone:
#   ${XDG_CACHE_HOME:-$HOME/.cache}/sinkhole-web/KEY/prefix
# KEY follows the Debian source versions, the emscripten version and RECIPE
# (raise it when a build option below changes), so a fresh clone on the same
# machine reuses the build and a new Debian release of any library builds anew.
# Prints the prefix as its last line.
# Needs the deb-src entry and the packages that `scripts/setup.sh --web` adds.
set -euo pipefail

RECIPE=1
SOURCES=(libsdl2 libsdl2-ttf libsdl2-image libsdl2-mixer freetype bullet sqlite3 libglu)
JOBS=${WEB_JOBS:-6}  # the machine may be shared: dependency builds stay modest
CACHE=${XDG_CACHE_HOME:-$HOME/.cache}/sinkhole-web
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
mkdir -p "$CACHE"
# One build at a time (make web and the browser test may start together); the others wait and reuse it.
exec 9>"$CACHE/lock"
flock 9

log() { echo "web-deps: $*" >&2; }

source_version() {
  apt-cache showsrc --only-source "$1" 2>/dev/null | awk '/^Version:/ {print $2}' | sort -V | tail -1
}

key_text=""
for s in "${SOURCES[@]}"; do
  v=$(source_version "$s")
  if [ -z "$v" ]; then
    log "no Debian source for $s: run 'scripts/setup.sh --web' (it adds the deb-src entry)"
    exit 1
  fi
  key_text+="$s=$v "
done
# The header-only libraries are copied from the installed Debian packages.
HEADER_PACKAGES=(nlohmann-json3-dev libglm-dev libtweeny-dev)
key_text+="$(dpkg-query -W -f='${Package}=${Version} ' "${HEADER_PACKAGES[@]}")"
key_text+="emcc=$(emcc -dumpversion) recipe=$RECIPE"
KEY=$(echo "$key_text" | sha256sum | cut -c1-12)
DIR=$CACHE/$KEY
PREFIX=$DIR/prefix
if [ -f "$DIR/done" ]; then
  echo "$PREFIX"
  exit 0
fi

log "building the browser libraries into $DIR (once per Debian version)"
trap 'log "failed: the logs are $DIR/build-*.log"' ERR
mkdir -p "$DIR/src" "$PREFIX/include" "$PREFIX/lib"
echo "$key_text" >"$DIR/versions"
cd "$DIR/src"
# Each library is built once: a run that was stopped goes on from the first unfinished one.
built() { [ -f "$DIR/$1.built" ]; }
mark() { touch "$DIR/$1.built"; }
for s in "${SOURCES[@]}"; do
  # --download-only, then unpack: a source whose Debian diff is missing still unpacks from its tarball.
  apt-get source --download-only -qq "$s" >/dev/null 2>&1 || log "$s: not every file of the source arrived"
done
# apt-get has checked every file against the archive's signed index; dpkg-source need not check again.
for dsc in *.dsc; do
  dpkg-source --no-check -x "$dsc" >/dev/null 2>&1 || true
done
[ -n "$(find . -maxdepth 1 -type d -name 'glu-*')" ] || tar xf libglu_*.orig.tar.*
srcdir() {
  local d
  d=$(find "$DIR/src" -maxdepth 1 -type d -name "$1" | head -1)
  [ -n "$d" ] || { log "the source of $1 did not arrive"; exit 1; }
  echo "$d"
}

cmake_lib() {  # NAME SOURCE_DIR CMAKE_OPTIONS...
  local name=$1 dir=$2
  shift 2
  built "$name" && return
  log "$name"
  emcmake cmake -S "$dir" -B "$DIR/build/$name" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$PREFIX" \
    -DCMAKE_PREFIX_PATH="$PREFIX" -DCMAKE_FIND_ROOT_PATH="$PREFIX" -DBUILD_SHARED_LIBS=OFF "$@" >"$DIR/build-$name.log" 2>&1
  cmake --build "$DIR/build/$name" -j "$JOBS" >>"$DIR/build-$name.log" 2>&1
  cmake --install "$DIR/build/$name" >>"$DIR/build-$name.log" 2>&1
  mark "$name"
}

cmake_lib sdl2 "$(srcdir 'libsdl2-2*')" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
cmake_lib freetype "$(srcdir 'freetype-*')" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
cmake_lib sdl2_ttf "$(srcdir 'libsdl2-ttf-*')" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF
# PNG through the stb decoder and miniz encoder that ship inside SDL2_image: no libpng needed.
cmake_lib sdl2_image "$(srcdir 'libsdl2-image-*')" -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF \
  -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_AVIF=OFF \
  -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_SVG=OFF
# The game's sounds are WAV files: every codec library stays out.
cmake_lib sdl2_mixer "$(srcdir 'libsdl2-mixer-*')" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF \
  -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF \
  -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVE=ON

# Bullet: only the three libraries the game links; headers copied as Debian installs them (include/bullet).
bullet=$(srcdir 'bullet-*')
if ! built bullet; then
log bullet
emcmake cmake -S "$bullet" -B "$DIR/build/bullet" -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF \
  -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_BULLET2_DEMOS=OFF \
  -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_PYBULLET=OFF -DINSTALL_LIBS=OFF >"$DIR/build-bullet.log" 2>&1
cmake --build "$DIR/build/bullet" -j "$JOBS" --target LinearMath BulletCollision BulletDynamics \
  >>"$DIR/build-bullet.log" 2>&1
(cd "$bullet/src" && find . -name '*.h' -exec install -D -m 644 {} "$PREFIX/include/bullet/{}" \;)
find "$DIR/build/bullet/src" -name 'lib*.a' -exec cp {} "$PREFIX/lib/" \;
mark bullet
fi

# SQLite: the amalgamation, made by its own build, compiled without threads.
sqlite=$(srcdir 'sqlite3-*')
if ! built sqlite; then
log sqlite
(mkdir -p "$DIR/build/sqlite" && cd "$DIR/build/sqlite" && "$sqlite/configure" >/dev/null && make sqlite3.c >/dev/null) \
  >"$DIR/build-sqlite.log" 2>&1
emcc -O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -c "$DIR/build/sqlite/sqlite3.c" -o "$DIR/build/sqlite/sqlite3.o"
emar rcs "$PREFIX/lib/libsqlite3.a" "$DIR/build/sqlite/sqlite3.o"
cp "$DIR/build/sqlite/sqlite3.h" "$PREFIX/include/"
mark sqlite
fi

# GLU: only its tessellator, which cuts the hole out of the ground (priorityq-heap.c is #included).
glu=$(srcdir 'glu-*')
if ! built glu; then
log glu
mkdir -p "$DIR/build/glu" "$PREFIX/include/GL"
for c in "$glu"/src/libtess/*.c; do
  [ "$(basename "$c")" = priorityq-heap.c ] && continue
  emcc -O2 -I"$glu/include" -I"$glu/src/include" -c "$c" -o "$DIR/build/glu/$(basename "$c" .c).o"
done
emar rcs "$PREFIX/lib/libGLU.a" "$DIR/build/glu"/*.o
cp "$glu/include/GL/glu.h" "$PREFIX/include/GL/"
mark glu
fi

cp -r /usr/include/nlohmann /usr/include/glm /usr/include/tweeny "$PREFIX/include/"

touch "$DIR/done"
log "done"
echo "$PREFIX"
