#!/usr/bin/env bash
# The browser version in headless Chromium (SwiftShader's WebGL2), served on 127.0.0.1:
#   1. the autopilot wins level 1 within its time limit, and the win is stored;
#   2. the picture the page draws of level 1 played for 3 s is dark where the desktop
#      build draws the hole for the same frame, with bright ground around it;
#   3. after a reload the stored level is kept: the level after the last one won loads;
#   4. a person's input reaches the game: a mouse click starts the level and the sound,
#      and a finger dragging the hole round swallows something (tools/browser_page.py,
#      in real time).
# Usage: browser_test.sh DESKTOP_BUILD_DIR [WEB_BUILD_DIR]. Exits 77 (skipped) without
# emscripten or chromium (scripts/setup.sh --web installs them).
set -euo pipefail
desktop=$(realpath "$1")
web=$(realpath -m "${2:-$desktop/web}")
root=$(cd "$(dirname "$0")/../.." && pwd)
check="python3 $root/tests/web/check_browser_run.py"

for tool in emcc chromium; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIPPED: the browser test needs $tool (scripts/setup.sh --web installs it)"
    exit 77
  fi
done
if ! apt-cache showsrc --only-source libsdl2 2>/dev/null | grep -q '^Version:'; then
  echo "SKIPPED: the browser build needs Debian's source archive (scripts/setup.sh --web adds it)"
  exit 77
fi

bash "$root/scripts/web-build.sh" "$web" >"$desktop/web-build.log" 2>&1 || {
  tail -30 "$desktop/web-build.log"
  echo "the browser build failed (log: $desktop/web-build.log)"
  exit 1
}

work=$(mktemp -d /tmp/sinkhole-browser-XXXXXX)
server=""
cleanup() {
  [ -n "$server" ] && kill "$server" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
python3 -m http.server --bind 127.0.0.1 --directory "$web" "$port" >"$work/server.log" 2>&1 &
server=$!
for _ in $(seq 50); do
  python3 -c "import urllib.request; urllib.request.urlopen('http://127.0.0.1:$port/index.html')" 2>/dev/null && break
  sleep 0.2
done

# One profile for every page, so the browser's storage outlives a page as it does for a player.
browser() {  # WIDTHxHEIGHT QUERY -> the page after its run, with the game's output in it
  local size=$1 query=$2 sandbox=()
  [ "$(id -u)" -eq 0 ] && sandbox=(--no-sandbox)  # Chromium refuses to run as root with its sandbox
  # Virtual time: the page's timers run as fast as the frames are drawn, and the budget
  # ends the page soon after the game's own --seconds are up.
  # Headless Chromium has been seen to end a page before its budget, with the game's run cut
  # short (the page then lacks the frame-time line the run prints at its end): try again, twice.
  local attempt
  for attempt in 1 2 3; do
    timeout 600 chromium --headless=new "${sandbox[@]}" --use-angle=swiftshader --enable-unsafe-swiftshader \
      --user-data-dir="$work/profile" --window-size="${size/x/,}" --virtual-time-budget=120000 \
      --dump-dom "http://127.0.0.1:$port/index.html?$query" >"$work/page.html" 2>"$work/chromium.log" || true
    grep -q "frame time: " "$work/page.html" && break
    echo "attempt $attempt: the page ended before the game's run did" >&2
  done
  cat "$work/page.html"
}

# 1. Level 1 from a fresh profile. A small window keeps software rendering quick; the
# run lasts half the level's time limit, so the win must come sooner.
limit=$($check limit "$desktop/content/Levels/AutoplayLimits.json" "$root/content/Levels/AutoplayLimits.json")
browser 270x480 "scene=GamePlay&autopilot&seconds=$(python3 -c "print($limit / 2)")&trace=-" >"$work/win.html"
$check win "$work/win.html" "$limit"

# 2. Level 1 in a folder of its own (not the stored one), without the floating labels; by 3 s
# the autopilot has moved the hole off the joystick drawn over its start.
shot="override=GameManager:GameManager.textObj=%22%22&screenshot=/web.png@3"
browser 540x960 "scene=GamePlay&autopilot&seconds=3&data-dir=/fresh&$shot" >"$work/hole.html"
$check picture "$work/hole.html" "$work/web.png"
size=$($check size "$work/web.png")
display=()
[ -z "${DISPLAY:-}" ] && display=(xvfb-run -a)
SDL_AUDIODRIVER=dummy "${display[@]}" "$desktop/sinkhole" run --scene GamePlay --autopilot --seconds 3 --window "$size" \
  --data-dir "$work/desktop" --override 'GameManager:GameManager.textObj=""' --screenshot "$work/desktop.png@3" \
  2>"$work/desktop.log" ||
  { cat "$work/desktop.log"; exit 1; }
$check hole "$work/web.png" "$work/desktop.png"

# 3. The stored level after the reload: what the first page left (its run may have won
# level 2 as well, after level 1 moved on by itself).
stored=$($check stored "$work/win.html")
browser 270x480 "scene=GamePlay&seconds=0.5&trace=-" >"$work/reload.html"
$check kept "$work/reload.html" "$stored"

# 4. A click, the sound it starts, and a finger dragging, in real time, in a data folder of its own.
python3 "$root/tools/browser_page.py" --play --until true --size 540x960 \
  "http://127.0.0.1:$port/index.html?scene=GamePlay&trace=-&data-dir=/played" >"$work/played.txt"
swallowed=$(grep -c '"type":"count"' "$work/played.txt" || true)
if [ "$swallowed" -lt 1 ]; then
  tail -20 "$work/played.txt"
  echo "a click and a finger dragging the hole round swallowed nothing"
  exit 1
fi
echo "a click and a finger dragging the hole round swallowed $swallowed objects"
if ! grep -q "audio before the first click: suspended, after it: running" "$work/played.txt"; then
  grep "^audio" "$work/played.txt" || echo "the page has no audio context"
  echo "the sound did not start at the first click"
  exit 1
fi
echo "the sound started at the first click"
