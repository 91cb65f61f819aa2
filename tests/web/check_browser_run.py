#!/usr/bin/env python3
"""Checks of the browser test (tests/web/browser_test.sh), one per command:

  limit FILE...       level 1's autopilot time limit from the first AutoplayLimits.json given
                      that exists (60 s when none does)
  picture PAGE PNG    writes the picture the page printed for its ?screenshot= to PNG
  size PNG            the picture's WIDTHxHEIGHT
  trace PAGE          the JSON lines the game printed into a page saved with --dump-dom
  win PAGE LIMIT      level 1 was won by the autopilot within LIMIT seconds of game clock,
                      and every shader compiled (WebGL2's GLSL ES is stricter than desktop GLSL)
  stored PAGE         the stored Level the page's run ended with
  kept PAGE LEVEL     the stored Level read at start is LEVEL (the level loaded is LEVEL + 1)
  hole WEB.png DESKTOP.png
                      the hole is dark in the browser's picture where the desktop build
                      draws it for the same frame, and the ground around it is bright
"""
import base64
import html
import json
import math
import os
import re
import struct
import sys
import zlib


def output(page):
    text = open(page, encoding="utf-8").read()
    m = re.search(r'<pre id="output"[^>]*>(.*?)</pre>', text, re.S)
    if not m:
        sys.exit(f"{page}: no game output in the page (did it load?)")
    return html.unescape(m.group(1))


def records(page):
    text = output(page)
    out = []
    for line in text.splitlines():
        try:
            r = json.loads(line)
        except ValueError:
            continue  # the page's own lines
        if isinstance(r, dict) and "type" in r:
            out.append(r)
    if not out:
        sys.exit(f"{page}: no trace records; the game printed:\n{text[-2000:]}")
    return out


def ended(recs, page):
    end = [r for r in recs if r["type"] == "end"]
    if not end:
        sys.exit(f"{page}: the run never reached its end record (last: {recs[-1]})")
    return end[0]


def read_png(path):
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit(f"{path}: not a PNG")
    pos, idat, width = 8, b"", 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or colour not in (2, 6) or interlace:
                sys.exit(f"{path}: only 8-bit RGB(A) non-interlaced pictures are read")
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, prev = [], bytearray(stride)
    for y in range(height):
        f, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = prev[i]
            c = prev[i - channels] if i >= channels else 0
            if f == 1:
                line[i] = (line[i] + a) & 255
            elif f == 2:
                line[i] = (line[i] + b) & 255
            elif f == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        prev = line
    return width, height, channels, rows


class Picture:
    def __init__(self, path):
        self.width, self.height, self.channels, self.rows = read_png(path)

    def dark(self, x, y):
        if not (0 <= x < self.width and 0 <= y < self.height):
            return False
        p = self.rows[y][x * self.channels:x * self.channels + 3]
        return (0.2126 * p[0] + 0.7152 * p[1] + 0.0722 * p[2]) / 255 < 0.25

    def dark_around(self, x, y, radius):
        """Of nine points, the centre and eight on a circle of `radius`, how many are dark."""
        points = [(x, y)] + [(x + int(radius * math.cos(a)), y + int(radius * math.sin(a)))
                             for a in (i * math.pi / 4 for i in range(8))]
        return sum(self.dark(px, py) for px, py in points)

    def largest_dark_patch(self):
        """The points of the largest connected dark region, on a 2-pixel grid."""
        seen, best = set(), []
        for y in range(0, self.height, 2):
            for x in range(0, self.width, 2):
                if (x, y) in seen or not self.dark(x, y):
                    continue
                patch, todo = [], [(x, y)]
                seen.add((x, y))
                while todo:
                    px, py = todo.pop()
                    patch.append((px, py))
                    for q in ((px + 2, py), (px - 2, py), (px, py + 2), (px, py - 2)):
                        if q not in seen and self.dark(*q):
                            seen.add(q)
                            todo.append(q)
                if len(patch) > len(best):
                    best = patch
        return best


