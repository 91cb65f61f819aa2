#!/usr/bin/env python3
"""tools/trace_invariants.py catches each kind of violation in a small hand-made trace, and passes
healthy ones: a declined win, a claimed one, an interstitial after the gap."""
import json
import pathlib
import sys
import tempfile

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent.parent / "tools"))
import trace_invariants as ti  # noqa: E402


# The shop's skins as the checker reads them (tools/hole_skins.py), a small table of its own here.
ti.SKIN_BY_CAPTION = {"Classic": {"caption": "Classic", "how": "free"},
                      "Royal": {"caption": "Royal", "how": "coins", "price": 100},
                      "Ocean": {"caption": "Ocean", "how": "video"}}


def rec(t, type, **fields):
    return {"t": t, "frame": round(t * 60), "type": type, **fields}


def design(t, name):
    return rec(t, "event", sdk="events", kind="design", name=name)


def stored(t, key, value):
    return rec(t, "prefs", key=key, value=value)


def level(t, display):
    return [rec(t, "scene", name="GamePlay", index=2), rec(t, "level", display=display)]


def reward(t):
    return rec(t, "sdk_event", sdk="mediation", event="reward", format="rewarded")


def interstitial(t):
    return rec(t, "sdk", sdk="mediation", call="show", format="interstitial")


def ad(t, seconds):
    """A full-screen ad showing from t for `seconds`: the game is in the background."""
    return [rec(t, "app", state="background"), rec(t + seconds, "app", state="foreground")]


def end(t, **prefs):
    return rec(t, "end", prefs=prefs)


def win(t, was):
    return [rec(t, "outcome", result="win", display=was + 1), stored(t, "Level", was + 1)]


# Level 1 won and declined (+50 coins), level 2 starts.
DECLINED = [*level(0, 1), *win(10, 0), design(11.75, "WinNoThanks_Level_1"), stored(11.75, "coins", 100),
            *level(11.767, 2), end(12, Level=1, coins=100)]
# Level 10 won, the claim's video watched to the end (+200 coins in the reward's frame).
CLAIMED = [stored(0, "Level", 9), *level(0, 10), *win(10, 9), *ad(12, 5), reward(17), design(17, "X2Coin_Level_10"),
           stored(17, "coins", 250), *level(17.017, 11), end(18, Level=10, coins=250)]
# Two interstitials at Level 5, 30 s of clock apart, 10 s of it the first ad: 20 s of game time.
PACED = [stored(0, "Level", 5), *level(0, 6), interstitial(25), *ad(25, 10), rec(35, "time_scale", value=1.0),
         interstitial(55), *ad(55, 5), *level(61, 6), end(62, Level=5)]

# Level 1 played with 300 coins, and the shop: a skin for coins and a skin for a video.
def shop(*records, coins=200):
    return [stored(0, "coins", 300), *level(0, 1), *records, *level(20, 1), end(21, coins=coins)]


BOUGHT = [stored(5, "coins", 200), design(5, "Skin_Royal"), stored(5, "Skin_1", 1)]
WATCHED = [*ad(8, 5), reward(13), design(13, "Skin_Ocean"), stored(13, "Skin_3", 1)]

