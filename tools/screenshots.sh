#!/usr/bin/env bash
# Regenerates the README's screenshots with the game's own screenshot option.
# Runs are deterministic, so a headless pass finds when a screen appears and a
# rendering pass of the same run photographs it.
#   tools/screenshots.sh [BUILD_DIR] [OUT_DIR]
set -euo pipefail
build=${1:-build}
out=${2:-docs/screenshots}
game="$build/sinkhole"
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=dummy

render() {  # render DATA_DIR ARGS...
  local dir=$1; shift
  rm -rf "$dir"
  if [ -n "${DISPLAY:-}" ]; then "$game" run --data-dir "$dir" "$@" >/dev/null
  else xvfb-run -a -s "-screen 0 1280x2048x24" "$game" run --data-dir "$dir" "$@" >/dev/null; fi
}

# The clock of the first frame at which OBJECT became active, plus DELAY.
when_active() {  # when_active OBJECT DELAY ARGS...
  local object=$1 delay=$2; shift 2
  rm -rf "$work/probe"
  "$game" run --data-dir "$work/probe" --trace "$work/probe.jsonl" "$@"
  python3 -c '
import json, sys
obj, delay = sys.argv[1], float(sys.argv[2])
for line in sys.stdin:
    r = json.loads(line)
    if r["type"] == "ui" and r["object"] == obj and r["active"]:
        print(round(r["t"] + delay, 3)); break
else:
    sys.exit("never shown: " + obj)' "$object" "$delay" < "$work/probe.jsonl"
}

# The clock of the first outcome record, plus DELAY.
when_outcome() {  # when_outcome DELAY ARGS...
  local delay=$1; shift
  rm -rf "$work/probe"
  "$game" run --data-dir "$work/probe" --trace "$work/probe.jsonl" "$@"
  python3 -c '
import json, sys
for line in sys.stdin:
    r = json.loads(line)
    if r["type"] == "outcome":
        print(round(r["t"] + float(sys.argv[1]), 3)); break
else:
    sys.exit("no outcome")' "$delay" < "$work/probe.jsonl"
}

render "$work/a" --seconds 1 --screenshot "$out/consent.png@0.6"
# A first launch where the consent SDK wants consent: its form over the notice, then its choice of purposes.
consent_sim=content/Sim/consent-required.json
render "$work/cf" --sim "$consent_sim" --seconds 1.2 --screenshot "$out/consent-form.png@1.0"
echo '{"events": [{"t": 0.8, "tap": "ChoosePurposes"}, {"t": 1.0, "tap": "Purpose_1"}, {"t": 1.1, "tap": "Purpose_2"},
  {"t": 1.2, "tap": "Purpose_7"}, {"t": 1.3, "tap": "Purpose_9"}, {"t": 1.4, "tap": "Purpose_10"}]}' > "$work/choose.json"
render "$work/cp" --sim "$consent_sim" --script "$work/choose.json" --seconds 1.8 --screenshot "$out/consent-purposes.png@1.7"
render "$work/s" --scene Splash --seconds 1.6 --screenshot "$out/splash.png@1.5"
render "$work/t" --scene GamePlay --seconds 1 --screenshot "$out/tap.png@0.8"
echo '{"events": [{"t": 0.6, "tap": "TapScreen"}]}' > "$work/tap.json"
render "$work/h" --scene GamePlay --script "$work/tap.json" --seconds 1.4 --screenshot "$out/hint.png@1.3"
render "$work/b" --scene GamePlay --autopilot --seconds 13 --screenshot "$out/play.png@12"
# One level of each theme band: park, city, beach, snow.
for band in 0 1 2 3; do
  render "$work/band$band" --scene GamePlay --autopilot --set Level=$((band * 15 + 1)) --seconds 9 \
    --screenshot "$out/band$band.png@8"
done

# The win: the confetti and the hole's happy eyes, then the card with its ribbon.
win_args=(--scene GamePlay --autopilot --set Level=9)
t=$(when_active winScreen 0.3 "${win_args[@]}" --seconds 90)
c=$(when_outcome 0.9 "${win_args[@]}" --seconds 90)
render "$work/c" "${win_args[@]}" --seconds "$(python3 -c "print($t + 0.1)")" \
  --screenshot "$out/celebration.png@$c" --screenshot "$out/win.png@$t"

