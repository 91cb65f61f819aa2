"""The props of each theme band and their sizes, points and colours.

Sizes are world units (a box collider's full size, or a sphere's radius); the
hole starts 1.05 across and grows by 0.2 per step, so the footprint's diagonal
says how many growths a kind needs before it fits.
"""

# One ground and one boundary colour per theme band (levels 1-15, 16-30, 31-45, 46-60),
# and the band's props: small ones make up most of a level, medium ones fill it
# out, big ones only fit after the hole has grown.
THEMES = [
    {"name": "park", "ground": [0.62, 0.88, 0.50, 1.0], "boundary": [0.93, 0.62, 0.33, 1.0],
     "small": {"Crate": 5, "Ball": 3, "Bush": 4},
     "medium": {"Bench": 3, "Lamp": 2, "Tree": 2, "Car": 3, "Fountain": 1},
     "big": {"House": 1}},
    {"name": "city", "ground": [0.36, 0.38, 0.44, 1.0], "boundary": [0.96, 0.82, 0.30, 1.0],
     "small": {"Cone": 4, "Hydrant": 3, "TrashCan": 3, "Crate": 2},
     "medium": {"Bench": 2, "Car": 4, "Taxi": 3, "Block": 2},
     "big": {"Bus": 2, "Tower": 1}},
    {"name": "beach", "ground": [0.93, 0.82, 0.58, 1.0], "boundary": [0.45, 0.70, 0.86, 1.0],
     "small": {"BeachBall": 3, "Bucket": 4, "Crab": 3},
     "medium": {"DeckChair": 3, "Umbrella": 3, "Palm": 2},
     "big": {"Boat": 1, "Hut": 1}},
    {"name": "snow", "ground": [0.70, 0.80, 0.90, 1.0], "boundary": [0.58, 0.45, 0.80, 1.0],
     "small": {"Gift": 4, "Snowball": 3, "Crate": 1},
     "medium": {"Snowman": 3, "Sled": 2, "Pine": 3, "Car": 1},
     "big": {"Igloo": 1, "Cabin": 1}},
]

# What each band's props play in the set pieces of tools/level_layouts.py (None: the band has
# nothing for that part, and the set piece goes without it).
ROLES = [
    {"vehicles": ["Car"], "seat": "Bench", "post": "Lamp", "cone": None, "tree": "Tree", "shrub": "Bush",
     "pile": "Crate", "ball": "Ball", "picnic": ["Ball", "Crate"], "centre": "Fountain", "figure": "Bush",
     "critter": None, "shade": "Tree", "boat": None},
    {"vehicles": ["Car", "Taxi"], "seat": "Bench", "post": "Hydrant", "cone": "Cone", "tree": None,
     "shrub": "TrashCan", "pile": "Crate", "ball": None, "picnic": ["Cone", "TrashCan"], "centre": "Block",
     "figure": "TrashCan", "critter": None, "shade": None, "boat": None},
    {"vehicles": [], "seat": "DeckChair", "post": "Umbrella", "cone": None, "tree": "Palm", "shrub": None,
     "pile": "Bucket", "ball": "BeachBall", "picnic": ["BeachBall", "Bucket", "Crab"], "centre": "Umbrella",
     "figure": "Crab", "critter": "Crab", "shade": "Umbrella", "boat": "Boat"},
    {"vehicles": ["Car"], "seat": "Sled", "post": "Snowman", "cone": None, "tree": "Pine", "shrub": None,
     "pile": "Gift", "ball": "Snowball", "picnic": ["Gift", "Snowball"], "centre": "Snowman",
     "figure": "Snowman", "critter": None, "shade": "Pine", "boat": None},
]

