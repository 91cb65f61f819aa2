#!/usr/bin/env python3
"""The SDK-fault matrix: the game played through every pairwise combination of ad SDK faults,
each run's trace held to tools/trace_invariants.py.

  tools/sdk_matrix.py BINARY [--levels N] [--start-level L] [--only NAME ...] [--jobs J] [--out DIR]
      plays each sim file of tests/matrix (default 30 levels each, from a fresh install or from
      stored Level L) with the autopilot's random choices, checks each trace and prints a table;
      exit 1 on a violation or a failed run
  tools/sdk_matrix.py BINARY --long [--levels N]
      the long run: tests/matrix/long/per-load-draws.json (default 200 levels), whose faults are
      drawn at each load from the seed
  tools/sdk_matrix.py --check
      every file of tests/matrix is what its name says (FACTORS below), and together they hold
      every pair of levels of any two factors
  tools/sdk_matrix.py --write
      writes tests/matrix again: a greedy pairwise set of FACTORS' combinations

A file's name is its combination, factor-level joined by dots (init-ok.interstitial-none....json),
so a run's table says what each row played. A new fault is one more factor or level, then --write.
"""
import argparse
import concurrent.futures
import itertools
import json
import pathlib
import random
import shutil
import subprocess
import sys
import tempfile
import zlib

ROOT = pathlib.Path(__file__).resolve().parent.parent
MATRIX = ROOT / "tests" / "matrix"
LONG = MATRIX / "long" / "per-load-draws.json"
sys.path.insert(0, str(ROOT / "tools"))
import trace_invariants  # noqa: E402


def both_full_screen(section):
    """The same for the interstitials and rewarded videos of both networks."""
    formats = {"interstitial": section, "rewarded": section}
    return {"mediation": formats, "secondary": formats}


# Each factor's levels and the sim sections each level sets (merged into one sim file).
FACTORS = {
    "init": {
        "ok": {},
        "never": {"mediation": {"init": "never"}},
        "late": {"mediation": {"initDelay": 45}},  # the first levels play before the SDK answers
    },
    "interstitial": {
        "fills": {},
        "none": {"mediation": {"interstitial": {"fill": False}}},
        # two failed loads, a fill, then failures past the three retries, then a fill again
        "flaky": {"mediation": {"interstitial": {"fill": [False, False, True, False, False, False, False, True]}}},
        "display-fails": {"mediation": {"interstitial": {"display": [False, True, False, True, True, False]}}},
    },
    "rewarded": {
        "fills": {},
        "none": {"mediation": {"rewarded": {"fill": False}}},
        "flaky": {"mediation": {"rewarded": {"fill": [False, True, False, False, False, False, True]}}},
        "display-fails": {"mediation": {"rewarded": {"display": [False, True, False, False, True]}}},
    },
    "secondary": {
        "fills": {},
        "none": {"secondary": {f: {"fill": False} for f in ("banner", "interstitial", "rewarded", "appOpen")}},
        "never": {"secondary": {"init": "never"}},
        # loads that fail, held ads that cannot be shown, shows that fail
        "faulty": {"secondary": {"interstitial": {"fill": [False, True], "showable": [False, True], "display": [False, True]},
                                 "rewarded": {"fill": [False, True, False, True], "display": [True, False]}}},
    },
    "remote": {
        "unavailable": {"remoteConfig": {"dependency": "unavailable"}},  # no analytics set up at all
        "fetch-fails": {"remoteConfig": {"fetch": "faulted"}},
        "short-gap": {"remoteConfig": {"values": {"adtimer": 8, "custom_rev": "0.002"}}},
        "odd-values": {"remoteConfig": {"values": {"adtimer": "soon", "custom_rev": "lots"}}},
    },
    "consent": {
        "not-required": {},
        "required": {"consent": {"required": True}},
        "update-fails": {"consent": {"required": True, "updateError": True}},
        "form-fails": {"consent": {"required": True, "loadError": True, "dismissError": True}},
    },
    "review": {
        "granted": {},
        "fails": {"review": {"request": "error"}},
    },
    "viewer": {
        "watches": {},
        "closes-early": both_full_screen({"viewer": "close"}),
    },
    "loads": {
        "quick": {},
        "slow": both_full_screen({"loadDelay": 8}),
    },
    "memory": {
        "4GB": {},
        "2GB": {"device": {"memoryMB": 2048}},  # the mediation SDK is off on such a device
        "1GB": {"device": {"memoryMB": 1024}},  # and the secondary network too
    },
    "banners": {
        "fill": {},
        "none": {"mediation": {"banner": {"fill": False}, "mrec": {"fill": False}}},
    },
}