# The test interstitial after "No thanks", with the gap between ads cut to 5 s so it is due.
ad_args=(--scene GamePlay --autopilot --set Level=9 --override "PersistentManagers/AdsGapTimer:AdsGapTimer.timeLeft=5")
t=$(when_active adLoading 2.5 "${ad_args[@]}" --seconds 90)
render "$work/e" "${ad_args[@]}" --seconds "$(python3 -c "print($t + 0.1)")" --screenshot "$out/ad.png@$t"

# The level after an early win: its coins fly into the wallet counter as it opens.
# The gap between ads is set long, so the move on shows no interstitial first.
coin_args=(--scene GamePlay --autopilot --set Level=8 --override "PersistentManagers/AdsGapTimer:AdsGapTimer.timeLeft=600")
t=$(when_outcome 2.55 "${coin_args[@]}" --seconds 90)
render "$work/coins" "${coin_args[@]}" --seconds "$(python3 -c "print($t + 0.1)")" --screenshot "$out/coins.png@$t"

# A lose: every prop of level 1 is worth -1, and a scripted drag sweeps the hole into one.
overrides=()
for name in $(python3 -c '
import json, sys
d = json.load(open(sys.argv[1] + "/content/Levels/Level_1.json"))
props = next(c for c in d["objects"][0]["children"] if c.get("name") == "Props")
print(" ".join(p["name"] for p in props["children"]))' "$build"); do
  overrides+=(--override "Level_1/Props/$name:Collectables.Point=-1")
done
cat > "$work/lose.json" <<'JSON'
{"events": [{"t": 0.6, "tap": "TapScreen"},
            {"t": 1.2, "press": [0.5, 0.78]}, {"t": 1.6, "move": [0.5, 0.66]}, {"t": 2.0, "move": [0.45, 0.56]},
            {"t": 2.4, "move": [0.55, 0.46]}, {"t": 2.8, "move": [0.5, 0.36]}, {"t": 3.2, "move": [0.4, 0.3]},
            {"t": 4.0, "release": true}]}
JSON
lose_args=(--scene GamePlay --script "$work/lose.json" "${overrides[@]}")
t=$(when_active loseScreen 0.4 "${lose_args[@]}" --seconds 12)
s=$(when_outcome 0.3 "${lose_args[@]}" --seconds 12)
render "$work/d" "${lose_args[@]}" --seconds "$(python3 -c "print($t + 0.1)")" \
  --screenshot "$out/sad.png@$s" --screenshot "$out/lose.png@$t"

# The rating prompt at level 5 shows only where a person can answer it, so this one is taken in
# `play`, in real time; it waits for its answer, so the moment is not critical.
echo '{"events": [{"t": 1.5, "tap": "Star_4"}]}' > "$work/rate.json"
rm -rf "$work/r"
play_args=(play --data-dir "$work/r" --scene GamePlay --set Level=4 --sim content/Sim/no-ads.json --script "$work/rate.json"
  --seconds 3 --screenshot "$out/rating.png@2.5")
if [ -n "${DISPLAY:-}" ]; then "$game" "${play_args[@]}" >/dev/null
else xvfb-run -a -s "-screen 0 1280x2048x24" "$game" "${play_args[@]}" >/dev/null; fi

# Offline: the no-network dialogue over the level.
echo '{"device": {"network": "offline"}}' > "$work/offline.json"
t=$(when_active NoNetworkDialogue 0.6 --scene GamePlay --sim "$work/offline.json" --seconds 10)
render "$work/n" --scene GamePlay --sim "$work/offline.json" --seconds "$(python3 -c "print($t + 0.1)")" \
  --screenshot "$out/offline.png@$t"
# The hole at work, early and late (the hole-before-*.png pictures were taken the same way
# before the pit was drawn with depth: keep them, they are the comparison).
for level in 1 45; do
  render "$work/h$level" --scene GamePlay --autopilot --set Level=$((level - 1)) --seconds 8.1 \
    --screenshot "$out/hole-level$level.png@8"
done

# Every level's start view on one sheet, as the autopilot proof leaves it.
if [ -n "${DISPLAY:-}" ]; then "$game" autoplay --levels 1-60 --contact-sheet "$out/levels.png" >/dev/null
else xvfb-run -a "$game" autoplay --levels 1-60 --contact-sheet "$out/levels.png" >/dev/null; fi
echo "screenshots written to $out"
