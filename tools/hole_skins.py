"""The hole's skins, in the order of the "Skin" setting: what each looks like in the level
(tools/generate_content.py builds its rim model), on its shop button and in the preview
(tools/draw_icons.py paints it), and how it is had (tools/generate_ui.py makes its button).

A button's object name (`key`) is where the skin's ownership is stored, so it never changes
once released; the caption names the skin's design event ("Skin_" + caption).
Coordinates are the rim's own: the ring's crest runs at radius 0.45 and height 0.03,
the eyes sit on the far rim (+z) at about (+-0.13, 0.29, 0.42), the camera looks from -z.
"""
import math

# how: "free" (owned from the start), "coins" (bought for `price`), "video" (a rewarded video)
SKINS = [
    {"key": "Skin_0", "caption": "Classic", "how": "free", "rim": [0.97, 0.97, 1.0],
     "pattern": None, "eyes": None, "decor": None},
    {"key": "Skin_1", "caption": "Royal", "how": "coins", "price": 100, "rim": [1.0, 0.78, 0.22],
     "pattern": ("studs", [0.86, 0.2, 0.3]), "eyes": None, "decor": "crown"},
    {"key": "Skin_2", "caption": "Candy", "how": "coins", "price": 250, "rim": [1.0, 0.45, 0.68],
     "pattern": ("stripes", [1.0, 1.0, 1.0]), "eyes": "lashes", "decor": "bow"},
    {"key": "Skin_3", "caption": "Ocean", "how": "video", "rim": [0.25, 0.7, 1.0],
     "pattern": ("dots", [0.9, 0.98, 1.0]), "eyes": "shades", "decor": "fin"},
    {"key": "Skin_4", "caption": "Lava", "how": "coins", "price": 500, "rim": [0.85, 0.16, 0.1],
     "pattern": ("stripes", [1.0, 0.75, 0.1]), "eyes": "brows", "decor": "horns"},
    {"key": "Skin_5", "caption": "Garden", "how": "video", "rim": [0.36, 0.8, 0.34],
     "pattern": ("leaves", [0.16, 0.52, 0.2]), "eyes": "lashes", "decor": "flower"},
    {"key": "Skin_6", "caption": "Night", "how": "coins", "price": 1000, "rim": [0.3, 0.22, 0.55],
     "pattern": ("studs", [1.0, 0.9, 0.3]), "eyes": "shades", "decor": "antenna"},
    {"key": "Skin_7", "caption": "Tiger", "how": "video", "rim": [1.0, 0.55, 0.1],
     "pattern": ("stripes", [0.12, 0.1, 0.1]), "eyes": "brows", "decor": "ears"},
]

CREST_RADIUS, CREST_HEIGHT = 0.45, 0.03
EYE_POSITIONS = [(-0.128, 0.29, 0.424), (0.128, 0.29, 0.424)]  # the eye mounts, in the rim's space


def _around(count):
    return [2 * math.pi * (k + 0.5) / count for k in range(count)]


def pattern_parts(pattern):
    """Marks along the rim's crest."""
    if not pattern:
        return []
    kind, colour = pattern
    parts = []
    if kind == "stripes":
        for a in _around(16):
            parts.append({"mesh": "Box", "color": colour,
                          "position": [round(CREST_RADIUS * math.cos(a), 4), CREST_HEIGHT, round(CREST_RADIUS * math.sin(a), 4)],
                          "rotation": [0, round(-math.degrees(a), 2), 0], "scale": [0.1, 0.012, 0.045]})
    elif kind in ("studs", "dots"):
        size = 0.05 if kind == "studs" else 0.035
        for a in _around(12 if kind == "studs" else 20):
            parts.append({"mesh": "Sphere", "color": colour,
                          "position": [round(CREST_RADIUS * math.cos(a), 4), CREST_HEIGHT, round(CREST_RADIUS * math.sin(a), 4)],
                          "scale": [size, size * 0.6, size]})
    elif kind == "leaves":
        for a in _around(14):
            parts.append({"mesh": "Sphere", "color": colour,
                          "position": [round(CREST_RADIUS * math.cos(a), 4), CREST_HEIGHT, round(CREST_RADIUS * math.sin(a), 4)],
                          "rotation": [0, round(-math.degrees(a) + 40, 2), 0], "scale": [0.09, 0.02, 0.04]})
    return parts