def merge(into, part):
    for key, value in part.items():
        if isinstance(value, dict) and isinstance(into.get(key), dict):
            merge(into[key], value)
        else:
            into[key] = json.loads(json.dumps(value))
    return into


def sim_of(combination):
    sim = {}
    for factor, level in combination.items():
        merge(sim, FACTORS[factor][level])
    return sim


def name_of(combination):
    return ".".join(f"{factor}-{combination[factor]}" for factor in FACTORS)


def combination_of(name):
    """The factor levels a file name gives; None when it names an unknown factor or level."""
    combination = {}
    for part in name.split("."):
        factor, _, level = part.partition("-")
        if factor not in FACTORS or level not in FACTORS[factor]:
            return None
        combination[factor] = level
    return combination if set(combination) == set(FACTORS) else None


def pairs_of(combination):
    items = sorted(combination.items())
    return set(itertools.combinations(items, 2))


def all_pairs():
    pairs = set()
    for (f1, levels1), (f2, levels2) in itertools.combinations(sorted(FACTORS.items()), 2):
        pairs |= {((f1, a), (f2, b)) for a in levels1 for b in levels2}
    return pairs


def pairwise_set(tries=8):
    """Greedy: each next combination covers the most pairs not yet covered, ties drawn at random;
    the smallest set of `tries` such draws (a fixed seed, so --write always writes the same)."""
    factors = list(FACTORS)
    candidates = [dict(zip(factors, levels)) for levels in itertools.product(*(FACTORS[f] for f in factors))]
    pairs = [frozenset(pairs_of(c)) for c in candidates]
    draw = random.Random(0)
    best_set = None
    for _ in range(tries):
        uncovered = all_pairs()
        chosen = []
        while uncovered:
            gains = [len(p & uncovered) for p in pairs]
            most = max(gains)
            pick = draw.choice([i for i, gain in enumerate(gains) if gain == most])
            chosen.append(candidates[pick])
            uncovered -= pairs[pick]
        if best_set is None or len(chosen) < len(best_set):
            best_set = chosen
    return best_set


def sim_text(sim):
    """One section a line."""
    lines = [f"  {json.dumps(key)}: {json.dumps(value)}" for key, value in sim.items()]
    return "{\n" + ",\n".join(lines) + "\n}\n" if lines else "{}\n"


def matrix_files():
    return sorted(MATRIX.glob("*.json"))


def check():
    problems = []
    covered = set()
    for path in matrix_files():
        combination = combination_of(path.stem)
        if combination is None:
            problems.append(f"{path.name}: the name is not a combination of the factors")
            continue
        if json.loads(path.read_text()) != sim_of(combination):
            problems.append(f"{path.name}: the file is not what its name says (tools/sdk_matrix.py --write)")
        covered |= pairs_of(combination)
    for (f1, a), (f2, b) in sorted(all_pairs() - covered):
        problems.append(f"no file plays {f1} {a} with {f2} {b}")
    for p in problems:
        print(p)
    return 1 if problems else 0


def write():
    for path in matrix_files():
        path.unlink()
    for combination in pairwise_set():
        (MATRIX / f"{name_of(combination)}.json").write_text(sim_text(sim_of(combination)))
    print(f"wrote {len(matrix_files())} sim files to {MATRIX}")
    return 0


DEFAULT_GAP = 20.0


def gap_of(sim):
    """The least gap the run may keep: the remote "adtimer" (its low 32 bits) replaces the built-in
    20 s once the configuration is activated, so the smaller of the two holds for the whole run."""
    remote = sim.get("remoteConfig", {})
    served = remote.get("values", {}).get("adtimer")
    if remote.get("dependency", "available") != "available" or remote.get("fetch", "success") != "success":
        return DEFAULT_GAP
    try:
        low = int(served) & 0xFFFFFFFF
    except (TypeError, ValueError):
        return DEFAULT_GAP
    return min(DEFAULT_GAP, float(low - (1 << 32) if low >= 1 << 31 else low))