CASES = [
    # (what, the invariant that must fail, or a set of them (None: none may), trace)
    ("a declined win", None, DECLINED),
    ("a claimed win", None, CLAIMED),
    ("interstitials a gap apart", None, PACED),
    ("a skin bought at its price, one watched for", None, shop(*BOUGHT, *WATCHED)),
    ("a free skin", None, shop(design(5, "Skin_Classic"), stored(5, "Skin_0", 1), coins=300)),
    ("a skin charged twice its price", "coins", shop(stored(5, "coins", 100), *BOUGHT[1:], coins=100)),
    ("a video skin without its video", "rewards", shop(*[r for r in WATCHED if r["type"] != "sdk_event"], coins=300)),
    ("a level that never ends", "levels-end", [*level(0, 1), end(400)]),
    ("a run that stops without its end record", "levels-end", DECLINED[:-1]),
    ("a level loaded without a reload", "levels-end", [*level(0, 1), rec(5, "level", display=2), end(6)]),
    ("coins claimed without a reward", "rewards", [c for c in CLAIMED if c["type"] != "sdk_event"]),
    ("a reward paid out a frame late", "rewards",
     [*CLAIMED[:6], reward(16.9), CLAIMED[6], *CLAIMED[8:]]),
    ("one reward, two skips", "rewards",
     [*level(0, 1), rec(3, "outcome", result="fail", display=1), reward(5), design(5, "Rew_Skip_0"),
      design(5, "Rew_Skip_0"), stored(5, "Level", 1), *level(5.017, 2), end(6, Level=1)]),
    ("a Level moved on without a win", "rewards", [*level(0, 1), stored(3, "Level", 1), *level(3, 2), end(4, Level=1)]),
    ("the add-coins offer without a reward", {"rewards", "coins"},
     [*level(0, 1), stored(3, "coins", 550), end(4, coins=550)]),
    ("an interstitial before Level 4", "interstitials", [stored(0, "Level", 3), *level(0, 4), interstitial(30),
                                                         *ad(30, 5), end(40, Level=3)]),
    ("an interstitial within the gap of game time", "interstitials",
     [*PACED[:7], interstitial(50), *PACED[8:]]),
    ("an interstitial within the gap of a closed rewarded video", "interstitials",
     [*PACED[:7], rec(45, "sdk_event", sdk="mediation", event="hidden", format="rewarded"), *PACED[7:]]),
    ("slow motion after the ad", "time-scale", [*PACED[:6], rec(35, "time_scale", value=0.0), *PACED[7:]]),
    ("coins beyond the grants", "coins", [*DECLINED[:5], stored(11.75, "coins", 300), *DECLINED[6:-1],
                                          end(12, Level=1, coins=300)]),
    ("coins due and never stored", "coins", [*DECLINED[:5], *DECLINED[6:-1], end(12, Level=1)]),
    ("an end record that disagrees", "coins", [*DECLINED[:-1], end(12, Level=1, coins=90)]),
]


class Options:
    level_seconds = 300.0
    gap = 20.0
    analytics = None


def failed(trace, options=Options()):
    return {name for name, _ in ti.check(trace, options)}


def main():
    problems = []
    for what, invariant, trace in CASES:
        found = failed(trace)
        expected = set() if invariant is None else {invariant} if isinstance(invariant, str) else invariant
        if found != expected:
            problems.append(f"{what}: expected {sorted(expected) or 'no violation'}, found {sorted(found) or 'none'}: "
                            + "; ".join(v for _, v in ti.check(trace, Options())))
    # DIR/analytics.jsonl: the same records as the trace's analytics side, each line whole.
    with tempfile.TemporaryDirectory() as work:
        events = [r for r in DECLINED if r["type"] == "event"]
        logs = [
            ("a file that agrees", None, events),
            ("a line that does not parse", "analytics", events[:1] + ['{"name": ']),
            ("a record the trace does not have", "analytics", events + [design(12, "Level_2_Start")]),
            ("a record changed on its way", "analytics", [dict(events[0], name="WinNoThanks_Level_9")]),
        ]
        for what, invariant, lines in logs:
            log = pathlib.Path(work) / "analytics.jsonl"
            log.write_text("".join((line if isinstance(line, str) else json.dumps(line)) + "\n" for line in lines))
            options = Options()
            options.analytics = str(log)
            if failed(DECLINED, options) != ({invariant} if invariant else set()):
                problems.append(f"analytics.jsonl, {what}: found {sorted(failed(DECLINED, options)) or 'none'}")
        # And the tool itself: a trace file, its exit status and summary line.
        path = pathlib.Path(work) / "trace.jsonl"
        path.write_text("".join(json.dumps(r) + "\n" for r in CLAIMED))
        if ti.main([str(path)]) != 0:
            problems.append("the tool fails a healthy trace")
        path.write_text("{broken\n")
        if ti.main([str(path)]) != 2:
            problems.append("the tool does not refuse an unreadable trace")
    for p in problems:
        print(p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
