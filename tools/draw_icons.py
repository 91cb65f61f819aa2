#!/usr/bin/env python3
"""Draws the interface's icons as PNGs from vector shapes, stdlib only (run at
build time, like the sounds).

    tools/draw_icons.py OUT_DIR [STAMP]

Every shape is a signed distance field (negative inside), so edges come out
anti-aliased at any size; shapes are painted in order, each over the last.
The content names a picture here as "Icons/<Name>" (see the engine's sprite
loader). Colours are straight RGBA in 0..1.
"""
import math
import pathlib
import struct
import sys
import zlib

import hole_skins

WHITE = (1, 1, 1, 1)
INK = (0.10, 0.12, 0.22, 1)
SHADE = (0.04, 0.07, 0.20, 0.35)
BLUE = (0.22, 0.62, 1.0, 1)
BLUE_DEEP = (0.12, 0.42, 0.85, 1)
GREY = (0.55, 0.58, 0.66, 1)
GREY_DEEP = (0.40, 0.43, 0.52, 1)
RED = (0.96, 0.30, 0.34, 1)
GOLD = (1.0, 0.84, 0.25, 1)
GOLD_DEEP = (0.93, 0.58, 0.10, 1)
GOLD_SHINE = (1.0, 0.95, 0.70, 1)
CUBE_TOP = (0.45, 0.75, 1.0, 1)
CUBE_LEFT = (0.20, 0.55, 0.98, 1)
CUBE_RIGHT = (0.10, 0.36, 0.78, 1)
PURPLE = (0.66, 0.48, 0.98, 1)
PINK = (1.0, 0.50, 0.70, 1)
GREEN = (0.36, 0.86, 0.42, 1)
GREEN_DEEP = (0.20, 0.62, 0.28, 1)
ICE = (0.55, 0.88, 1.0, 1)
SKIN = (1.0, 0.86, 0.72, 1)
SKIN_EDGE = (0.62, 0.40, 0.30, 1)


# ------------------------------------------------------------------ shapes


def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def ellipse(cx, cy, rx, ry):
    # Not exact away from the edge, which is all anti-aliasing needs.
    def d(x, y):
        k = math.hypot((x - cx) / rx, (y - cy) / ry)
        return (k - 1) * min(rx, ry)
    return d


def box(cx, cy, hw, hh, r=0.0):
    def d(x, y):
        qx, qy = abs(x - cx) - (hw - r), abs(y - cy) - (hh - r)
        return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - r
    return d


def capsule(ax, ay, bx, by, r):
    def d(x, y):
        px, py, vx, vy = x - ax, y - ay, bx - ax, by - ay
        h = max(0.0, min(1.0, (px * vx + py * vy) / (vx * vx + vy * vy)))
        return math.hypot(px - vx * h, py - vy * h) - r
    return d


def polygon(points):
    def d(x, y):
        best, inside = float("inf"), False
        n = len(points)
        for i in range(n):
            (ax, ay), (bx, by) = points[i], points[(i + 1) % n]
            vx, vy, px, py = bx - ax, by - ay, x - ax, y - ay
            h = max(0.0, min(1.0, (px * vx + py * vy) / (vx * vx + vy * vy)))
            best = min(best, math.hypot(px - vx * h, py - vy * h))
            if (ay > y) != (by > y) and x < ax + (y - ay) * vx / vy:
                inside = not inside
        return -best if inside else best
    return d


def ring(cx, cy, r, width):
    return lambda x, y: abs(math.hypot(x - cx, y - cy) - r) - width / 2


def arc(cx, cy, r, width, start, end):
    """A ring's part between two angles (degrees, 0 = right, counter-clockwise, y up), round ends."""
    a0, a1 = math.radians(start), math.radians(end)
    ends = [(cx + r * math.cos(a), cy - r * math.sin(a)) for a in (a0, a1)]

    def d(x, y):
        a = math.atan2(-(y - cy), x - cx)
        a = a if a >= a0 else a + 2 * math.pi
        if a0 <= a <= a1:
            return abs(math.hypot(x - cx, y - cy) - r) - width / 2
        return min(math.hypot(x - ex, y - ey) for ex, ey in ends) - width / 2
    return d


def union(*shapes):
    return lambda x, y: min(s(x, y) for s in shapes)


def subtract(a, b):
    return lambda x, y: max(a(x, y), -b(x, y))


def moved(shape, dx, dy):
    return lambda x, y: shape(x - dx, y - dy)