def main(argv):
    command = argv[1] if len(argv) > 1 else ""
    if command == "limit" and len(argv) >= 3:
        found = [f for f in argv[2:] if os.path.exists(f)]
        print(json.load(open(found[0]))["seconds"][0] if found else 60)
    elif command == "picture" and len(argv) == 4:
        m = re.search(r"^screenshot \S+ ([A-Za-z0-9+/=]+)$", output(argv[2]), re.M)
        if not m:
            sys.exit(f"{argv[2]}: the page printed no picture; its output ends:\n{output(argv[2])[-2000:]}")
        open(argv[3], "wb").write(base64.b64decode(m.group(1)))
    elif command == "size" and len(argv) == 3:
        width, height, _, _ = read_png(argv[2])
        print(f"{width}x{height}")
    elif command == "trace" and len(argv) == 3:
        for r in records(argv[2]):
            print(json.dumps(r))
    elif command == "win" and len(argv) == 4:
        recs = records(argv[2])
        ended(recs, argv[2])
        shader_errors = [r["text"] for r in recs if r["type"] == "log" and "shader" in r["text"]]
        if shader_errors:
            sys.exit(f"{argv[2]}: a shader does not compile in the browser: {shader_errors[0]}")
        outcome = [r for r in recs if r["type"] == "outcome"]
        if not outcome or outcome[0]["result"] != "win" or outcome[0].get("display") != 1:
            sys.exit(f"{argv[2]}: level 1 was not won: {outcome[:1]}")
        if outcome[0]["t"] > float(argv[3]):
            sys.exit(f"{argv[2]}: won at {outcome[0]['t']} s, after the limit of {argv[3]} s")
        print(f"won level 1 at {outcome[0]['t']} s of game clock (limit {argv[3]} s)")
    elif command == "stored" and len(argv) == 3:
        print(ended(records(argv[2]), argv[2])["prefs"].get("Level"))
    elif command == "kept" and len(argv) == 4:
        recs = records(argv[2])
        stored = ended(recs, argv[2])["prefs"].get("Level")
        levels = [r for r in recs if r["type"] == "level"]
        want = int(argv[3])
        if stored != want or not levels or levels[0]["display"] != want + 1:
            sys.exit(f"{argv[2]}: expected the stored Level {want} and level {want + 1} loaded; "
                     f"found Level {stored}, loaded {levels[:1]}")
        print(f"after the reload the stored Level is {stored} and level {want + 1} loads")
    elif command == "hole" and len(argv) == 4:
        web, desktop = Picture(argv[2]), Picture(argv[3])
        if (web.width, web.height) != (desktop.width, desktop.height):
            sys.exit(f"the pictures differ in size: {web.width}x{web.height} and {desktop.width}x{desktop.height}")
        # The opening (with the face drawn over it) is the desktop picture's largest dark patch.
        pit = desktop.largest_dark_patch()
        xs, ys = [p[0] for p in pit], [p[1] for p in pit]
        x, y, radius = (min(xs) + max(xs)) // 2, (min(ys) + max(ys)) // 2, (max(xs) - min(xs)) // 2
        if radius < 10:
            sys.exit(f"{argv[3]}: no opening tens of pixels across (largest dark patch: {radius * 2} px)")
        dark = sum(web.dark(px, py) for px, py in pit) / len(pit)
        ring = [(px, py) for py in range(y - 3 * radius, y + 3 * radius, 2) for px in range(x - 3 * radius, x + 3 * radius, 2)
                if 2 * radius <= math.hypot(px - x, py - y) < 3 * radius and not desktop.dark(px, py)]
        bright = sum(not web.dark(px, py) for px, py in ring) / max(len(ring), 1)
        if dark < 0.9 or bright < 0.9:
            sys.exit(f"{argv[2]}: at the hole ({x},{y}, {radius * 2} px across) {dark:.0%} of its points are dark "
                     f"(want 90 %), {bright:.0%} of the bright ground around it is bright (want 90 %)")
        print(f"the hole at ({x},{y}), {radius * 2} px across, is dark in the browser's picture ({dark:.0%} of it), "
              f"the ground around it bright ({bright:.0%})")
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main(sys.argv)
