"""Writes generated files, or with --check reports the ones that differ (shared by the generators)."""
import pathlib
import sys


def write_or_check(outputs, root: pathlib.Path, generator: str):
    """outputs: {path: text}. With --check on the command line, exit 1 listing stale files."""
    check = "--check" in sys.argv[1:]
    stale = []
    for path, text in outputs.items():
        if check:
            if not path.exists() or path.read_text() != text:
                stale.append(path.relative_to(root))
        else:
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(text)
    if stale:
        print(f"generated files are out of date; run {generator}:")
        for p in stale:
            print(f"  {p}")
        sys.exit(1)