def grown(shape, by):
    return lambda x, y: shape(x, y) - by


# ------------------------------------------------------------------ painting


class Picture:
    """Pixels in straight RGBA; shapes are given in a 100 x 100 design space (or the picture's own aspect)."""

    def __init__(self, width, height, units=100.0):
        self.w, self.h = width, height
        self.scale = width / units
        self.px = [[0.0, 0.0, 0.0, 0.0] for _ in range(width * height)]

    def paint(self, shape, color, softness=1.0):
        """Paints `color` (or a function of the design-space y giving one) where `shape` is inside.
        `softness` widens the anti-aliased edge, in pixels, for soft shadows."""
        s, edge = self.scale, max(1.0, softness)
        for j in range(self.h):
            y = (j + 0.5) / s
            for i in range(self.w):
                x = (i + 0.5) / s
                d = shape(x, y) * s
                if d >= edge / 2:
                    continue
                cover = min(1.0, 0.5 - d / edge)
                c = color(y) if callable(color) else color
                a = c[3] * cover
                if a <= 0:
                    continue
                p = self.px[j * self.w + i]
                out_a = a + p[3] * (1 - a)
                for k in range(3):
                    p[k] = (c[k] * a + p[k] * p[3] * (1 - a)) / out_a
                p[3] = out_a

    def shadowed(self, shape, color, drop=3.0, blur=5.0):
        """The shape over a soft drop shadow below it."""
        self.paint(moved(shape, 0, drop), SHADE, softness=blur * self.scale)
        self.paint(shape, color)

    def png(self):
        rows = []
        for j in range(self.h):
            row = bytearray([0])
            for i in range(self.w):
                row += bytes(int(round(max(0.0, min(1.0, c)) * 255)) for c in self.px[j * self.w + i])
            rows.append(bytes(row))

        def chunk(kind, data):
            return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", self.w, self.h, 8, 6, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) + chunk(b"IEND", b""))


def gradient(top, bottom, y0, y1):
    def color(y):
        t = max(0.0, min(1.0, (y - y0) / (y1 - y0)))
        return tuple(top[k] + (bottom[k] - top[k]) * t for k in range(4))
    return color


# ------------------------------------------------------------------ symbols (white, on a 100 x 100 face)


def speaker():
    return polygon([(22, 40), (36, 40), (54, 24), (54, 76), (36, 60), (22, 60)])


def sound_waves():
    return union(arc(56, 50, 12, 7, -45, 45), arc(56, 50, 24, 7, -45, 45))


def note():
    return union(ellipse(38, 68, 11, 8.5), capsule(47, 68, 47, 26, 3.5),
                 polygon([(44, 24), (70, 32), (70, 44), (47, 38)]))


def buzz():
    phone = subtract(box(50, 50, 13, 22, 5), box(50, 48, 8, 14, 1.5))
    waves = union(capsule(26, 38, 26, 62, 3), capsule(18, 42, 18, 58, 3),
                  capsule(74, 38, 74, 62, 3), capsule(82, 42, 82, 58, 3))
    return union(phone, waves)


def slash():
    return capsule(24, 22, 76, 78, 5)


def toggle_face(symbol, on):
    """A round toggle face: a raised disc with the white symbol; the off face is grey and struck through."""
    pic = Picture(128, 128)
    base, deep = (BLUE, BLUE_DEEP) if on else (GREY, GREY_DEEP)
    pic.paint(circle(50, 52, 44), deep)
    pic.paint(circle(50, 48, 44), gradient(tuple(min(1, c + 0.08) for c in base[:3]) + (1,), base, 8, 92))
    pic.shadowed(symbol, WHITE, drop=2.5, blur=3)
    if not on:
        pic.paint(grown(slash(), 4), base)
        pic.shadowed(slash(), WHITE, drop=2, blur=3)
    return pic


# ------------------------------------------------------------------ pictures


def coin():
    pic = Picture(128, 128)
    pic.paint(circle(50, 54, 42), GOLD_DEEP)
    pic.paint(circle(50, 50, 42), GOLD)
    pic.paint(circle(50, 50, 31), gradient(GOLD_DEEP, (0.98, 0.70, 0.16, 1), 20, 80))
    star = [(50 + (20 if k % 2 == 0 else 8.5) * math.sin(math.pi * k / 5),
             52 - (20 if k % 2 == 0 else 8.5) * math.cos(math.pi * k / 5)) for k in range(10)]
    pic.paint(polygon(star), GOLD)
    pic.paint(arc(50, 50, 36, 4.5, 100, 165), GOLD_SHINE)
    return pic


