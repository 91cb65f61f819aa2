#!/usr/bin/env python3
"""Checks that every #include keeps the layers: the engine sees only the engine, the SDK
stand-ins the engine and themselves, the game those and itself, the app everything;
tests and benchmarks see what the layer they test sees (tests/engine the engine only).
Platform headers (SDL, OpenGL, Bullet, SQLite) appear only in the engine's .cpp files,
its detail/ folders and the engine's own tests; detail/ headers only inside the engine.

    tools/check_layers.py [ROOT]    one line per broken include; exit 1 when there is any
"""
import pathlib
import re
import sys

ROOT = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent)
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)
# What each layer may include, by the first folder of the included path.
SEES = {"engine": {"engine"}, "sdk": {"engine", "sdk"}, "game": {"engine", "sdk", "game"},
        "app": {"engine", "sdk", "game", "app"}}
LAYERS = set(SEES)
PLATFORM = re.compile(r"^(SDL[^/]*\.h|SDL2/|GL/|epoxy/|sqlite3\.h|bt[A-Z]\w*\.h|Bullet\w*/|LinearMath/|"
                      r"BulletCollision/|BulletDynamics/)")


def layer_of(relative):
    """The layer whose rules a source file follows: its folder under src/, tests/ or bench/."""
    parts = relative.parts
    if parts[0] == "src":
        return parts[1] if len(parts) > 2 and parts[1] in LAYERS else "app"  # src/main.cpp is the app's
    if parts[0] == "tests" and len(parts) > 2 and parts[1] in LAYERS:
        return parts[1]
    return "app"  # whole-game tests and benchmarks may use every layer


def problems_of(path):
    relative = path.relative_to(ROOT)
    layer = layer_of(relative)
    in_engine = relative.parts[0] in ("src", "tests") and len(relative.parts) > 2 and relative.parts[1] == "engine"
    platform_allowed = in_engine and (path.suffix == ".cpp" or "detail" in relative.parts)
    text = path.read_text(errors="replace")
    for match in INCLUDE.finditer(text):
        quoted, name = match.group(1) == '"', match.group(2)
        line = text[: match.start()].count("\n") + 1
        where = f"{relative}:{line}: {match.group(0).strip()}"
        head = name.split("/")[0]
        if quoted and head in LAYERS and head not in SEES[layer]:
            yield f"{where}: the {layer} layer cannot see {head}/"
        if "/detail/" in name and head == "engine" and not in_engine:
            yield f"{where}: an engine detail header outside the engine"
        if PLATFORM.match(name) and not platform_allowed:
            yield f"{where}: a platform header outside the engine's .cpp and detail/ files"


def main():
    problems = []
    for folder in ("src", "tests", "bench"):
        for path in sorted((ROOT / folder).rglob("*")):
            if path.suffix in (".h", ".hpp", ".cpp", ".cc"):
                problems.extend(problems_of(path))
    for p in problems:
        print(p)
    if problems:
        sys.exit(1)
    print("layers: every include keeps them")


if __name__ == "__main__":
    main()