# The flat paint of each band: roads, their lines, paths, plazas, water and the like (a list:
# colours used in turn, as for picnic blankets). Lighter or darker than the band's ground so it reads.
PAINT = [
    {"road": [0.42, 0.44, 0.49], "line": [0.97, 0.97, 0.92], "path": [0.88, 0.80, 0.60],
     "plaza": [0.86, 0.84, 0.78], "water": [0.36, 0.64, 0.90], "quay": [0.70, 0.52, 0.34],
     "green": [0.46, 0.74, 0.36], "ice": [0.80, 0.91, 1.0],
     "blanket": [[0.93, 0.38, 0.38], [0.38, 0.56, 0.93], [0.98, 0.80, 0.32]]},
    {"road": [0.21, 0.22, 0.26], "line": [0.98, 0.90, 0.40], "path": [0.62, 0.63, 0.67],
     "plaza": [0.72, 0.65, 0.56], "water": [0.30, 0.54, 0.84], "quay": [0.60, 0.48, 0.38],
     "green": [0.42, 0.66, 0.38], "ice": [0.80, 0.90, 1.0],
     "blanket": [[0.95, 0.52, 0.30], [0.32, 0.62, 0.90], [0.90, 0.35, 0.42]]},
    {"road": [0.46, 0.46, 0.50], "line": [0.98, 0.98, 0.95], "path": [0.99, 0.92, 0.74],
     "plaza": [0.90, 0.74, 0.54], "water": [0.32, 0.68, 0.90], "quay": [0.66, 0.48, 0.32],
     "green": [0.56, 0.78, 0.44], "ice": [0.80, 0.92, 1.0],
     "blanket": [[0.95, 0.40, 0.52], [0.30, 0.70, 0.95], [0.99, 0.80, 0.25]]},
    {"road": [0.40, 0.44, 0.52], "line": [1.0, 0.84, 0.30], "path": [0.94, 0.96, 1.0],
     "plaza": [0.88, 0.82, 0.88], "water": [0.30, 0.46, 0.72], "quay": [0.60, 0.45, 0.32],
     "green": [0.97, 0.98, 1.0], "ice": [0.46, 0.72, 0.98],
     "blanket": [[0.86, 0.30, 0.36], [0.30, 0.56, 0.42], [0.95, 0.75, 0.25]]},
]


def paint_materials(band):
    """The band's paint as material paths, shaped like PAINT[band]."""
    def name(key, i=None):
        return f"Materials/Paint_{band}_{key}" + ("" if i is None else f"_{i}")
    return {key: [name(key, i) for i in range(len(c))] if isinstance(c[0], list) else name(key)
            for key, c in PAINT[band].items()}


def paint_colours():
    """Every paint material's path and colour."""
    out = {}
    for band, paint in enumerate(PAINT):
        names = paint_materials(band)
        for key, c in paint.items():
            for path, colour in (zip(names[key], c) if isinstance(c[0], list) else [(names[key], c)]):
                out[path] = colour
    return out