def cube():
    pic = Picture(128, 128)
    top = [(50, 12), (86, 30), (50, 48), (14, 30)]
    left = [(14, 30), (50, 48), (50, 90), (14, 72)]
    right = [(50, 48), (86, 30), (86, 72), (50, 90)]
    pic.paint(moved(polygon(left + right[1:3]), 0, 3), SHADE, softness=4 * pic.scale)
    pic.paint(grown(polygon(top), 1.2), CUBE_TOP)
    pic.paint(grown(polygon(left), 1.2), CUBE_LEFT)
    pic.paint(grown(polygon(right), 1.2), CUBE_RIGHT)
    pic.paint(polygon([(34, 26), (50, 18), (58, 22), (42, 30)]), (1, 1, 1, 0.55))
    return pic


def lock():
    pic = Picture(128, 128)
    pic.shadowed(arc(50, 42, 17, 9, -10, 190), (0.80, 0.82, 0.88, 1))
    pic.shadowed(box(50, 64, 28, 22, 7), gradient(GOLD, GOLD_DEEP, 42, 86))
    pic.paint(union(circle(50, 60, 6), capsule(50, 60, 50, 74, 3.2)), (0.55, 0.33, 0.06, 1))
    return pic


def skins():
    """A shirt, for the skins shop."""
    pic = Picture(128, 128)
    shirt = polygon([(36, 16), (50, 24), (64, 16), (90, 30), (80, 48), (70, 42), (70, 86), (30, 86), (30, 42),
                     (20, 48), (10, 30)])
    pic.shadowed(shirt, gradient(PINK, PURPLE, 16, 86))
    pic.paint(subtract(ellipse(50, 17, 10, 8), box(50, 8, 12, 9)), (1, 1, 1, 0.9))
    pic.paint(capsule(34, 62, 66, 62, 3), (1, 1, 1, 0.6))
    return pic


def power_bigger():
    pic = Picture(128, 128)
    pic.shadowed(ellipse(50, 58, 34, 22), WHITE)
    pic.paint(ellipse(50, 59, 26, 16), INK)
    arrow = union(capsule(50, 30, 50, 8, 5), polygon([(38, 16), (50, 2), (62, 16)]))
    pic.shadowed(arrow, GOLD)
    return pic


def power_magnet():
    pic = Picture(128, 128)
    body = arc(50, 46, 24, 16, 180, 360)
    arms = union(box(34, 32, 8, 14), box(66, 32, 8, 14))
    pic.shadowed(union(body, arms), RED)
    pic.paint(union(box(34, 16, 8, 6), box(66, 16, 8, 6)), (0.92, 0.93, 0.96, 1))
    return pic


def power_freeze():
    pic = Picture(128, 128)
    arms = []
    for k in range(6):
        a = math.pi * k / 3
        ex, ey = 50 + 36 * math.cos(a), 50 + 36 * math.sin(a)
        arms.append(capsule(50, 50, ex, ey, 4.5))
        for side in (-1, 1):
            bx, by = 50 + 22 * math.cos(a), 50 + 22 * math.sin(a)
            b = a + side * math.pi / 4
            arms.append(capsule(bx, by, bx + 11 * math.cos(b), by + 11 * math.sin(b), 3.5))
    pic.shadowed(union(*arms), ICE)
    return pic


def play_badge():
    """The watch-an-ad mark beside a reward: a white play triangle in a rounded box."""
    pic = Picture(128, 128)
    pic.shadowed(box(50, 50, 40, 30, 10), WHITE)
    pic.paint(polygon([(40, 34), (66, 50), (40, 66)]), GREEN_DEEP)
    return pic


def hand():
    """A pointing hand seen from above the finger, for the drag hint."""
    pic = Picture(128, 160, units=100)
    finger = capsule(44, 18, 44, 70, 9)
    palm = box(54, 92, 24, 26, 14)
    knuckles = union(capsule(58, 64, 58, 76, 8), capsule(70, 68, 70, 80, 7.5), capsule(80, 74, 80, 86, 6.5))
    thumb = capsule(30, 96, 40, 80, 7.5)
    shape = union(finger, palm, knuckles, thumb)
    pic.paint(moved(shape, 3, 4), SHADE, softness=6 * pic.scale)
    pic.paint(grown(shape, 3.5), SKIN_EDGE)
    pic.paint(shape, SKIN)
    pic.paint(ellipse(44, 16, 5, 4), (1, 1, 1, 0.6))
    return pic