def decor_parts(decor):
    """A small decoration on the far rim, above or beside the eyes."""
    gold, ivory, pink = [1.0, 0.8, 0.2], [0.98, 0.95, 0.85], [1.0, 0.35, 0.6]
    if decor == "crown":
        parts = [{"mesh": "Cylinder", "color": gold, "position": [0, 0.48, 0.44], "scale": [0.26, 0.08, 0.26]}]
        for x in (-0.08, 0, 0.08):
            parts.append({"mesh": "Cone", "color": gold, "position": [x, 0.57, 0.44], "scale": [0.07, 0.12, 0.07]})
        parts.append({"mesh": "Sphere", "color": [0.85, 0.15, 0.3], "position": [0, 0.48, 0.31], "scale": [0.06] * 3})
        return parts
    if decor == "bow":
        return [{"mesh": "Cone", "color": pink, "position": [side * 0.08, 0.48, 0.44], "rotation": [0, 0, side * 90],
                 "scale": [0.12, 0.14, 0.07]} for side in (-1, 1)] + [
            {"mesh": "Sphere", "color": pink, "position": [0, 0.48, 0.44], "scale": [0.07] * 3}]
    if decor == "fin":
        return [{"mesh": "Cone", "color": [0.55, 0.62, 0.72], "position": [0.5, 0.14, 0.0], "rotation": [0, 0, -12],
                 "scale": [0.07, 0.3, 0.2]}]
    if decor == "horns":
        return [{"mesh": "Cone", "color": ivory, "position": [side * 0.28, 0.42, 0.44], "rotation": [0, 0, -side * 30],
                 "scale": [0.09, 0.24, 0.09]} for side in (-1, 1)]
    if decor == "flower":
        centre = [-0.3, 0.05, -0.36]
        parts = [{"mesh": "Sphere", "color": [1.0, 0.85, 0.2], "position": centre, "scale": [0.07, 0.04, 0.07]}]
        for a in _around(5):
            parts.append({"mesh": "Sphere", "color": [1.0, 1.0, 1.0],
                          "position": [round(centre[0] + 0.07 * math.cos(a), 4), 0.045, round(centre[2] + 0.07 * math.sin(a), 4)],
                          "scale": [0.07, 0.025, 0.07]})
        return parts
    if decor == "antenna":
        return [{"mesh": "Cylinder", "color": [0.8, 0.8, 0.9], "position": [0, 0.52, 0.44], "scale": [0.02, 0.2, 0.02]},
                {"mesh": "Sphere", "color": [1.0, 0.9, 0.3], "position": [0, 0.64, 0.44], "scale": [0.09] * 3}]
    if decor == "ears":
        return [{"mesh": "Cone", "color": [1.0, 0.55, 0.1], "position": [side * 0.24, 0.45, 0.44],
                 "rotation": [0, 0, -side * 15], "scale": [0.14, 0.16, 0.05]} for side in (-1, 1)]
    return []


def eye_parts(style):
    """What this skin adds to each eye, around the eye's centre (it follows the eye as it looks about).
    In the rim's space an eye's radius is 0.08 across and 0.1 up (the rim is stretched 1.25 across);
    the camera looks down at 52 degrees from -z, so the parts face it (turned 52 degrees about x)."""
    ink = [0.1, 0.09, 0.16]
    facing = [52, 0, 0]
    if style == "lashes":
        return [{"mesh": "Box", "color": ink,
                 "position": [round(0.075 * math.sin(a), 4), round(0.1 * math.cos(a) + 0.03, 4), 0.04],
                 "rotation": [52, 0, round(-math.degrees(a), 1)], "scale": [0.014, 0.06, 0.014]}
                for a in (-0.7, 0.0, 0.7)]
    if style == "brows":
        return [{"mesh": "Box", "color": ink, "position": [0, 0.16, 0.03], "rotation": facing,
                 "scale": [0.12, 0.03, 0.03]}]
    if style == "shades":
        return [{"mesh": "Box", "color": [0.08, 0.08, 0.12], "position": [0, 0.08, -0.05], "rotation": facing,
                 "scale": [0.17, 0.12, 0.015]},
                {"mesh": "Box", "color": [1.0, 1.0, 1.0], "position": [-0.04, 0.1, -0.06], "rotation": facing,
                 "scale": [0.04, 0.015, 0.01]}]
    return []


def model(skin):
    """The rim model of one skin: the ring in the skin's material, its marks and its decoration."""
    return {"parts": [{"mesh": "Ring"}] + pattern_parts(skin["pattern"]) + decor_parts(skin["decor"])}