# shape: box (size) or sphere (radius). tall: stands on a narrow base, so it
# starts asleep and wakes when something touches it. variants: colour variants
# one of which each placed prop shows. animator: a controller that moves its model.
# sway: the model sways in the breeze about its base.
# com: the centre of mass as a share of the height above the base (default 0.5);
# low on tall props so one that fits drops in upright instead of tipping across
# the opening, and on small narrow ones so a knock does not leave them lying down.
# steady: the body's angular drag (1 is Bullet's most): small narrow props hardly
# spin, so a falling pile or a passing rim does not leave them on their sides.
PROPS = {
    # park
    "Crate": {"shape": "box", "size": [0.26, 0.26, 0.26], "mass": 0.4, "points": 1, "color": [0.86, 0.56, 0.30]},
    "Ball": {"shape": "sphere", "radius": 0.14, "mass": 0.3, "points": 1, "color": [0.95, 0.35, 0.40]},
    "Bush": {"shape": "sphere", "radius": 0.18, "mass": 0.4, "points": 1, "color": [0.30, 0.62, 0.28]},
    "Bench": {"shape": "box", "size": [0.55, 0.22, 0.22], "mass": 0.8, "points": 2, "com": 0.25, "color": [0.45, 0.62, 0.85]},
    "Lamp": {"shape": "box", "size": [0.14, 0.9, 0.14], "mass": 0.6, "points": 2, "color": [0.25, 0.27, 0.33],
             "tall": True, "com": 0.2},
    "Tree": {"shape": "box", "size": [0.5, 1.0, 0.5], "mass": 1.0, "points": 3, "color": [0.33, 0.66, 0.30],
             "tall": True, "com": 0.2, "sway": True},
    "Fountain": {"shape": "box", "size": [0.7, 0.35, 0.7], "mass": 2.0, "points": 4, "color": [0.50, 0.58, 0.70]},
    "Car": {"shape": "box", "size": [0.8, 0.42, 0.45], "mass": 2.0, "points": 4, "color": [0.22, 0.62, 0.45],
            "variants": [[0.22, 0.62, 0.45], [0.92, 0.33, 0.33], [0.30, 0.52, 0.92], [0.95, 0.48, 0.10]]},
    "House": {"shape": "box", "size": [1.05, 0.9, 1.05], "mass": 4.0, "points": 8, "color": [0.88, 0.45, 0.35],
              "variants": [[0.88, 0.45, 0.35], [0.35, 0.55, 0.85], [0.92, 0.52, 0.18], [0.60, 0.45, 0.75]]},
    # city
    "Cone": {"shape": "box", "size": [0.2, 0.3, 0.2], "mass": 0.2, "points": 1, "com": 0.1, "steady": 1.0, "color": [0.98, 0.50, 0.16]},
    "Hydrant": {"shape": "box", "size": [0.18, 0.3, 0.18], "mass": 0.3, "points": 1, "com": 0.1, "steady": 1.0, "color": [0.96, 0.28, 0.28]},
    "TrashCan": {"shape": "box", "size": [0.24, 0.34, 0.24], "mass": 0.4, "points": 1, "com": 0.1, "steady": 1.0, "color": [0.35, 0.70, 0.50]},
    "Block": {"shape": "box", "size": [0.62, 0.5, 0.62], "mass": 1.5, "points": 3, "color": [0.98, 0.80, 0.30]},
    "Taxi": {"shape": "box", "size": [0.8, 0.42, 0.45], "mass": 2.0, "points": 4, "color": [0.99, 0.80, 0.15],
             "variants": [[0.99, 0.80, 0.15], [1.0, 0.68, 0.12], [0.96, 0.88, 0.38]]},
    "Bus": {"shape": "box", "size": [1.2, 0.55, 0.5], "mass": 3.5, "points": 7, "color": [0.95, 0.45, 0.20],
            "variants": [[0.95, 0.45, 0.20], [0.35, 0.65, 1.0], [0.96, 0.30, 0.34], [1.0, 0.76, 0.20]]},
    "Tower": {"shape": "box", "size": [0.9, 2.0, 0.9], "mass": 6.0, "points": 10, "color": [0.55, 0.68, 0.82],
              "tall": True, "com": 0.2},
    # beach
    "BeachBall": {"shape": "sphere", "radius": 0.16, "mass": 0.2, "points": 1, "color": [0.98, 0.35, 0.45]},
    "Bucket": {"shape": "box", "size": [0.2, 0.22, 0.2], "mass": 0.2, "points": 1, "com": 0.1, "steady": 1.0, "color": [0.25, 0.65, 0.95]},
    "Crab": {"shape": "box", "size": [0.26, 0.12, 0.2], "mass": 0.2, "points": 1, "com": 0.15, "steady": 1.0, "color": [0.92, 0.32, 0.25]},
    "DeckChair": {"shape": "box", "size": [0.3, 0.3, 0.6], "mass": 0.5, "points": 2, "com": 0.25, "color": [0.35, 0.62, 0.95]},
    "Umbrella": {"shape": "box", "size": [0.8, 0.9, 0.8], "mass": 0.8, "points": 3, "color": [0.95, 0.35, 0.45],
                 "tall": True, "com": 0.2,
                 "variants": [[0.95, 0.35, 0.45], [0.30, 0.70, 0.95], [0.98, 0.50, 0.15], [0.25, 0.68, 0.40]]},
    "Palm": {"shape": "box", "size": [0.5, 1.2, 0.5], "mass": 1.0, "points": 3, "color": [0.30, 0.68, 0.32],
             "tall": True, "com": 0.2, "sway": True},
    "Boat": {"shape": "box", "size": [1.3, 0.45, 0.6], "mass": 4.0, "points": 8, "color": [0.20, 0.45, 0.85]},
    "Hut": {"shape": "box", "size": [1.1, 1.0, 1.1], "mass": 4.5, "points": 9, "color": [0.70, 0.45, 0.25],
            "variants": [[0.70, 0.45, 0.25], [0.30, 0.62, 0.75], [0.90, 0.42, 0.38], [0.62, 0.42, 0.28]]},
    # snow
    "Gift": {"shape": "box", "size": [0.26, 0.26, 0.26], "mass": 0.3, "points": 1, "color": [0.85, 0.25, 0.30],
             "variants": [[0.85, 0.25, 0.30], [0.25, 0.60, 0.40], [0.30, 0.45, 0.90], [0.92, 0.48, 0.08]]},
    "Snowball": {"shape": "sphere", "radius": 0.15, "mass": 0.3, "points": 1, "color": [1.0, 1.0, 1.0]},
    "Snowman": {"shape": "box", "size": [0.36, 0.7, 0.36], "mass": 0.8, "points": 2, "color": [1.0, 1.0, 1.0],
                "tall": True, "com": 0.2},
    "Sled": {"shape": "box", "size": [0.3, 0.18, 0.6], "mass": 0.5, "points": 2, "com": 0.25, "color": [0.75, 0.45, 0.28]},
    "Pine": {"shape": "box", "size": [0.55, 1.1, 0.55], "mass": 1.0, "points": 3, "color": [0.18, 0.45, 0.32],
             "tall": True, "com": 0.2, "sway": True},
    "Igloo": {"shape": "box", "size": [1.1, 0.6, 1.1], "mass": 4.0, "points": 8, "color": [0.98, 0.99, 1.0]},
    "Cabin": {"shape": "box", "size": [1.25, 1.0, 1.25], "mass": 5.0, "points": 10, "color": [0.62, 0.40, 0.25]},
    # any band: takes points away, so the player steers around it
    "Bomb": {"shape": "sphere", "radius": 0.17, "mass": 0.6, "points": -3, "color": [0.15, 0.15, 0.18],
             "animator": "Animators/Prop_Wobble"},
}


def footprint_radius(kind):
    prop = PROPS[kind]
    if prop["shape"] == "sphere":
        return prop["radius"]
    w, _, d = prop["size"]
    return 0.5 * (w * w + d * d) ** 0.5


def height(kind):
    prop = PROPS[kind]
    return prop["radius"] * 2 if prop["shape"] == "sphere" else prop["size"][1]


# Every prop colour stands apart from its band's ground by at least this luminance contrast.
MIN_CONTRAST = 1.5


def luminance(rgb):
    """Relative luminance of an sRGB colour (0..1 channels)."""
    def linear(c):
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = (linear(c) for c in rgb[:3])
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast(a, b):
    la, lb = sorted((luminance(a), luminance(b)))
    return (lb + 0.05) / (la + 0.05)


def shown_colours(kind):
    """The colours a placed prop of this kind can show: its variants, else its one colour."""
    prop = PROPS[kind]
    return prop.get("variants", [prop["color"]])


def band_kinds(theme):
    """Every prop kind that stands in a band's levels (bombs go anywhere)."""
    return [k for part in ("small", "medium", "big") for k in theme[part]] + ["Bomb"]

