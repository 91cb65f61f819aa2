"""Writes generated files, or with --check reports the ones that differ (shared by the generators)."""
import json
import pathlib
import sys


def json_text(data, indent=2):
    """JSON as the generators write it: indented, with whatever fits on one short
    line (positions, colours, references, small components) kept on it, so big
    templates stay readable and small."""
    def dump(value, depth):
        pad = " " * (indent * (depth + 1))
        one_line = json.dumps(value, separators=(", ", ": "), ensure_ascii=False)
        if len(one_line) + indent * depth <= 100:
            return one_line
        if isinstance(value, dict) and value:
            items = [f"{pad}{json.dumps(k, ensure_ascii=False)}: {dump(v, depth + 1)}" for k, v in value.items()]
            return "{\n" + ",\n".join(items) + "\n" + " " * (indent * depth) + "}"
        if isinstance(value, list) and value:
            if all(not isinstance(v, (dict, list)) for v in value):
                return "[" + ", ".join(json.dumps(v, ensure_ascii=False) for v in value) + "]"
            return "[\n" + ",\n".join(pad + dump(v, depth + 1) for v in value) + "\n" + " " * (indent * depth) + "]"
        return json.dumps(value, ensure_ascii=False)
    return dump(data, 0) + "\n"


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
