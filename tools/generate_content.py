#!/usr/bin/env python3
"""Generates the level templates and theme materials under content/ from the
design table tools/levels.csv and the palette below.

    tools/generate_content.py           write the files
    tools/generate_content.py --check   exit 1 if any committed file differs
"""
import csv
import json
import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
CONTENT = ROOT / "content"
TABLE = ROOT / "tools" / "levels.csv"

# One ground and one boundary colour per theme band (levels 1-15, 16-30, 31-45, 46-60).
THEMES = [
    {"ground": [0.55, 0.80, 0.42, 1.0], "boundary": [0.93, 0.62, 0.33, 1.0]},  # park
    {"ground": [0.62, 0.66, 0.74, 1.0], "boundary": [0.96, 0.82, 0.30, 1.0]},  # city
    {"ground": [0.93, 0.82, 0.58, 1.0], "boundary": [0.45, 0.70, 0.86, 1.0]},  # beach
    {"ground": [0.86, 0.92, 0.97, 1.0], "boundary": [0.58, 0.45, 0.80, 1.0]},  # snow
]


def read_table():
    rows = []
    with TABLE.open() as f:
        lines = [line for line in f if line.strip() and not line.startswith("#")]
    for row in csv.reader(lines):
        level, hole, magnet, freeze, onboarding = (int(v) for v in row)
        rows.append({"level": level, "hole": hole == 1, "magnet": magnet == 1, "freeze": freeze == 1,
                     "onboarding": onboarding})
    numbers = [r["level"] for r in rows]
    if numbers != list(range(1, 61)):
        sys.exit(f"{TABLE}: expected one row for each level 1 to 60 in order")
    return rows


def level_template(row):
    definition = {
        "type": "LevelDefinition",
        "useHolePowerUp": row["hole"],
        "useMagnetPowerUp": row["magnet"],
        "useFreezePowerUp": row["freeze"],
        "isOnBoardingLevel": row["onboarding"] >= 0,
        "onBoardingId": max(row["onboarding"], 0),
    }
    return {"objects": [{"name": f"Level_{row['level']}", "components": [definition], "children": []}]}


def outputs():
    files = {}
    for row in read_table():
        files[CONTENT / "Levels" / f"Level_{row['level']}.json"] = level_template(row)
    for band, theme in enumerate(THEMES):
        files[CONTENT / "Materials" / f"Ground_{band}.json"] = {"color": theme["ground"]}
        files[CONTENT / "Materials" / f"Boundary_{band}.json"] = {"color": theme["boundary"]}
    return {path: json.dumps(data, indent=2) + "\n" for path, data in files.items()}


def main():
    check = "--check" in sys.argv[1:]
    stale = []
    for path, text in outputs().items():
        if check:
            if not path.exists() or path.read_text() != text:
                stale.append(path.relative_to(ROOT))
        else:
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(text)
    if stale:
        print("generated content is out of date; run tools/generate_content.py:")
        for p in stale:
            print(f"  {p}")
        sys.exit(1)


if __name__ == "__main__":
    main()
