#!/usr/bin/env python3
"""Checks, from one run's trace, what no ad or analytics fault may ever break.

  tools/trace_invariants.py TRACE [--analytics FILE] [--level-seconds S] [--gap S]

The invariants (INVARIANTS below, one function each):
  levels-end       every level ends in a reload (a scene load, then the next level) within
                   --level-seconds of game clock (default 300), and the run ends with its end record
  rewards          nothing a rewarded video pays for (the claimed coins, the level skip, a power-up,
                   a video skin, the add-coins offer) is granted except in the frame of a reward event,
                   one grant for each; the stored Level moves on only by a win or a rewarded skip
  interstitials    no interstitial is shown before the stored Level reaches 4, nor within the gap
                   (--gap, default 20 s) of game time after the last one or a closed rewarded video
  time-scale       the time scale is 1 at every frame in which no full-screen ad shows
  coins            every stored coin balance is what the traced grants and purchases give (a skin's
                   price from tools/hole_skins.py)
  analytics        with --analytics: every line of DIR/analytics.jsonl parses, and the file holds
                   exactly the trace's records of the analytics-side stand-ins, in the same order

Prints one line per violation and a summary line; exits 1 on a violation, 2 when a file cannot
be read. The run's data folder must have been fresh (or its settings given with --set, which the
trace records at frame 0): a balance stored before the run is not in its trace.
"""
import argparse
import json
import pathlib
import re
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
try:
    from hole_skins import SKINS  # how each skin is had: free, for coins at its price, or for a video
except ImportError:
    SKINS = []
SKIN_BY_CAPTION = {skin["caption"]: skin for skin in SKINS}

# Rewarded grants and the design events that mark them.
GRANT_EVENTS = [
    (re.compile(r"X2Coin_Level_\d+$"), "the claimed coins"),
    (re.compile(r"Rew_Skip_\d+$"), "the rewarded level skip"),
    (re.compile(r"size_pwr_\d+$"), "the bigger hole"),
    (re.compile(r"magnet_pwr_\d+$"), "the magnet"),
    (re.compile(r"frz_pwr_\d+$"), "the freeze"),
]
# Coins that come with a design event: its pattern and the amount.
COIN_EVENTS = [
    (re.compile(r"WinNoThanks_Level_\d+$"), 50),
    (re.compile(r"X2Coin_Level_\d+$"), 200),
]
# The stand-ins whose records also go to DIR/analytics.jsonl.
ANALYTICS_SDKS = {"analytics", "attribution", "revenue", "events"}
ADD_COINS = 500  # the skins screen's rewarded offer, which sends no design event of its own
UNSET_COINS = 50  # what the wallet reads on a fresh install
LEAST_LEVEL_FOR_INTERSTITIAL = 4
FRAME_SECONDS = 1 / 60
GAP_TOLERANCE = 2 * FRAME_SECONDS  # the gap timer counts whole frames


def is_reward(r):
    return r["type"] == "sdk_event" and r.get("event") == "reward"


def is_interstitial_show(r):
    return r["type"] == "sdk" and r.get("call") == "show" and r.get("format") == "interstitial"


def restarts_gap(r):
    """An interstitial shown, or a mediation rewarded video closed, restarts the gap timer."""
    return is_interstitial_show(r) or (r["type"] == "sdk_event" and r.get("sdk") == "mediation" and
                                       r.get("event") == "hidden" and r.get("format") == "rewarded")


def design_name(r):
    if r["type"] == "event" and r.get("kind") == "design":
        return r.get("name", "")
    return None


def skin_of(name):
    """The skin a design event "Skin_" + caption names, or None."""
    return SKIN_BY_CAPTION.get(name[len("Skin_"):]) if name and name.startswith("Skin_") else None


def grant_of(r):
    name = design_name(r)
    if name is None:
        return None
    for pattern, what in GRANT_EVENTS:
        if pattern.match(name):
            return what
    skin = skin_of(name)
    if skin and skin["how"] == "video":
        return f"the {skin['caption']} skin"
    return None


def coins_due(name):
    """What a design event's grant or purchase does to the wallet."""
    for pattern, amount in COIN_EVENTS:
        if pattern.match(name):
            return amount
    skin = skin_of(name)
    return -skin["price"] if skin and skin["how"] == "coins" else 0


