#!/usr/bin/env python3
"""Plays the scripted level-1 run of tests/golden and compares its trace with the committed one.

  tools/golden_trace.py BINARY            compare record by record (every field)
  tools/golden_trace.py BINARY --loose    compare record types and their order, leaving out
                                          t, frame and the swallow records (count and the sound
                                          and haptic pulses that come with each), for builds whose
                                          floating point may differ (Release, sanitizers, the browser)
  tools/golden_trace.py BINARY --refresh  write the committed trace again from this run

A change that alters the trace refreshes it (with a RelWithDebInfo GCC build) and says why in its commit.
"""
import json
import pathlib
import subprocess
import sys
import tempfile

HERE = pathlib.Path(__file__).resolve().parent.parent / "tests" / "golden"
SCENARIO = HERE / "Level1Run.scenario.json"
GOLDEN = HERE / "Level1Run.trace.jsonl"
# The run: the first level from a fresh data folder, a fixed seed, 20 s of game clock.
ARGS = ["run", "--scene", "GamePlay", "--seconds", "20", "--seed", "7", "--window", "540x960"]
SWALLOW_RECORDS = {"count", "sound", "haptic"}


def play(binary):
    with tempfile.TemporaryDirectory(prefix="sinkhole-golden-") as work:
        trace = pathlib.Path(work) / "trace.jsonl"
        command = [binary, *ARGS, "--script", str(SCENARIO), "--data-dir", str(pathlib.Path(work) / "data"),
                   "--trace", str(trace)]
        done = subprocess.run(command, capture_output=True, text=True)
        if done.returncode != 0:
            sys.exit(f"golden trace: the run failed with status {done.returncode}: {done.stderr.strip()}")
        return trace.read_text()


def loose(records):
    return [r["type"] for r in records if r["type"] not in SWALLOW_RECORDS]


def first_difference(expected, actual):
    for i, (e, a) in enumerate(zip(expected, actual)):
        if e != a:
            return i, e, a
    if len(expected) != len(actual):
        i = min(len(expected), len(actual))
        return i, expected[i] if i < len(expected) else "(none)", actual[i] if i < len(actual) else "(none)"
    return None


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    binary, flags = sys.argv[1], set(sys.argv[2:])
    text = play(binary)
    if "--refresh" in flags:
        GOLDEN.write_text(text)
        print(f"wrote {GOLDEN} ({text.count(chr(10))} records)")
        return
    expected = [json.loads(line) for line in GOLDEN.read_text().splitlines()]
    actual = [json.loads(line) for line in text.splitlines()]
    if "--loose" in flags:
        expected, actual = loose(expected), loose(actual)
    difference = first_difference(expected, actual)
    if difference:
        i, e, a = difference
        print(f"golden trace: record {i} differs (of {len(expected)} expected, {len(actual)} played)")
        print(f"  expected: {json.dumps(e)}")
        print(f"  played:   {json.dumps(a)}")
        print("if the change is meant, refresh it: tools/golden_trace.py build/sinkhole --refresh")
        sys.exit(1)
    print(f"golden trace: {len(expected)} records match")


if __name__ == "__main__":
    main()