def seed_of(name):
    # Each file its own seed, the same on every run, unchanged by the files beside it.
    return zlib.crc32(name.encode()) % 100000


def play(binary, sim, levels, start, out):
    """Runs one sim file; returns (row of the table, violations)."""
    name = sim.stem
    trace = out / f"{name}.trace.jsonl"
    data = out / f"{name}.data"
    shutil.rmtree(data, ignore_errors=True)  # a fresh install each time: the checker counts coins from it
    # Each level may take a few minutes of game clock at most; the run stops at the last one's end.
    # From the first scene, as a first launch: consent, splash, then the levels.
    command = ["nice", "-n", "10", str(binary), "run", "--autopilot-choices", "random",
               "--seed", str(seed_of(name)), "--sim", str(sim), "--data-dir", str(data), "--trace", str(trace),
               "--quit-after-levels", str(levels), "--seconds", str(levels * 300 + 60)]
    if start:
        command += ["--set", f"Level={start}"]
    done = subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    if done.returncode != 0:
        return (name, "-", "-", "-", "run failed"), [f"exit status {done.returncode}: {done.stderr.strip()}"]
    log = data / "analytics.jsonl"
    arguments = [str(trace), "--gap", str(gap_of(json.loads(sim.read_text())))]
    options = trace_invariants.parse_options(arguments + (["--analytics", str(log)] if log.exists() else []))
    records = trace_invariants.read_trace(trace)
    found = [f"{invariant}: {v}" for invariant, v in trace_invariants.check(records, options)]
    ended = max(0, sum(1 for r in records if r["type"] == "level") - 1)
    granted = sum(1 for r in records if trace_invariants.grant_of(r))
    shown = sum(1 for r in records if trace_invariants.is_interstitial_show(r))
    return (name, ended, granted, shown, len(found)), found


def run(binary, sims, levels, start, jobs, out):
    out.mkdir(parents=True, exist_ok=True)
    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        results = list(pool.map(lambda sim: play(binary, sim, levels, start, out), sims))
    width = max(len(row[0]) for row, _ in results)
    print(f"{'sim':<{width}}  levels  rewards  interstitials  violations")
    failed = False
    for (name, ended, granted, shown, violations), found in results:
        print(f"{name:<{width}}  {ended:>6}  {granted:>7}  {shown:>13}  {violations:>10}")
        for line in found:
            print(f"    {line}")
        failed = failed or bool(found) or ended != levels
        if ended != levels and not found:
            print(f"    played {ended} of {levels} levels")
    total = sum(row[1] for row, _ in results if isinstance(row[1], int))
    print(f"{len(results)} combinations, {total} levels played; traces in {out}")
    return 1 if failed else 0


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("binary", nargs="?")
    parser.add_argument("--levels", type=int)
    parser.add_argument("--only", nargs="+", default=[], help="names of sim files (without .json) to play")
    parser.add_argument("--start-level", type=int, default=0, help="the stored Level to start from (default 0)")
    parser.add_argument("--jobs", type=int, default=3)
    parser.add_argument("--out", help="where the traces go (default: a new temporary folder)")
    parser.add_argument("--long", action="store_true")
    parser.add_argument("--check", action="store_true")
    parser.add_argument("--write", action="store_true")
    options = parser.parse_args(argv)
    if options.check:
        return check()
    if options.write:
        return write()
    if not options.binary:
        parser.error("the game's binary is needed to play")
    if options.long:
        sims, levels = [LONG], options.levels or 200
    else:
        sims = [MATRIX / f"{name}.json" for name in options.only] if options.only else matrix_files()
        levels = options.levels or 30
    for sim in sims:
        if not sim.exists():
            parser.error(f"no sim file {sim}")
    out = pathlib.Path(options.out) if options.out else pathlib.Path(tempfile.mkdtemp(prefix="sinkhole-matrix-"))
    return run(pathlib.Path(options.binary).resolve(), sims, levels, options.start_level, options.jobs, out)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