def first_scene(records):
    """Where the run proper starts: what comes before the first scene is the --set values."""
    return next((i for i, r in enumerate(records) if r["type"] == "scene"), len(records))


def presets(records):
    """The settings stored before the first scene (the --set values): key -> value."""
    return {r["key"]: r["value"] for r in records[:first_scene(records)] if r["type"] == "prefs" and "key" in r}


def is_stored(r, key):
    return r["type"] == "prefs" and r.get("key") == key


def frames(records):
    """The records grouped by frame, in order."""
    group = []
    for r in records:
        if group and r["frame"] != group[0]["frame"]:
            yield group
            group = []
        group.append(r)
    if group:
        yield group


def levels_end(records, options):
    levels = [i for i, r in enumerate(records) if r["type"] == "level"]
    for a, b in zip(levels, levels[1:]):
        start, nxt = records[a], records[b]
        if not any(r["type"] == "scene" for r in records[a:b]):
            yield f"t={nxt['t']}: level {nxt['display']} loaded without a scene reload after level {start['display']}"
        if nxt["t"] - start["t"] > options.level_seconds:
            yield (f"t={start['t']}: level {start['display']} took {nxt['t'] - start['t']:.1f} s to end in a reload "
                   f"(more than {options.level_seconds:g} s)")
    if not records or records[-1]["type"] != "end":
        yield "the trace stops without its end record: the run did not end cleanly"
    elif levels and records[-1]["t"] - records[levels[-1]]["t"] > options.level_seconds:
        last = records[levels[-1]]
        yield f"t={last['t']}: level {last['display']} never ended (the run went on for {options.level_seconds:g} s)"


def rewards(records, options):
    level = presets(records).get("Level", 0)
    balance = presets(records).get("coins", UNSET_COINS)
    for group in frames(records[first_scene(records):]):
        unspent = 0  # reward events of this frame not yet paid out: a reward action runs in its event's frame
        won = any(r["type"] == "outcome" and r["result"] == "win" for r in group)
        skipped = False
        for r in group:
            if is_reward(r):
                unspent += 1
            what = grant_of(r)
            if what:
                if unspent == 0:
                    yield f"t={r['t']}: {what} ({r['name']}) granted without a reward event"
                unspent = max(0, unspent - 1)
                skipped = skipped or what == "the rewarded level skip"
            if is_stored(r, "Level"):
                if r["value"] != level + 1 or not (won or skipped):
                    yield f"t={r['t']}: stored Level went from {level} to {r['value']} without a win or a rewarded skip"
                level = r["value"]
            if is_stored(r, "coins"):
                # The add-coins offer sends no design event of its own: its coins need a reward of their own.
                if r["value"] - balance == ADD_COINS:
                    if unspent == 0:
                        yield f"t={r['t']}: {ADD_COINS} coins added without a reward event"
                    unspent = max(0, unspent - 1)
                balance = r["value"]


def game_clock(records):
    """For each record, the game time: the clock less the time spent in the background (ads pause the game)."""
    paused = 0.0
    since = None
    out = []
    for r in records:
        if r["type"] == "app":
            if r["state"] == "background" and since is None:
                since = r["t"]
            elif r["state"] == "foreground" and since is not None:
                paused += r["t"] - since
                since = None
        out.append((since if since is not None else r["t"]) - paused)
    return out


def interstitials(records, options):
    level = presets(records).get("Level", 0)
    restarted = 0.0  # the gap timer starts with the app
    for r, now in zip(records, game_clock(records)):
        if is_stored(r, "Level"):
            level = r["value"]
        if is_interstitial_show(r):
            if level < LEAST_LEVEL_FOR_INTERSTITIAL:
                yield f"t={r['t']}: an interstitial shown at stored Level {level} (before {LEAST_LEVEL_FOR_INTERSTITIAL})"
            if now - restarted < options.gap - GAP_TOLERANCE:
                yield (f"t={r['t']}: an interstitial shown {now - restarted:.2f} s of game time after the last "
                       f"full-screen ad (the gap is {options.gap:g} s)")
        if restarts_gap(r):
            restarted = now


