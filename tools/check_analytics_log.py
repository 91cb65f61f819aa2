#!/usr/bin/env python3
"""Checks DIR/analytics.jsonl against the trace of the same run.

  check_analytics_log.py BINARY [--seconds S] [--kills N]

1. `run --autopilot` with ads on for S seconds of game clock (default 60): every line
   of the file must parse, and the file must hold exactly the trace's analytics-side
   records (analytics, attribution, revenue and event analytics), in the same order.
2. N times (default 1): the same run killed with SIGKILL at a moment that moves from
   kill to kill: what the file holds must still parse line by line and agree with the
   trace, but for the one record that may have been in flight when the game died.
Exit status 0 when every check holds, 1 otherwise (one line per problem).
"""
import argparse
import json
import os
import signal
import subprocess
import sys
import tempfile
import time

ANALYTICS_SIDE = {"analytics", "attribution", "revenue", "events"}


def analytics_side(records):
    return [r for r in records if r.get("type") in ("event", "sdk") and r.get("sdk") in ANALYTICS_SIDE]


def read_trace(path, killed):
    records = []
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    for i, line in enumerate(lines):
        if not line:
            continue
        try:
            records.append(json.loads(line))
        except json.JSONDecodeError:
            if killed and i == len(lines) - 1:
                break  # the trace's last line may be cut by the kill; the trace is not what is checked
            raise
    return records


def read_file(path, problems):
    """The file's records; every line must be whole and parse."""
    if not os.path.exists(path):
        return []
    with open(path, "rb") as f:
        data = f.read()
    if data and not data.endswith(b"\n"):
        problems.append(f"{path}: the last line is not whole")
    records = []
    for number, line in enumerate(data.split(b"\n")[:-1] if data else [], 1):
        try:
            records.append(json.loads(line))
        except (json.JSONDecodeError, UnicodeDecodeError) as e:
            problems.append(f"{path}:{number}: does not parse ({e})")
    return records


def command(binary, data_dir, trace, seconds):
    return [binary, "run", "--scene", "GamePlay", "--autopilot", "--seconds", str(seconds),
            "--data-dir", data_dir, "--trace", trace]


def compare(file_records, trace_records, slack, where, problems):
    n = min(len(file_records), len(trace_records))
    for i in range(n):
        if file_records[i] != trace_records[i]:
            problems.append(f"{where}: record {i + 1} differs: file {json.dumps(file_records[i])} "
                            f"trace {json.dumps(trace_records[i])}")
            return
    if abs(len(file_records) - len(trace_records)) > slack:
        problems.append(f"{where}: the file holds {len(file_records)} records, the trace {len(trace_records)}")


def full_run(binary, work, seconds, problems):
    data_dir, trace = os.path.join(work, "full"), os.path.join(work, "full.jsonl")
    result = subprocess.run(command(binary, data_dir, trace, seconds), stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL, env=dict(os.environ, SDL_AUDIODRIVER="dummy"))
    if result.returncode != 0:
        problems.append(f"the {seconds} s run ended with status {result.returncode}")
        return 0.0
    file_records = read_file(os.path.join(data_dir, "analytics.jsonl"), problems)
    compare(file_records, analytics_side(read_trace(trace, False)), 0, f"{seconds} s run", problems)
    for needed in ("ad_impression", "attribution", "ad_revenue", "progression"):
        if not any(needed in (r.get("name"), r.get("sdk"), r.get("kind")) for r in file_records):
            problems.append(f"{seconds} s run: no {needed} record: the run did not exercise the reports")
    print(f"{seconds} s run: {len(file_records)} analytics records, the file and the trace agree")
    return file_records[-1]["t"] if file_records else 0.0


def killed_run(binary, work, index, wait, problems):
    data_dir, trace = os.path.join(work, f"kill{index}"), os.path.join(work, f"kill{index}.jsonl")
    process = subprocess.Popen(command(binary, data_dir, trace, 100000), stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL, env=dict(os.environ, SDL_AUDIODRIVER="dummy"))
    time.sleep(wait)
    process.send_signal(signal.SIGKILL)
    process.wait()
    file_records = read_file(os.path.join(data_dir, "analytics.jsonl"), problems)
    compare(file_records, analytics_side(read_trace(trace, True)), 1, f"kill {index}", problems)
    print(f"kill {index} after {wait:.2f} s: {len(file_records)} whole records")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("binary")
    parser.add_argument("--seconds", type=float, default=60.0)
    parser.add_argument("--kills", type=int, default=1)
    args = parser.parse_args()
    problems = []
    with tempfile.TemporaryDirectory(prefix="sinkhole-analytics-") as work:
        started = time.monotonic()
        full_run(args.binary, work, args.seconds, problems)
        wall = time.monotonic() - started
        for k in range(args.kills):
            # Kill moments spread over the first run's wall time, so the game dies at different records.
            killed_run(args.binary, work, k + 1, max(0.3, wall * (k + 1) / (args.kills + 1)), problems)
    for p in problems:
        print(p, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
