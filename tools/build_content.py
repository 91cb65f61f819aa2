#!/usr/bin/env python3
"""Assembles the game's content folder in the build tree: the hand-made files of
content/ and what the generators make from their tables (levels, prefabs, theme
materials, interface screens). The build runs it whenever any of them changes;
a generator error fails the build.

    tools/build_content.py SOURCE_CONTENT BUILD_CONTENT STAMP
"""
import pathlib
import shutil
import subprocess
import sys

TOOLS = pathlib.Path(__file__).resolve().parent
GENERATORS = ["generate_content.py", "generate_ui.py"]


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    source, out, stamp = (pathlib.Path(a) for a in sys.argv[1:])
    # Made afresh, so a file that left content/ or a generator leaves the build too.
    shutil.rmtree(out, ignore_errors=True)
    shutil.copytree(source, out)
    for generator in GENERATORS:
        done = subprocess.run([sys.executable, str(TOOLS / generator), "--out", str(out)])
        if done.returncode != 0:
            sys.exit(f"build_content: {generator} failed (status {done.returncode})")
    stamp.write_text("")


if __name__ == "__main__":
    main()