def time_scale(records, options):
    scale = 1.0
    background = False
    reported = False  # one line for each stretch at the wrong speed
    for group in frames(records):
        ad_ended = False  # the ad's closing handlers set the time scale in the frame it ends
        for r in group:
            if r["type"] == "time_scale":
                scale = r["value"]
            elif r["type"] == "app":
                background = r["state"] == "background"
                ad_ended = ad_ended or not background
        wrong = not background and not ad_ended and scale != 1.0
        if wrong and not reported:
            yield f"t={group[-1]['t']}: the time scale is {scale:g} while no full-screen ad shows"
        reported = wrong


def coins(records, options):
    balance = presets(records).get("coins", UNSET_COINS)
    for group in frames(records[first_scene(records):]):
        writes = [r for r in group if is_stored(r, "coins")]
        names = [design_name(r) or "" for r in group]
        due = sum(coins_due(name) for name in names)
        rewards_left = sum(1 for r in group if is_reward(r)) - sum(1 for r in group if grant_of(r))
        now = writes[-1]["value"] if writes else balance
        change = now - balance
        paid = change == due or (rewards_left > 0 and change == due + ADD_COINS)
        if not paid:
            yield (f"t={group[-1]['t']}: coins went from {balance} to {now}; "
                   f"the traced grants and purchases give {balance + due}")
        balance = now
    end = records[-1] if records and records[-1]["type"] == "end" else None
    if end is not None and end["prefs"].get("coins", UNSET_COINS) != balance:
        yield f"the end record's coins {end['prefs'].get('coins', UNSET_COINS)} differ from the traced {balance}"


def analytics_side(records):
    """The records the analytics-side stand-ins also write to DIR/analytics.jsonl."""
    return [r for r in records if r["type"] in ("event", "sdk") and r.get("sdk") in ANALYTICS_SDKS]


def analytics(records, options):
    if not options.analytics:
        return
    try:
        with open(options.analytics, "rb") as f:
            data = f.read()
    except OSError as e:
        yield f"{options.analytics}: cannot be read ({e.strerror})"
        return
    if data and not data.endswith(b"\n"):
        yield f"{options.analytics}: the last line is not whole"
    logged = []
    for number, line in enumerate(data.split(b"\n")[:-1] if data else [], 1):
        try:
            logged.append(json.loads(line))
        except (ValueError, UnicodeDecodeError):
            yield f"{options.analytics}:{number}: not a JSON line"
    traced = analytics_side(records)
    for i, (a, b) in enumerate(zip(logged, traced), 1):
        if a != b:
            yield f"{options.analytics}:{i}: {json.dumps(a)} where the trace has {json.dumps(b)}"
            return
    if len(logged) != len(traced):
        yield f"{options.analytics} holds {len(logged)} records, the trace {len(traced)} analytics records"


INVARIANTS = [
    ("levels-end", levels_end),
    ("rewards", rewards),
    ("interstitials", interstitials),
    ("time-scale", time_scale),
    ("coins", coins),
    ("analytics", analytics),
]


def read_trace(path):
    records = []
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            try:
                records.append(json.loads(line))
            except ValueError:
                raise ValueError(f"{path}:{number}: not a JSON line")
    return records


def check(records, options):
    """(invariant, violation) for every violation found."""
    return [(name, v) for name, invariant in INVARIANTS for v in invariant(records, options)]


def parse_options(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("trace")
    parser.add_argument("--analytics", help="the run's analytics.jsonl")
    parser.add_argument("--level-seconds", type=float, default=300.0,
                        help="game clock a level may take from its load to the next (default 300)")
    parser.add_argument("--gap", type=float, default=20.0, help="the least time between interstitials (default 20)")
    return parser.parse_args(argv)


def summary(records):
    levels = sum(1 for r in records if r["type"] == "level")
    ended = max(0, levels - 1)
    granted = sum(1 for r in records if grant_of(r))
    shown = sum(1 for r in records if is_interstitial_show(r))
    return f"{ended} levels ended, {granted} rewards granted, {shown} interstitials"


def main(argv):
    options = parse_options(argv)
    try:
        records = read_trace(options.trace)
    except (OSError, ValueError) as e:
        print(f"trace_invariants: {e}", file=sys.stderr)
        return 2
    found = check(records, options)
    for name, violation in found:
        print(f"{options.trace}: {name}: {violation}")
    print(f"{options.trace}: {summary(records)}; {len(found) or 'no'} invariant violations")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
