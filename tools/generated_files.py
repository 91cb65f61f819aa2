"""Writes generated files (shared by the generators)."""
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
        # A prefab instance (a placed prop) is one line, whatever its length.
        if len(one_line) + indent * depth <= 100 or (isinstance(value, dict) and "prefab" in value and "set" not in value):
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


def output_dir():
    """The folder given with --out: the build tree's content folder, where the build runs us."""
    args = sys.argv[1:]
    if len(args) != 2 or args[0] != "--out":
        sys.exit(f"usage: {pathlib.Path(sys.argv[0]).name} --out BUILD/content")
    return pathlib.Path(args[1])


def write_outputs(outputs):
    """outputs: {path: text}. Files whose text is unchanged are left alone, so their times stay."""
    for path, text in outputs.items():
        if path.exists() and path.read_text() == text:
            continue
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(text)
