#!/usr/bin/env python3
"""Draws the app icon (a hole with eyes on a grass tile) as a PNG, stdlib only.

    tools/make_icon.py OUT.png [SIZE]
"""
import math
import struct
import sys
import zlib


def blend(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(4))


def coverage(d, edge=1.2):
    """Anti-aliased inside-ness of a signed distance (negative inside)."""
    return max(0.0, min(1.0, 0.5 - d / edge))


def pixel(x, y, n):
    s = n / 256.0
    px, py = x / s, y / s
    color = (0, 0, 0, 0)
    # Rounded-square tile with a vertical grass gradient.
    r, half = 48, 120
    qx, qy = abs(px - 128) - (half - r), abs(py - 128) - (half - r)
    d_tile = math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - r
    grass = blend((0.49, 0.83, 0.40, 1), (0.36, 0.70, 0.33, 1), py / 256)
    color = blend(color, grass, coverage(d_tile))
    # White rim, then the dark pit.
    cx, cy = 128, 150
    ex = math.hypot((px - cx) / 1.0, (py - cy) / 0.62)
    color = blend(color, (1, 1, 1, 1), coverage(ex - 78))
    pit = blend((0.05, 0.05, 0.12, 1), (0.18, 0.16, 0.30, 1), max(0.0, (py - cy + 40) / 90))
    color = blend(color, pit, coverage(ex - 66))
    # Two eyes looking up.
    for ox in (-26, 26):
        color = blend(color, (1, 1, 1, 1), coverage(math.hypot(px - (cx + ox), py - 78) - 17))
        color = blend(color, (0.08, 0.08, 0.14, 1), coverage(math.hypot(px - (cx + ox + 3), py - 72) - 8))
    return color


def write_png(path, n):
    rows = []
    for y in range(n):
        row = bytearray([0])
        for x in range(n):
            row += bytes(int(round(max(0, min(1, c)) * 255)) for c in pixel(x + 0.5, y + 0.5, n))
        rows.append(bytes(row))
    raw = zlib.compress(b"".join(rows), 9)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", n, n, 8, 6, 0, 0, 0)))
        f.write(chunk(b"IDAT", raw))
        f.write(chunk(b"IEND", b""))


if __name__ == "__main__":
    write_png(sys.argv[1], int(sys.argv[2]) if len(sys.argv) > 2 else 256)