def ribbon():
    """The banner across the top of the win card: a green band with folded tails behind it."""
    pic = Picture(640, 200, units=320)
    band_top, band_bottom = 18, 74
    for side in (-1, 1):
        outer = 160 + side * 156
        inner = 160 + side * 112
        tail = polygon([(inner, 40), (outer, 40), (outer - side * 22, 68), (outer, 96), (inner, 96)])
        pic.paint(moved(tail, 0, 4), SHADE, softness=8)
        pic.paint(tail, GREEN_DEEP)
        fold = polygon([(160 + side * 124, band_bottom), (160 + side * 124, 96), (160 + side * 104, band_bottom)])
        pic.paint(fold, (0.12, 0.40, 0.18, 1))
    band = polygon([(36, band_top), (284, band_top), (276, band_bottom), (44, band_bottom)])
    pic.paint(moved(band, 0, 5), SHADE, softness=10)
    pic.paint(band, gradient((0.50, 0.94, 0.52, 1), GREEN, band_top, band_bottom))
    pic.paint(capsule(50, band_top + 5, 270, band_top + 5, 2), (1, 1, 1, 0.35))
    return pic


def hole_face():
    """The splash's mascot: the hole with its white rim and two eyes looking up."""
    pic = Picture(320, 320)
    pic.paint(moved(ellipse(50, 62, 40, 26), 0, 4), SHADE, softness=10)
    pic.paint(ellipse(50, 62, 40, 26), WHITE)
    pic.paint(ellipse(50, 63, 33, 20), gradient((0.30, 0.26, 0.46, 1), (0.05, 0.05, 0.12, 1), 43, 80))
    for ox in (-13, 13):
        pic.paint(moved(circle(50 + ox, 32, 11), 0, 2), SHADE, softness=4)
        pic.paint(circle(50 + ox, 32, 11), WHITE)
        pic.paint(circle(50 + ox + 2, 28, 5.2), INK)
        pic.paint(circle(50 + ox + 3.5, 26.5, 1.6), WHITE)
    return pic


def rgba(rgb, a=1.0):
    return tuple(rgb) + (a,)


def skin_preview(skin):
    """A skin as the shop shows it: the hole with that skin's rim, its marks, eyes and decoration."""
    pic = Picture(192, 192)
    rim, ink = rgba(skin["rim"]), INK
    deep = tuple(c * 0.75 for c in skin["rim"]) + (1,)
    cx, cy, rx, ry = 50, 62, 40, 26
    pic.paint(moved(ellipse(cx, cy, rx, ry), 0, 4), SHADE, softness=8)
    pic.paint(ellipse(cx, cy + 2, rx, ry), deep)
    pic.paint(ellipse(cx, cy, rx, ry), rim)
    if skin["pattern"]:
        kind, colour = skin["pattern"]
        count = {"stripes": 16, "studs": 12, "dots": 20, "leaves": 14}[kind]
        for k in range(count):
            a = 2 * math.pi * (k + 0.5) / count
            x, y = cx + 36.5 * math.cos(a), cy + 23 * math.sin(a)
            if kind == "stripes":
                dx, dy = 4.5 * math.cos(a), 3 * math.sin(a)
                shape = capsule(x - dx, y - dy, x + dx, y + dy, 2.2)
            elif kind == "leaves":
                shape = ellipse(x, y, 3.6, 2)
            else:
                shape = circle(x, y, 3 if kind == "studs" else 2.2)
            pic.paint(shape, rgba(colour))
    pic.paint(ellipse(cx, cy + 1, 33, 20), gradient((0.30, 0.26, 0.46, 1), (0.05, 0.05, 0.12, 1), 43, 80))
    decor = skin["decor"]
    gold, ivory, pink = (1.0, 0.8, 0.2, 1), (0.98, 0.95, 0.85, 1), (1.0, 0.35, 0.6, 1)
    if decor == "crown":
        pic.shadowed(polygon([(36, 18), (36, 4), (43, 12), (50, 2), (57, 12), (64, 4), (64, 18)]), gold, drop=2, blur=3)
        pic.paint(circle(50, 13, 2.6), (0.85, 0.15, 0.3, 1))
    elif decor == "bow":
        pic.shadowed(union(polygon([(50, 12), (36, 4), (36, 20)]), polygon([(50, 12), (64, 4), (64, 20)])), pink,
                     drop=2, blur=3)
        pic.paint(circle(50, 12, 4), pink)
    elif decor == "fin":
        pic.shadowed(polygon([(84, 58), (96, 30), (98, 60)]), (0.55, 0.62, 0.72, 1), drop=2, blur=3)
    elif decor == "horns":
        for side in (-1, 1):
            pic.shadowed(polygon([(50 + side * 20, 24), (50 + side * 32, 22), (50 + side * 36, 2)]), ivory, drop=2, blur=3)
    elif decor == "flower":
        for k in range(5):
            a = 2 * math.pi * k / 5
            pic.paint(circle(22 + 6 * math.cos(a), 76 + 6 * math.sin(a), 4.5), WHITE)
        pic.paint(circle(22, 76, 4), GOLD)
    elif decor == "antenna":
        pic.paint(capsule(50, 20, 50, 8, 1.5), (0.8, 0.8, 0.9, 1))
        pic.shadowed(circle(50, 7, 5), GOLD, drop=1.5, blur=3)
    elif decor == "ears":
        for side in (-1, 1):
            pic.shadowed(polygon([(50 + side * 14, 24), (50 + side * 30, 24), (50 + side * 26, 6)]), rim, drop=2, blur=3)
    for ox in (-13, 13):
        pic.paint(moved(circle(50 + ox, 32, 11), 0, 2), SHADE, softness=4)
        pic.paint(circle(50 + ox, 32, 11), WHITE)
        pic.paint(circle(50 + ox + 2, 33, 5.2), ink)
        pic.paint(circle(50 + ox + 3.5, 31.5, 1.6), WHITE)
        if skin["eyes"] == "shades":
            pic.paint(ellipse(50 + ox, 33, 12, 9), (0.08, 0.08, 0.12, 0.95))
            pic.paint(capsule(50 + ox - 6, 29, 50 + ox - 2, 28, 1.2), (1, 1, 1, 0.5))
        elif skin["eyes"] == "brows":
            pic.paint(capsule(50 + ox - 8, 17 + (3 if ox < 0 else -1), 50 + ox + 8, 17 + (-1 if ox < 0 else 3), 2.2), ink)
        elif skin["eyes"] == "lashes":
            for k in (-1, 0, 1):
                a = math.radians(90 + 35 * k)
                pic.paint(capsule(50 + ox + 10 * math.cos(a), 32 - 10 * math.sin(a),
                                  50 + ox + 15 * math.cos(a), 32 - 15 * math.sin(a), 1.3), ink)
    return pic


def tick():
    """The mark of the chosen skin: a white check on a green disc."""
    pic = Picture(128, 128)
    pic.shadowed(circle(50, 50, 40), GREEN)
    pic.paint(union(capsule(30, 52, 44, 66, 6), capsule(44, 66, 72, 36, 6)), WHITE)
    return pic


def pictures():
    return {
        **{f"SkinPreview_{i}": skin_preview(skin) for i, skin in enumerate(hole_skins.SKINS)},
        "Tick": tick(),
        "Sound": toggle_face(union(speaker(), sound_waves()), True),
        "SoundOff": toggle_face(union(speaker(), sound_waves()), False),
        "Music": toggle_face(note(), True),
        "MusicOff": toggle_face(note(), False),
        "Vibration": toggle_face(buzz(), True),
        "VibrationOff": toggle_face(buzz(), False),
        "Coin": coin(),
        "Cube": cube(),
        "Lock": lock(),
        "Skins": skins(),
        "PowerBigger": power_bigger(),
        "PowerMagnet": power_magnet(),
        "PowerFreeze": power_freeze(),
        "PlayBadge": play_badge(),
        "Hand": hand(),
        "Ribbon": ribbon(),
        "HoleFace": hole_face(),
    }


def main():
    if len(sys.argv) < 2:
        sys.exit("usage: draw_icons.py OUT_DIR [STAMP]")
    out = pathlib.Path(sys.argv[1])
    out.mkdir(parents=True, exist_ok=True)
    for name, pic in pictures().items():
        (out / f"{name}.png").write_bytes(pic.png())
    if len(sys.argv) > 2:
        pathlib.Path(sys.argv[2]).write_text("icons drawn\n")


if __name__ == "__main__":
    main()
